// The BIM module's own costs. Goals:
//   node:   rebuild of 10,000 elements (after an import or a category change) ≤ 1 s;
//   window: 50,000 stored elements reopened (project_entries + JSON.parse of
//           the elements row) ≤ 1 s; BOQ redraw with 500 groups ≤ 100 ms;
//           opening a mapping editor ≤ 100 ms; while a 22 MB model is imported,
//           the longest page-thread task ≤ 50 ms per mesh batch, and the
//           window's extra memory at its peak ≤ 3 × the file.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/bim-module-bench.js [node|reopen|view|import]
//
// Measured here (Xvfb, software GL, a machine shared with other builds, load 13–18 on 8 cores):
//   rebuild 88 ms, category change 85 ms; reopen of 50,000 elements 0.82–0.98 s (project_entries ≈ 85 %);
//   BOQ redraw of 502 groups 37–58 ms; editor open 45–77 ms; 22 MB import 8.6–9.0 s with mesh slices of
//   at most 27 ms (8 MB batches drawn whole took 171–232 ms); the window's process tree 0.8–0.9 GiB above
//   the same window without the import (the reader's engine included; bench/bim-page-memory.js measures the
//   page thread alone).
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { performance } from 'node:perf_hooks'

import { setCategory } from '../ui/bim/model/edits.js'
import { emptyState, rebuild } from '../ui/bim/model/model-state.js'
import { PROBE_BLANK, runWindow } from '../tests/desktop/lib.js'
import { roadModel } from './bim/model-gen.js'
import { bimRecords } from './bim/records-gen.js'
import { treePssKb, windowPid } from './lib/proc-memory.js'

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]
const ms = v => v.toFixed(1) + ' ms'

function nodeRebuild() {
  const recs = bimRecords(10000, 500)
  const times = []
  const change = []
  for (let i = 0; i < 5; i++) {
    const st = emptyState()
    Object.assign(st, structuredClone(recs))
    let t = performance.now()
    rebuild(st)
    times.push(performance.now() - t)
    t = performance.now()
    setCategory(st, st.groups[3], 'Diabaikan')
    change.push(performance.now() - t)
  }
  console.log(`rebuild, 10,000 elements: ${ms(median(times))} (goal ≤ 1000 ms)`)
  console.log(`category change, 10,000 elements: ${ms(median(change))} (goal ≤ 1000 ms)`)
}

const treePss = pid => treePssKb(pid).kb * 1024

async function inWindow(probe) {
  let peak = 0
  const home = mkdtempSync(join(tmpdir(), 'tj-bench-bim-'))
  const run = runWindow({ probe: PROBE_BLANK + probe, timeoutMs: 300000, home })
  let pid = 0
  const timer = setInterval(() => {
    pid ||= windowPid(home)
    if (pid) peak = Math.max(peak, treePss(pid))
  }, 50)
  const win = await run
  clearInterval(timer)
  await win.stop()
  if (!win.result || win.result.probeError)
    throw new Error('probe: ' + JSON.stringify(win.result) + win.stderr)
  return { ...win.result, peak }
}

const STORED = `
  const rv = window.__RAREVUZ__
  const recs = (@GEN@)(50000, 500)
  await rv.core.invoke('project_put', { entries: [
    { ns: 'bim', key: 'model', value: JSON.stringify(recs.model) },
    { ns: 'bim', key: 'storeys', value: JSON.stringify(recs.storeys) },
    { ns: 'bim', key: 'elements', value: JSON.stringify(recs.elements) },
  ] })
  const times = []
  let rows, size = 0
  for (let i = 0; i < 5; i++) {
    const t = performance.now()
    rows = await rv.core.invoke('project_entries', { prefix: 'bim' })
    const els = JSON.parse(rows.find(r => r.key === 'elements').value)
    times.push(performance.now() - t)
    size = rows.find(r => r.key === 'elements').value.length
    if (els.length !== recs.elements.length) throw new Error('rows')
  }
  const t = performance.now()
  window.__shell.bim.load(rows)
  const load = performance.now() - t
  return { times, size, load, groups: window.__shell.bim.state.groups.length }
`

