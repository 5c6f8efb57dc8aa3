// Starts the real desktop window (under the Xvfb display of the test run)
// with a probe script, and waits for the probe's answer.
import { spawn, execFileSync } from 'node:child_process'
import { mkdtempSync, writeFileSync, readFileSync, existsSync, rmSync, copyFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { BUILD, LONG_WAIT_MS, WAIT_MS, artifactPath, waitUntil } from '../e2e/lib/harness.js'
import { readPdf } from '../e2e/lib/pdf.js'

export const WINDOW_BIN = join(BUILD, 'taksora-jalantara')

// Probe prelude: waits for a condition of the page, failing with what it waited for; its
// limit is a hang guard, shorter than a window's run so that the answer names the wait.
export const PROBE_UNTIL = `
  const until = async (fn, what) => {
    const end = Date.now() + ${WAIT_MS}
    for (;;) {
      const v = fn()
      if (v) return v
      if (Date.now() > end) throw new Error('menunggu ' + what)
      await new Promise(r => setTimeout(r, 20))
    }
  }
`

// The names the probes share once the estimator is there: its window `w`, its
// interface `T`, its document, `$`, `type` (a typed entry, as the keyboard would
// leave it) and `go` (a navigator click that waits for the tab).
export const PROBE_NAMES = `
  const w = window.__shell.state.legacy, T = w.TKS, doc = w.document
  const $ = s => doc.querySelector(s)
  const type = (el, text) => {
    el.focus()
    el.value = text
    el.dispatchEvent(new w.Event('input', { bubbles: true }))
    el.dispatchEvent(new w.Event('change', { bubbles: true }))
  }
  const go = async tab => {
    document.querySelector('#ntree .nitem[data-id="' + tab + '"]').click()
    await until(() => T.tab() === tab, 'tab ' + tab)
  }
`

// Probe prelude of a blank project: "Proyek kosong" opened from the start page.
export const PROBE_BLANK =
  PROBE_UNTIL +
  `
  await until(() => document.querySelector('#start .card'), 'start')
  ;[...document.querySelectorAll('#start .card')].find(c => c.textContent.includes('Proyek kosong')).click()
  await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem') && !window.__shell.state.busy, 'estimator')
` +
  PROBE_NAMES

// Probe step: the template `key` opened from the start page, up to the estimator's question
// about prices; leaves `doc` (the estimator's document) and `question` (its text).
export const OPEN_TEMPLATE = key => `
  await until(() => document.querySelector('#start .card[data-v="${key}"]'), 'kartu template')
  document.querySelector('#start .card[data-v="${key}"]').click()
  await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem'), 'estimator')
  const doc = document.getElementById('legacy').contentDocument
  await until(() => doc.querySelector('.ov.ask [data-ask="1"]'), 'pertanyaan harga')
  const question = doc.querySelector('.ov.ask .ask-msg').textContent
`

// Probe step after OPEN_TEMPLATE: yes to the question, prices for Kota Surabaya; leaves `T`.
export const PRICE_SURABAYA = `
  doc.querySelector('.ov.ask [data-ask="1"]').click()
  const loc = await until(() => doc.querySelector('#hap[open] #loc'), 'panel harga otomatis')
  loc.value = 'Kota Surabaya'
  loc.dispatchEvent(new Event('change', { bubbles: true }))
  const apply = await until(() => doc.querySelector('#hap[open] #aap:not([disabled])'), 'tombol terapkan')
  apply.click()
  const T = window.__shell.state.legacy.TKS
  await until(() => T.summary().total > 0 && T.ikk() === 100, 'harga terisi')
`

export async function runWindow({ probe, snapshot, args = [], home, timeoutMs = WAIT_MS, env: extra = {} }) {
  const dir = home || mkdtempSync(join(tmpdir(), 'tj-win-'))
  const probeFile = join(dir, 'probe.js')
  const outFile = join(dir, 'probe-out.json')
  rmSync(outFile, { force: true })
  // A snapshot left by an earlier run must not pass for this one.
  if (snapshot) rmSync(snapshot, { force: true })
  writeFileSync(probeFile, probe)
  const env = {
    ...process.env,
    XDG_CONFIG_HOME: join(dir, 'config'),
    XDG_DATA_HOME: join(dir, 'data'),
    HOME: dir,
    GDK_BACKEND: 'x11',
    GTK_A11Y: 'none',
    NO_AT_BRIDGE: '1',
    TJ_TEST_PROBE: probeFile,
    TJ_TEST_PROBE_OUT: outFile,
    ...(snapshot ? { TJ_TEST_SNAPSHOT: snapshot } : {}),
    ...extra,
  }
  const started = Date.now()
  const child = spawn(WINDOW_BIN, args, { env, stdio: ['ignore', 'ignore', 'pipe'] })
  let stderr = ''
  child.stderr.on('data', d => {
    stderr += d
  })
  const exited = new Promise(r => child.once('exit', (code, signal) => r({ code, signal })))
  let result = null
  // A hang guard: a loaded machine may take far longer than the run's own figure, and
  // a probe's wait must run out first so that its answer names what it waited for.
  const limit = Math.max(timeoutMs, LONG_WAIT_MS)
  while (Date.now() - started < limit) {
    if (existsSync(outFile) && (!snapshot || existsSync(snapshot))) {
      const text = readFileSync(outFile, 'utf8')
      if (text) {
        result = JSON.parse(text)
        break
      }
    }
    if (child.exitCode !== null) break
    await new Promise(r => setTimeout(r, 100))
  }
  // The snapshot is written right after the probe's answer.
  if (snapshot)
    for (let i = 0; i < 50 && !existsSync(snapshot); i++) await new Promise(r => setTimeout(r, 100))
  return {
    result,
    stderr,
    dir,
    child,
    xWindows() {
      try {
        return execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' })
      } catch {
        return ''
      }
    },
    async stop() {
      if (child.exitCode === null) child.kill('SIGTERM')
      return exited
    },
  }
}

// The n-th PDF the window printed into `dir` (the test hook's print-<n>.pdf), once the file
// printer has finished it; kept in test-artifacts as `keep`, then read. The printer writes
// page after page, and on a busy machine it may pause between them for any time: the file
// is whole once it ends with its trailer and poppler reads it.
export async function printedPdf(dir, keep, n = 1, timeoutMs = LONG_WAIT_MS) {
  const file = join(dir, 'print-' + n + '.pdf')
  const pdf = await waitUntil(
    () => {
      if (!existsSync(file) || !readFileSync(file).subarray(-32).includes('%%EOF')) return null
      try {
        return readPdf(file)
      } catch {
        return null
      }
    },
    { timeout: timeoutMs, every: 250, what: file + ' printed' },
  )
  copyFileSync(file, artifactPath(keep))
  return { file, pdf }
}
