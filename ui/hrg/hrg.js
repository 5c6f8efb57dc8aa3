// "Harga & sumber": a regional price list applied to the base items with its
// source, the database lock, and where every analysis and price comes from.
// This file assembles the module: its state, the views (one file each), the
// list reading (hrg-list.js) and the outputs (hrg-export.js).

import { defineModule } from '../shared/module-kit.js'
import { html } from '../shared/text.js'
import { NO_COLS } from './hrg-core.js'
import { createListClient } from './list-client.js'
import { createJobs } from './hrg-jobs.js'
import { applyPrices, basesKey, readFile, readPaste, rematch } from './hrg-list.js'
import { exportPpk, exportSources, printAppendix } from './hrg-export.js'
import { pageMarkup } from './hrg-markup.js'
import { impPieces, joinPieces, paintBusy } from './hrg-view-imp.js'
import { viewLock } from './hrg-view-lock.js'
import { viewSrc } from './hrg-view-src.js'
import { pieceRows } from './hrg-rows.js'

// [key, label, icon, {markup}] per view; each view's markup is drawn from the
// context of one draw.
export const VIEWS = [
  ['imp', 'Impor harga SHS/HSPK', 'import', { pieces: impPieces }],
  ['lock', 'Kunci versi database', 'key', { markup: viewLock }],
  ['src', 'Sumber analisa & harga', 'shield', { markup: viewSrc }],
]

const defaults = () => ({ doc: '', tg: '' })

// `list`: what the page keeps of the list the worker holds: {rows (their
// number), head (the header row, or the first), used (the columns holding
// cells)}. `items` holds only the items that some candidate names.
const empty = () => ({
  list: null,
  cols: { ...NO_COLS },
  count: 0,
  items: [],
  sugg: [],
  choices: new Map(),
  basesKey: '',
})

const makeWorker = () => new Worker(new URL('./hrg-worker.js', import.meta.url), { type: 'module' })

