// Where the window's print layout spends its time: the report of a realistic bill laid out
// by the print button in the desktop window under Xvfb, with the engine's layout reads, the
// waits for animation frames and the phases of paged.js counted and timed from the page;
// then the same pagination in Chromium, counted alike, as the bench's floor runs it.
// Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/window-print-profile.js [rows]
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, PROBE_BLANK } from '../tests/desktop/lib.js'
import { bigBill, legacyPage } from './lib/legacy-page.js'

const rows = Number(process.argv[2]) || 500

// Counts and times layout reads, hooks and phases of paged.js in the page of `w`.
const INSTRUMENT = `
  const now = () => w.performance.now()
  const acc = {}
  const add = (k, ms) => {
    const a = (acc[k] ||= { n: 0, ms: 0 })
    a.n++
    a.ms += ms
  }
  const timed = (obj, name, key) => {
    const f = obj[name]
    obj[name] = function (...args) {
      const t = now()
      try {
        return f.apply(this, args)
      } finally {
        const ms = now() - t
        add(key, ms)
        if (ms > 2) {
          add(key + ' over 2 ms', ms)
          // One function name a frame, from either engine's stack format.
          const fn = l => (/^\\s*at (?:async )?([^\\s(]+)/.exec(l) || [, l.split('@')[0]])[1]
          const st = (new Error().stack || '').split('\\n').filter(l => !/^Error|obj\\./.test(l)).map(fn).filter(Boolean).slice(0, 4).join(' < ')
          add('  at ' + st, ms)
        }
      }
    }
  }
  // The pages are laid out in a frame of their own: its realm is counted once it exists.
  const wrapRealm = w => {
  timed(w.Element.prototype, 'getBoundingClientRect', 'gbcr element')
  timed(w.Range.prototype, 'getBoundingClientRect', 'gbcr range')
  timed(w, 'getComputedStyle', 'getComputedStyle')
  for (const prop of ['offsetWidth', 'offsetHeight']) {
    const d = Object.getOwnPropertyDescriptor(w.HTMLElement.prototype, prop)
    Object.defineProperty(w.HTMLElement.prototype, prop, {
      configurable: true,
      get() {
        const t = now()
        try {
          return d.get.call(this)
        } finally {
          add(prop, now() - t)
        }
      },
    })
  }
  const raf = w.requestAnimationFrame.bind(w)
  w.requestAnimationFrame = fn => {
    const t = now()
    return raf(ts => {
      add('frame wait', now() - t)
      fn(ts)
    })
  }
  }
  wrapRealm(w)
  const marks = {}
  // Per-page time in page.layout.
  const perPage = []
  const hookedPage = new WeakSet()
  let asked = 0, pages = 0
  w.__tjPagedProfile = (previewer, fw) => {
  marks.previewer = now()
  if (fw !== w) wrapRealm(fw)
  previewer.on('rendered', () => (marks.previewed = now()))
  const print = fw.print.bind(fw)
  fw.print = () => {
    asked = now()
    pages = fw.document.querySelectorAll('.pagedjs_page').length
    print()
  }
  const padd = previewer.polisher.add
  previewer.polisher.add = async function (...x) {
    const t = now()
    const r = await padd.apply(this, x)
    add('polisher.add', now() - t)
    return r
  }
  const C = previewer.chunker
  const flow = C.flow
  C.flow = async function (...a) {
    marks.flow = now()
    const c = this
    for (const k of Object.keys(c.hooks)) {
      const h = c.hooks[k]
      const trig = h.trigger
      h.trigger = function (...x) {
        const t = now()
        const r = trig.apply(this, x)
        add('hook ' + k, now() - t)
        return r
      }
    }
    const render = c.render
    c.render = async function (...x) {
      marks.render = now()
      const r = await render.apply(this, x)
      marks.rendered = now()
      return r
    }
    const addPage = c.addPage
    c.addPage = function (...x) {
      const t = now()
      const r = addPage.apply(this, x)
      add('addPage', now() - t)
      return r
    }
    return flow.apply(this, a)
  }
  const C2 = C.addPage
  C.addPage = function (...x) {
    const page = C2.apply(this, x)
    const P = Object.getPrototypeOf(page)
    if (!hookedPage.has(P)) {
      hookedPage.add(P)
      const lay = P.layout
      P.layout = async function (...y) {
        const t = now()
        if (marks.lastEnd) add('between pages', t - marks.lastEnd)
        const r = await lay.apply(this, y)
        marks.lastEnd = now()
        perPage.push(marks.lastEnd - t)
        return r
      }
    }
    return page
  }
  }
`