const VIEW = `
  window.__shell.exec({ go: 'bim' })
  const recs = (@GEN@)(10000, 500)
  const rows = ['model', 'storeys', 'elements'].map(key => ({ ns: 'bim', key, value: JSON.stringify(recs[key]) }))
  window.__shell.bim.load(rows)
  await new Promise(r => setTimeout(r, 200))
  const redraw = []
  for (let i = 0; i < 5; i++) {
    const t = performance.now()
    window.__shell.bim.show()
    redraw.push(performance.now() - t)
  }
  const open = []
  for (let i = 0; i < 5; i++) {
    const btn = document.querySelectorAll('#bimHost tr.bim-row button[data-a="expand"]')[i]
    const t = performance.now()
    btn.click()
    if (!document.querySelector('#bimHost .bim-editor')) throw new Error('editor')
    open.push(performance.now() - t)
    document.querySelectorAll('#bimHost tr.bim-row button[data-a="expand"]')[i].click()
  }
  return { redraw, open, groups: window.__shell.bim.state.groups.length, rows: document.querySelectorAll('#bimHost tr.bim-row').length }
`

const IMPORT = `
  window.__shell.exec({ go: 'bim' })
  await until(() => document.querySelector('#bimHost .bim-empty-card'), 'kartu')
  window.__RAREVUZ__.dialog.open = async () => '@FILE@'
  @MARK@
  let longest = 0, tasks = 0, last = performance.now(), on = true
  let batch = 0, batches = 0, wrapped = false
  const tick = () => {
    const v = window.__shell.bim.state.viewer
    if (v && !wrapped) {
      wrapped = true
      const add = v.add
      v.add = items => {
        const t0 = performance.now()
        add(items)
        batch = Math.max(batch, performance.now() - t0)
        batches++
      }
    }
    const now = performance.now()
    longest = Math.max(longest, now - last)
    last = now
    tasks++
    if (on) setTimeout(tick, 0)
  }
  setTimeout(tick, 0)
  const t = performance.now()
  document.querySelector('#bimHost .bim-empty-card button[data-a="import"]').click()
  await until(() => window.__shell.bim.hasModel && !window.__shell.bim.busy, 'impor')
  on = false
  return { total: performance.now() - t, longest, batch, batches, elements: window.__shell.bim.state.elements.length, meshes: window.__shell.bim.state.viewer ? window.__shell.bim.state.viewer.count() : -1 }
`

async function windowParts() {
  if (!process.env.DISPLAY) {
    console.log('window parts: no DISPLAY (run under xvfb-run); skipped')
    return
  }
  const gen = bimRecords.toString()
  if (want('reopen')) {
    const a = await inWindow(STORED.replace('@GEN@', gen))
    console.log(
      `reopen of 50,000 elements (${(a.size / 1e6).toFixed(1)} MB row): entries + JSON.parse ${ms(median(a.times))} (goal ≤ 1000 ms); module load with rebuild ${ms(a.load)}, ${a.groups} groups`,
    )
  }
  if (want('view')) {
    const v = await inWindow(VIEW.replace('@GEN@', gen))
    console.log(`BOQ redraw, ${v.groups} groups: ${ms(median(v.redraw))} (goal ≤ 100 ms)`)
    console.log(`mapping editor open: ${ms(median(v.open))} (goal ≤ 100 ms)`)
  }
  if (!want('import')) return
  const { bytes } = roadModel(22)
  const file = join(mkdtempSync(join(tmpdir(), 'tj-bench-ifc-')), 'jalan-22mb.ifc')
  writeFileSync(file, bytes)
  const base = await inWindow(
    IMPORT.replace('@FILE@', file).replace('@MARK@', 'return { total: 0, longest: 0 }'),
  )
  const imp = await inWindow(IMPORT.replace('@FILE@', file).replace('@MARK@', ''))
  console.log(
    `import of ${(bytes.length / 1e6).toFixed(1)} MB, ${imp.elements} elements, ${imp.meshes} with meshes: ${ms(imp.total)}; ${imp.batches} mesh batches, the longest drawn in ${ms(imp.batch)} (goal ≤ 50 ms per mesh batch); longest page-thread task of the whole import ${ms(imp.longest)}`,
  )
  const extra = imp.peak - base.peak
  console.log(
    `window memory at peak: ${(imp.peak / 2 ** 20).toFixed(0)} MiB, ${(extra / 2 ** 20).toFixed(0)} MiB above the same window without the import = ${(extra / bytes.length).toFixed(2)} × the file (goal ≤ 3 ×)`,
  )
}

// Parts to run: node, reopen, view, import (all when none is named).
const parts = process.argv.slice(2)
const want = p => !parts.length || parts.includes(p)
if (want('node')) nodeRebuild()
await windowParts()