export function createHrg(services) {
  const { icon, toast } = services
  const st = { doc: defaults(), ...empty(), all: false, view: 'imp' }
  // m: the kit's record of the module (its document, element and render).
  let m = null
  const h = {
    services,
    st,
    lists: createListClient(makeWorker),
    jobs: createJobs(job => paintBusy(m?.el, job)),
    T: () => (typeof services.TKS === 'function' ? services.TKS() : null),
    bases: () => h.T()?.hsdList() ?? [],
    render: () => m.render(),
    save: () => m.doc.save({ ...st.doc }),
  }

  // What the last draw put in: the page around the view, and the view's
  // pieces when it has them; the review's rows go in a piece at a time.
  let drawn = null
  const rows = pieceRows()

  function pieces() {
    const T = h.T()
    if (!T) return null
    const view = (VIEWS.find(v => v[0] === st.view) ?? VIEWS[0])[3]
    const c = { T, st, job: h.jobs.last(), icon }
    if (!view.pieces) return { frame: String(pageMarkup(VIEWS, st.view, icon, view.markup(c))) }
    return { frame: String(pageMarkup(VIEWS, st.view, icon, '')), p: view.pieces(c) }
  }

  // Only the bar and the rows changed since the last draw, as a review edit
  // leaves it: those are put in, and the rest stays as the user left it.
  function patch(el, next) {
    const a = drawn?.p,
      b = next.p
    if (!a || !b || drawn.frame !== next.frame) return false
    if (a.top !== b.top || a.open !== b.open || a.end !== b.end || a.rows.length !== b.rows.length)
      return false
    const body = el.querySelector('.kn-main tbody')
    const bar = el.querySelector('.kn-main [data-act="all"]')?.closest('.kn-bar')
    const n = rows.shown()
    if (!body || !bar || body.children.length !== n) return false
    if (a.bar !== b.bar) bar.outerHTML = b.bar
    for (let i = 0; i < n; i++) if (a.rows[i] !== b.rows[i]) body.children[i].outerHTML = b.rows[i]
    rows.take(b.rows)
    return true
  }

  // The main area keeps its scroll position and the pasted text its words.
  function paint({ el }) {
    const next = pieces()
    if (next && patch(el, next)) {
      drawn = next
      return
    }
    const main = el.querySelector('.kn-main')
    const top = main ? main.scrollTop : 0
    const paste = el.querySelector('[data-paste]')?.value ?? ''
    el.innerHTML = !next
      ? ''
      : next.p
        ? pageMarkup(VIEWS, st.view, icon, joinPieces({ ...next.p, rows: [rows.first(next.p.rows)] }))
        : next.frame
    drawn = next
    const shown = el.querySelector('.kn-main')
    // Enough rows at once to show the place scrolled to; a new main area
    // stands at the top already.
    if (next?.p)
      rows.start(shown.querySelector('tbody'), () => !top || shown.scrollHeight >= top + shown.clientHeight)
    if (shown && top) shown.scrollTop = top
    const box = el.querySelector('[data-paste]')
    if (box && paste) box.value = paste
  }

  const changed = () => services.onChange()

  const ACTS = {
    paste: () => readPaste(h, m.el.querySelector('[data-paste]')?.value || ''),
    apply: () => applyPrices(h),
    lock: T => {
      T.lock(true)
      toast('Analisa proyek dikunci.')
      changed()
      h.render()
    },
    unlock: T =>
      services
        .confirm('Buka kunci? Analisa akan mengikuti database aplikasi terbaru dan nilai RAB bisa berubah.')
        .then(ok => {
          if (!ok) return
          T.lock(false)
          toast('Kunci dibuka; memakai database terbaru.')
          changed()
          h.render()
        }),
    print: () => printAppendix(h),
    xlsx: () => exportSources(h),
    ppk: () => exportPpk(h),
  }

  function onClick(e) {
    const t = e.target.closest('[data-view],[data-act]')
    if (!t || !m.el.contains(t)) return
    if (t.dataset.view) {
      st.view = t.dataset.view
      changed()
      return h.render()
    }
    const act = ACTS[t.dataset.act]
    if (act) act(h.T())
  }

  function onChangeEvent(e) {
    const t = e.target
    if (t.dataset.doc) {
      st.doc[t.dataset.doc] = t.value.trim()
      h.save()
      return
    }
    if (t.dataset.act === 'file') {
      const file = t.files && t.files[0]
      t.value = ''
      if (file) readFile(h, file)
      return
    }
    if (t.dataset.act === 'all') {
      st.all = t.checked
      return h.render()
    }
    if (t.dataset.col) {
      st.cols = { ...st.cols, [t.dataset.col]: Number(t.value) }
      return rematch(h)
    }
    if (t.dataset.pick != null) {
      const i = Number(t.value)
      const s = st.sugg.find(x => x.h.k === t.dataset.pick)
      const c = s?.c.find(x => x.at === i)
      if (!c) st.choices.delete(t.dataset.pick)
      else st.choices.set(t.dataset.pick, { i, f: c.f, on: c.f > 0 })
      return h.render()
    }
    if (t.dataset.tick != null) {
      const ch = st.choices.get(t.dataset.tick)
      if (ch) ch.on = t.checked
      return h.render()
    }
    if (t.dataset.conv != null) {
      const ch = st.choices.get(t.dataset.conv)
      if (!ch) return
      const v = Number(String(t.value).trim().replace(',', '.'))
      if (v > 0) Object.assign(ch, { f: 1 / v, on: true })
      else Object.assign(ch, { f: null, on: false })
      h.render()
    }
  }

  const hrg = defineModule(services, {
    name: 'hrg',
    doc: 'harga & sumber',
    state: st,
    views: VIEWS,
    mount: (_, el) => el.addEventListener('click', onClick),
    change: onChangeEvent,
    paint,
    // The frame shows the module right after, which draws it.
    openDraws: false,
    load(mm, entries) {
      st.doc = { ...defaults(), ...(mm.doc.load(entries) || {}) }
      st.doc.doc = String(st.doc.doc ?? '')
      st.doc.tg = /^\d{4}-\d{2}-\d{2}$/.test(String(st.doc.tg ?? '')) ? st.doc.tg : ''
      h.lists.reset()
      Object.assign(st, empty())
    },
    clear(mm) {
      mm.doc.clear()
      h.lists.reset()
      Object.assign(st, { doc: defaults(), ...empty() })
      drawn = null
      if (mm.el) mm.el.innerHTML = ''
    },
    props(_, body) {
      body.innerHTML = html`<section class="psec"><h3>Harga &amp; sumber</h3><p class="pnote">Impor harga SHS/HSPK, kunci versi database AHSP per proyek, dan lampiran sumber untuk HPS.</p></section>`
    },
    members(mm) {
      m = mm
    },
  })

  // The estimator's base items may have changed while the view was away: the
  // list is matched again before the view is drawn.
  const show = hrg.show
  hrg.show = () => {
    if (st.view === 'imp' && st.list && basesKey(h.bases()) !== st.basesKey) rematch(h)
    show()
  }
  return hrg
}
