// The finance module in the desktop window (WebKitGTK under Xvfb) over the
// 5,000-entry ledger and a 500-row bill: one amount edited in "Pengeluaran"
// and the opening cash in "Kas", each timed from the change to the next frame
// (goal ≤ 400 ms per edit), and the print build with its frame up to the
// report's load.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-kon.js
// Measured (load average about 13): "exp" 247 ms, "kas" 204 ms, print build
// 47 ms for a 1 MiB report.

import { runWindow, PROBE_BLANK } from '../tests/desktop/lib.js'
import { bill, ledger } from './lib/kon-load.js'

if (!process.env.DISPLAY) {
  console.log('window-kon: no DISPLAY (run under xvfb-run); skipped')
  process.exit(0)
}

const L = ledger(bill(500))
const PROBE =
  PROBE_BLANK +
  `
  await T.addRab(Array.from({ length: 500 }, (_, i) => ({ a: ['2.2.(5)', '3.1.(1)', '3.2.(1)'][i % 3], v: 10 + i })))
  window.__shell.kon.load([{ ns: 'kon', key: 'd', value: ${JSON.stringify(JSON.stringify(L))} }])
  document.querySelector('#ntree .nitem[data-id="kon"]').click()
  const K = document.getElementById('konHost')
  await until(() => K.querySelector('.kn'), 'finance page')
  const frame = () => new Promise(r => requestAnimationFrame(() => setTimeout(r)))
  const median = xs => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)]
  const out = {}
  for (const view of ['exp', 'kas']) {
    K.querySelector('.kn-i[data-v="' + view + '"]').click()
    await until(() => K.querySelector('.kn-i.on[data-v="' + view + '"]'), view)
    await frame()
    const xs = []
    for (let i = 0; i < 7; i++) {
      const input = view === 'exp' ? K.querySelector('input[data-e="exp:jml"]') : K.querySelector('input[data-c="saldo"]')
      input.value = String(1000 + i)
      const t = performance.now()
      input.dispatchEvent(new Event('change', { bubbles: true }))
      void document.body.offsetHeight
      await frame()
      xs.push(performance.now() - t)
    }
    out[view] = median(xs)
  }
  const { reportHtml } = await import('./kon/kon-report.js')
  const { summary, stock } = await import('./kon/kon-core.js')
  const st = window.__shell.kon._state
  const t0 = performance.now()
  const html = reportHtml({ D: st.D, L: st.L, S: summary(st.L, st.D), lines: stock(st.L, st.D), set: {} }, 'bench')
  out.print = performance.now() - t0
  out.printKiB = Math.round(html.length / 1024)
  return out
`

const win = await runWindow({ probe: PROBE, timeoutMs: 240000 })
try {
  const r = win.result
  if (!r || r.probeError) throw new Error('no probe answer: ' + JSON.stringify(r) + win.stderr)
  console.log(`window "exp" redraw per edit: ${r.exp.toFixed(0)} ms (goal ≤ 400)`)
  console.log(`window "kas" redraw per edit: ${r.kas.toFixed(0)} ms (goal ≤ 400)`)
  console.log(`window print build: ${r.print.toFixed(0)} ms, ${r.printKiB} KiB (goal ≤ 1000)`)
} finally {
  await win.stop()
}
