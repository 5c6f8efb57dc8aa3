// The bill tab at 1 000 and 5 000 rows, in Chromium against the loopback host and in the
// desktop window under Xvfb: opening the tab, a typed volume until its amount and the total
// show the new value, and until the row's suggested days follow the new plan (medians of 5).
// Run: node bench/bill-edit.js (the window part needs DISPLAY, e.g. xvfb-run -a).
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { runWindow } from '../tests/desktop/lib.js'
import { realBillText } from './lib/real-bill.js'

const SIZES = [1000, 5000]
const RUNS = 5

// Runs in the frame page: a blank project, the realistic bill through the interface (the
// templates over many segments), then the measurements on the estimator's own document.
const probe = sizes => `
  const until = async fn => { for (;;) { const v = fn(); if (v) return v; await new Promise(r => setTimeout(r, 5)) } }
  const frames = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
  await until(() => document.querySelector('#start .card'))
  ;[...document.querySelectorAll('#start .card')].find(c => c.textContent.includes('Proyek kosong')).click()
  await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem') && !window.__shell.state.busy)
  const w = window.__shell.state.legacy, T = w.TKS, doc = w.document
  const { TPL } = await import(new URL('tpl-data.js', doc.baseURI).href)
  const prices = T.hsdList().map((r, i) => ({ k: r.k, h: 1000 + ((i * 7919) % 250000) }))
  T.hsdSet(prices)
  const out = {}
  let keys = []
  for (const n of ${JSON.stringify(sizes)}) {
    T.removeIfcRows(keys)
    const real = (${realBillText})(TPL, k => !!T.ahspInfo(k), n)
    const names = new Map(real.bag.map(b => [b.id, b.n]))
    keys = real.rab.map((r, i) => 'bench::' + i)
    await T.addRab(real.rab.map((r, i) => ({ ifk: keys[i], a: r.a, v: r.v, u: r.u, bag: names.get(r.b) })))
    const opens = [], edits = [], syncs = [], follows = []
    for (let k = 0; k < ${RUNS}; k++) {
      T.go('set')
      await frames()
      const t0 = performance.now()
      T.go('rab')
      doc.body.offsetHeight
      await frames()
      opens.push(performance.now() - t0)
    }
    for (let k = 0; k < ${RUNS}; k++) {
      // A row in the middle of the bill, scrolled into view as the user would.
      const blocks = doc.querySelectorAll('.rcv')
      blocks[Math.floor(blocks.length / 2) + k].scrollIntoView()
      await frames()
      await new Promise(r => setTimeout(r, 50))
      const input = blocks[Math.floor(blocks.length / 2) + k].querySelector('input[data-f="v"]:not([readonly])')
      const total = doc.querySelector('[data-tot="total"]')
      const hint = input.closest('tr').querySelector('input[data-f="d"]').parentElement.lastChild
      const before = total.textContent, hintBefore = hint.textContent
      const t0 = performance.now()
      input.value = String(500 + k) + ',5'
      input.dispatchEvent(new w.Event('change', { bubbles: true }))
      doc.body.offsetHeight
      const changed = total.textContent !== before
      syncs.push(performance.now() - t0)
      await new Promise(r => requestAnimationFrame(r))
      edits.push(changed ? performance.now() - t0 : NaN)
      for (let f = 0; f < 240 && hint.textContent === hintBefore; f++) await new Promise(r => requestAnimationFrame(r))
      follows.push(hint.textContent !== hintBefore ? performance.now() - t0 : NaN)
      await frames()
    }
    out[n] = { open: Math.round(median(opens)), edit: Math.round(median(edits)), opens: opens.map(Math.round), edits: edits.map(Math.round), sync: Math.round(median(syncs)), follow: Math.round(median(follows)) }
  }
  return out
`

const GOALS = { 1000: { edit: 100 }, 5000: { edit: 33, open: 1500 } }
function report(where, res) {
  for (const n of SIZES) {
    const r = res[n],
      g = GOALS[n]
    console.log(
      `${where} ${n} rows: open tab median ${r.open} ms${g.open ? ` (goal ≤ ${g.open})` : ''} [${r.opens}]; ` +
        `typed volume to the next frame median ${r.edit} ms (goal ≤ ${g.edit}) [${r.edits}], of it the handler and layout ${r.sync} ms; ` +
        `the row's suggested days follow the new plan after ${r.follow} ms`,
    )
  }
}

const host = await startHost()
const browser = await launchBrowser()
try {
  const page = await openFrame(browser, host)
  page.setDefaultTimeout(180000)
  const res = await page.evaluate(`(async () => { ${probe(SIZES)} })()`)
  report('Chromium', res)
} finally {
  await browser.close()
  await host.stop({ clean: true })
}

if (process.env.DISPLAY) {
  const win = await runWindow({ probe: probe(SIZES), timeoutMs: 300000 })
  await win.stop()
  if (!win.result || win.result.probeError)
    throw new Error('no answer: ' + JSON.stringify(win.result) + win.stderr)
  report('window', win.result)
} else console.log('window: no DISPLAY (run under xvfb-run); skipped')