const RESULT = `
  const tens = []
  for (let i = 0; i < perPage.length; i += 20) {
    const s = perPage.slice(i, i + 20)
    tens.push(Math.round(s.reduce((a, b) => a + b, 0) / s.length))
  }
  return {
    rows: ${rows}, pages, layout: asked - t1,
    toPreviewer: marks.previewer - t1, toFrame: (marks.frame || t1) - t1, toFlow: marks.flow - marks.previewer, toRender: marks.render - marks.flow, render: marks.rendered - marks.render,
    after: asked - marks.rendered, previewed: marks.previewed - marks.rendered,  perPage20: tens,
    acc: Object.fromEntries(Object.entries(acc).map(([k, v]) => [k, { n: v.n, ms: Math.round(v.ms) }])),
  }
`

const probe =
  PROBE_BLANK +
  `
  const wait = async fn => {
    for (;;) {
      const v = fn()
      if (v) return v
      await new Promise(r => setTimeout(r, 50))
    }
  }
  ${bigBill(rows)}
  await go('lap')
  ${INSTRUMENT}
  // The frame the pages are laid out in comes when the layout starts.
  new w.MutationObserver((list, ob) => {
    if (!doc.getElementById('pgd')) return
    marks.frame = now()
    ob.disconnect()
  }).observe(doc.body, { childList: true })
  const t0 = now()
  $('#prn').click()
  const gate = await wait(() => doc.getElementById('pgd') || doc.querySelector('[data-vg="draft"], [data-vg="ok"]'))
  let t1 = t0
  if (gate.dataset && gate.dataset.vg) {
    t1 = now()
    gate.click()
  }
  await wait(() => asked)
  ${RESULT}
`

const floor = `
  ${bigBill(rows)}
  const w = window, doc = document
  const { setPreviewWhole } = await import('./report/select.js')
  setPreviewWhole(true)
  T.go('lap')
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const { paginate, jobSheet } = await import('./page/paged.js')
  const { ppr } = await import('./kit/paper.js')
  ${INSTRUMENT}
  const t1 = now()
  const laid = await paginate(window, jobSheet(ppr(), false))
  asked = now()
  pages = laid.pages
  laid.done()
  ${RESULT}
`

function show(name, r) {
  const s = ms => (ms / 1000).toFixed(2) + ' s'
  console.log(
    `${name}, ${r.rows} rows: ${r.pages} pages, layout ${s(r.layout)}, ${(r.layout / r.pages).toFixed(0)} ms a page`,
  )
  console.log(
    `  to paged.js ${s(r.toPreviewer)} (gate and draw ${s(r.toFrame)}), to flow ${s(r.toFlow)}, styles and parse ${s(r.toRender)}, pages ${s(r.render)}, after ${s(r.after)} (paged.js ${s(r.previewed)})`,
  )
  console.log(`  page.layout ms a page, by 20 pages: ${r.perPage20.join(' ')}`)
  for (const [k, v] of Object.entries(r.acc).sort((a, b) => b[1].ms - a[1].ms))
    console.log(`  ${k.padEnd(28)} ${String(v.n).padStart(7)} calls ${s(v.ms).padStart(9)}`)
}

const out = mkdtempSync(join(tmpdir(), 'tj-bench-print-'))
process.env.TJ_TEST_PRINT_DIR = out
const win = await runWindow({ probe, timeoutMs: 1900000 })
try {
  const r = win.result
  if (!r || r.probeError) throw new Error('no answer: ' + JSON.stringify(r) + win.stderr.slice(-2000))
  show('window', r)
} finally {
  await win.stop()
}

const page = await legacyPage()
try {
  show('Chromium', await page.run(floor))
} finally {
  await page.close()
}
