// The BIM transfer and exports in Chromium (software GL) on generated models
// of 10,200 elements. Goals: "Kirim ke RAB" dialog open ≤ 500 ms, addRab and
// redraw ≤ 1 s, a second send the same; BOQ CSV ≤ 1 s; volume back-up of 100
// groups with their pictures ≤ 30 s.
// Run: node bench/bim-send-bench.js
//
// Measured here (load 12–18 on 8 cores): 1,202 lines of 602 groups; dialog 46–51 ms, addRab and redraw
// 336–349 ms, BOQ CSV 137 ms, volume back-up of 100 groups with pictures 9.5 s. Before the cost check's
// road surface used a plan grid, the dialog took 577–681 ms.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

import { launchBrowser, startHost } from '../tests/e2e/lib/harness.js'
import { blankProject } from './lib/legacy-page.js'
import { manyGroups } from './bim/many-groups.js'

const tmp = mkdtempSync(join(tmpdir(), 'tj-send-bench-'))
const host = await startHost()
const browser = await launchBrowser()

// A new project with the model of `parts` × 4 groups imported and priced.
async function project(parts, perGroup) {
  const file = join(tmp, `model-${parts}.ifc`)
  writeFileSync(file, manyGroups(parts, perGroup))
  const page = await blankProject(browser, host)
  await page.evaluate(() => {
    window.__toasts = []
    new MutationObserver(list => {
      for (const m of list) for (const n of m.addedNodes) window.__toasts.push(n.textContent)
    }).observe(document.getElementById('toasts'), { childList: true })
    const T = window.__shell.state.legacy.TKS
    T.hsdSet(T.hsdList().map((h, i) => ({ k: h.k, h: 1000 + ((i * 7919) % 250000) })))
    window.__shell.exec({ go: 'bim' })
  })
  await host.queueDialog(file)
  await page.click('#bimHost button[data-a="import"] >> nth=0')
  await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy, null, {
    timeout: 600000,
  })
  await page.waitForFunction(() => window.__shell.bim.state.meshLoaded, null, { timeout: 600000 })
  return page
}

// Page script: one send, timed from the call to the dialog and from "Kirim"
// to the toast and the next drawn frame.
const sendTimed = `(async () => {
  const until = async f => { for (;;) { const v = f(); if (v) return v; await new Promise(r => setTimeout(r, 2)) } }
  const frame = () => new Promise(r => requestAnimationFrame(() => r()))
  const seen = window.__toasts.length
  const old = new Set(document.querySelectorAll('.modal-back'))
  const t0 = performance.now()
  window.__shell.bim.send()
  const box = await until(() => [...document.querySelectorAll('.modal-back')].find(b => !old.has(b)))
  await frame()
  const open = performance.now() - t0
  const lines = (box.textContent.match(/(\\d+) baris pekerjaan/) || [])[1]
  const t1 = performance.now()
  ;[...box.querySelectorAll('.modal-foot button')].find(b => b.textContent === 'Kirim').click()
  const toast = await until(() => window.__toasts.slice(seen).find(t => t.startsWith('RAB:')))
  await frame()
  return { open, send: performance.now() - t1, lines: Number(lines), toast }
})()`

// Page script: one module call timed until its "Tersimpan" toast.
const savedTimed = call => `(async () => {
  const until = async f => { for (;;) { const v = f(); if (v) return v; await new Promise(r => setTimeout(r, 2)) } }
  const seen = window.__toasts.length
  const t0 = performance.now()
  ${call}
  await until(() => window.__toasts.slice(seen).some(t => t.startsWith('Tersimpan')))
  return performance.now() - t0
})()`

const row = (name, value, goal) => console.log(`  ${name.padEnd(40)} ${value.padStart(10)}   ${goal}`)
try {
  const page = await project(150, 17)
  const groups = await page.evaluate(() => window.__shell.bim.state.groups.length)
  const elements = await page.evaluate(() => window.__shell.bim.state.elements.length)
  const first = await page.evaluate(sendTimed)
  const second = await page.evaluate(sendTimed)
  await host.queueDialog(join(tmp, 'boq-ifc.csv'))
  const csv = await page.evaluate(savedTimed("window.__shell.bim.exportCsv('boq')"))
  console.log(`Chromium: ${elements} elements, ${groups} groups, ${first.lines} lines`)
  row('dialog open (first send)', first.open.toFixed(0) + ' ms', 'goal ≤ 500 ms')
  row('addRab + redraw (first send)', first.send.toFixed(0) + ' ms', 'goal ≤ 1000 ms · ' + first.toast)
  row('dialog open (second send)', second.open.toFixed(0) + ' ms', 'goal ≤ 500 ms')
  row('addRab + redraw (second send)', second.send.toFixed(0) + ' ms', 'goal ≤ 1000 ms · ' + second.toast)
  row('BOQ CSV', csv.toFixed(0) + ' ms', 'goal ≤ 1000 ms (saved through the host)')
  await page.context().close()

  const small = await project(25, 102)
  const n = await small.evaluate(() => window.__shell.bim.state.groups.filter(g => !g.derived).length)
  await host.queueDialog(join(tmp, 'backup-volume-bim.html'))
  const backup = await small.evaluate(savedTimed('window.__shell.bim.exportBackup()'))
  row(`volume back-up, ${n} groups with pictures`, (backup / 1000).toFixed(1) + ' s', 'goal ≤ 30 s')
} finally {
  await browser.close()
  await host.stop({ clean: true })
  rmSync(tmp, { recursive: true, force: true })
}
