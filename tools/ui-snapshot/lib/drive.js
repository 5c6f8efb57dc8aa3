// Small moves on the frame page shared by building the project, capturing the
// views and running the exports. Every wait is on a condition.
import { atRest } from './capture.js'

export const LONG = 60000

// A frame command, not awaited in the page: it may wait on a dialog's answer.
export const act = (page, name) =>
  page.evaluate(a => {
    void window.__shell.exec({ act: a })
  }, name)

export const go = (page, view) => page.evaluate(v => window.__shell.exec({ go: v }), view)

// Runs fn(TKS, arg) in the page.
export const tks = (page, fn, arg) =>
  page.evaluate(
    ([src, a]) => new Function('T', 'a', 'return (' + src + ')(T, a)')(window.__shell.state.legacy.TKS, a),
    [String(fn), arg],
  )

// The estimator page's frame, once it is there.
export async function estimatorFrame(page) {
  const handle = await page.waitForSelector('#legacy', { state: 'attached', timeout: LONG })
  return handle.contentFrame()
}

// Stores a module's document the way the module does, through the sync.
export const queueDoc = (page, ns, key, value) =>
  page.evaluate(([n, k, v]) => window.__shell.syncer.queue(n, k, JSON.stringify(v)), [ns, key, value])

export const flush = page => page.evaluate(() => window.__shell.flushAll())

// Answers the frame's open modal with the button of this label.
export async function answerModal(page, label) {
  const button = page.locator('#modalRoot .modal-foot button', { hasText: label })
  await button.first().waitFor({ timeout: LONG })
  await button.first().click()
}

// The estimator's working state has stopped changing for `ms`, so that what a
// press changes a moment later has changed, and the page has come to rest:
// what the changes set off later (the autosave, the audit point, the first
// automatic version) is written at the same point of every run.
export async function estimatorQuiet(page, ms = 3000) {
  const est = await estimatorFrame(page)
  await est.evaluate(
    ([ms, limit]) =>
      new Promise((resolve, reject) => {
        const read = () => localStorage.getItem('rab-jt-v1')
        const start = performance.now()
        let last = read()
        let since = start
        const tick = () => {
          const now = read()
          if (now !== last) [last, since] = [now, performance.now()]
          if (performance.now() - since >= ms) return resolve()
          if (performance.now() - start > limit)
            return reject(new Error('the estimator did not come to rest'))
          setTimeout(tick, 200)
        }
        tick()
      }),
    [ms, 2 * LONG],
  )
  if (!(await atRest(page))) throw new Error('the page did not come to rest')
}
