// Helpers for driving the frame like a user: waiting for the estimator,
// reading the project file, answering the frame's own dialogs.
import { execFileSync } from 'node:child_process'
import { WAIT_MS } from './harness.js'

export { sql } from './sqlite.js'

// The estimator page has reported ready and the navigator is drawn.
export async function estimatorReady(page, timeout = WAIT_MS) {
  await page.waitForFunction(
    () =>
      !!window.__shell?.state.legacy?.TKS &&
      !document.body.classList.contains('no-project') &&
      !!document.querySelector('#ntree .nitem'),
    null,
    { timeout },
  )
}

export const estimator = page => page.frameLocator('#legacy')

// The status bar's save state once no write is queued or running, or once
// a write failed; with `since` (page time) only after a write that ended
// later than that.
export async function settledStatus(page, since = 0, timeout = WAIT_MS) {
  const handle = await page.waitForFunction(
    t => {
      const { syncer, state } = window.__shell
      const text = document.querySelector('#status .st-save')?.textContent || ''
      if (state.sync === 'err') return text // failed rows stay queued
      return syncer.lastOk > t && !syncer.pending && state.sync !== 'busy' ? text : null
    },
    since,
    { timeout },
  )
  return handle.jsonValue()
}

export const pageNow = page => page.evaluate(() => Date.now())

// Types into a field of the estimator's project data tab, leaves it and
// waits until the estimator has stored the value.
export async function setField(page, key, value) {
  const input = estimator(page).locator(`input[data-set="${key}"]`)
  await input.fill(value)
  await input.press('Tab')
  await page.waitForFunction(
    ([k, v]) => String(JSON.parse(localStorage.getItem('rab-jt-v1') || '{}').set?.[k] ?? '') === v,
    [key, value],
  )
}

// From now on every frame toast's text goes to window.__toasts: a toast leaves the screen
// after a few seconds, which on a busy machine may come before a test looks for it.
export const watchToasts = page =>
  page.evaluate(() => {
    window.__toasts = []
    new MutationObserver(list => {
      for (const m of list) for (const n of m.addedNodes) window.__toasts.push(n.textContent)
    }).observe(document.getElementById('toasts'), { childList: true })
  })

// Clicks the button of the open frame modal with this label.
export async function answerModal(page, label) {
  await page.locator('.modal-foot button', { hasText: label }).click()
}

export const summary = page => page.evaluate(() => window.__shell.state.legacy.TKS.summary())

// Python's csv module: a reader that owes nothing to the page's own.
export const readCsv = file =>
  JSON.parse(
    execFileSync(
      'python3',
      [
        '-c',
        'import csv,json,sys; print(json.dumps(list(csv.reader(open(sys.argv[1], encoding="utf-8-sig")))))',
        file,
      ],
      { encoding: 'utf8' },
    ),
  )

// Opens an estimator tab through the navigator and waits until the page shows it.
export async function goTab(page, tab) {
  await page.click(`#ntree .nitem[data-id="${tab}"]`)
  await page.waitForFunction(t => window.__shell.state.legacy.TKS.tab() === t, tab)
}

// Runs fn(TKS, arg) in the page: the estimator's programming interface as the frame holds it.
export const tks = (page, fn, arg) =>
  page.evaluate(
    ([src, a]) => new Function('T', 'a', 'return (' + src + ')(T, a)')(window.__shell.state.legacy.TKS, a),
    [fn.toString(), arg],
  )
