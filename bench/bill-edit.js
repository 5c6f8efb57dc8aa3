// The bill tab at 1 000 and 5 000 rows, in the desktop window under Xvfb and, as the floor of
// the same run, in Chromium against the loopback host: opening the tab, a typed volume until
// the frame that shows its amount and the new total is painted (a frame callback, then a task
// after that frame), and until the row's suggested days follow the new plan (medians of 7).
// Two phases: as the machine is, then with one busy loop per core (skipped with --idle-only);
// the load stands beside each.
// Run: xvfb-run -a node bench/bill-edit.js (without DISPLAY only Chromium is measured).
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'
import { runWindow } from '../tests/desktop/lib.js'
import { realBillText } from './lib/real-bill.js'
import { goal } from './lib/goal.js'
import { busyLoops, loadNow } from './lib/busy.js'

const SIZES = [1000, 5000]
const RUNS = 7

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
      // The frame's callback runs before its paint; a task queued there runs after it.
      await new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)))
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

async function inChromium() {
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    const page = await openFrame(browser, host)
    page.setDefaultTimeout(300000)
    return await page.evaluate(`(async () => { ${probe(SIZES)} })()`)
  } finally {
    await browser.close()
    await host.stop({ clean: true })
  }
}

async function inWindow() {
  const win = await runWindow({ probe: probe(SIZES), timeoutMs: 600000 })
  await win.stop()
  // On a machine loaded past the limit the window may not answer in time: said, not fatal.
  if (!win.result || win.result.probeError) {
    console.log('  window: no answer: ' + JSON.stringify(win.result))
    return null
  }
  return win.result
}

async function phase(name) {
  const at = [loadNow()]
  const win = process.env.DISPLAY ? await inWindow() : null
  at.push(loadNow())
  const chr = await inChromium()
  console.log(`${name}: ${win ? `window (${at[0]}), then ` : ''}Chromium (${at[1]}), ${loadNow()} at the end`)
  for (const n of SIZES) {
    const g = GOALS[n]
    for (const [where, r] of win
      ? [
          ['window', win[n]],
          ['Chromium', chr[n]],
        ]
      : [['Chromium', chr[n]]]) {
      const note = `handler ${r.sync} ms, runs [${r.edits}]; the days follow after ${r.follow} ms`
      goal(`${where}, typed volume to the painted frame, ${n / 1000}k rows`, r.edit, 'ms', {
        max: g.edit,
        note,
      })
      if (g.open)
        goal(`${where}, open the bill tab, ${n / 1000}k rows`, r.open, 'ms', {
          max: g.open,
          note: `[${r.opens}]`,
        })
    }
  }
  if (!process.env.DISPLAY) console.log('  window: no DISPLAY (run under xvfb-run); skipped')
}

await phase('as the machine is')
if (!process.argv.includes('--idle-only')) {
  const busy = busyLoops()
  try {
    await phase(`with ${busy.n} busy loops`)
  } finally {
    busy.stop()
  }
}
