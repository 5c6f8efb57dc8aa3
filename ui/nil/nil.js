// Road condition from IRI survey segments and quality-control payment
// factors per inspected lot, with their print and workbooks. One file per
// view; this one holds the document, its edits and the module's members.

import { defineModule, exportWorkbook, printReport } from '../shared/module-kit.js'
import { snapshot, snapshotPage } from '../shared/module-snapshot.js'
import { listColumn } from '../shared/module-views.js'
import { shownOf } from '../shared/module-markup.js'
import { cutText, html, raw } from '../shared/text.js'
import { fieldNum, setPath } from '../shared/fields.js'
import { LAPIS, mergeNil, numList, parseSegments, staNum } from './nil-core.js'
import { BLOCK } from './nil-markup.js'
import { jalanView } from './nil-view-jalan.js'
import { mutuView } from './nil-view-mutu.js'
import { chooseLayer, chooseRab } from './nil-pick.js'
import { fillBook } from './nil-book.js'

// [key, label, icon] per view.
const VIEWS = [
  ['jalan', 'Kondisi jalan (IRI)', 'ruler'],
  ['mutu', 'Kontrol mutu & pembayaran', 'clipboard'],
]

const PRINT_STYLE = '.bad { color: #b00; }'

const PROPS = html`<section class="psec"><h3>Estimasi &amp; penilaian</h3><p class="pnote">Penilaian kondisi jalan dari IRI dan kontrol mutu / pengurangan pembayaran (Spesifikasi Umum 2018 rev.2).</p></section>`

export function createNil(services) {
  const { toast, alertBox } = services
  // `shown`: how many rows of each long table are drawn.
  const state = { D: mergeNil(null), view: 'jalan', shown: {} }
  let billRows = []

  const api = () => services.TKS()

  // The bill's rows with an analysis, read when the chooser opens: the full
  // document data of a long bill is too slow for every redraw.
  function loadBill() {
    let dd = null
    try {
      dd = api()?.docData()
    } catch {
      dd = null
    }
    billRows = (dd?.rows || [])
      .filter(r => r.k)
      .map(r => ({
        id: r.id,
        v: Number(r.v) || 0,
        h: Number(r.hs) || 0,
        label: cutText(r.no + ' ' + (r.u || r.n || ''), 60),
      }))
    return billRows
  }

  function hasBill() {
    try {
      return (api()?.rabRows() || []).some(r => r.a)
    } catch {
      return false
    }
  }

  const viewMarkup = whole =>
    state.view === 'mutu' ? mutuView(state, hasBill(), whole) : jalanView(state, whole)

  function skeleton(el) {
    const list = listColumn(
      services,
      'Estimasi & penilaian',
      'activity',
      VIEWS,
      html`Label <b>parameter</b> = nilai bawaan yang tidak diatur dalam dokumen acuan; sesuaikan dengan juknis instansi.`,
    )
    el.innerHTML = html`<div class="kn">${raw(list)}<div class="kn-main"></div></div>`
  }

  // Draws the current view into the main area, which keeps its scroll position.
  function paint(m) {
    const main = m.el.querySelector('.kn-main')
    for (const b of m.el.querySelectorAll('[data-view]'))
      b.classList.toggle('on', b.dataset.view === state.view)
    if (!api()) {
      main.innerHTML = ''
      return
    }
    const top = main.scrollTop
    main.innerHTML = viewMarkup(false)
    main.scrollTop = top
  }

  // The current view with all its rows, as print and workbook take it: built
  // apart from the page, so nothing of it is laid out.
  function wholeCopy() {
    const main = document.createElement('div')
    main.innerHTML = viewMarkup(true)
    return snapshot(main)
  }

  function save(m) {
    m.doc.save(state.D)
    m.render()
  }

  // A row added to a table drawn whole is drawn too; one drawn in blocks
  // keeps its block and says how many rows it holds.
  function added(key, list) {
    const before = list.length - 1
    if (shownOf(state, key, before, BLOCK) >= before) state.shown[key] = Math.max(BLOCK, list.length)
  }

  function readField(m, el) {
    const kind = el.dataset.k
    const text = el.value
    let v
    if (kind === 'text') v = text
    else if (kind === 'list') {
      v = numList(text)
      if (!v.length) return m.render()
    } else if (kind === 'kp' && text.trim() === '') v = ''
    else {
      v = kind === 'sta' ? staNum(text) : fieldNum(text)
      if (!Number.isFinite(v)) v = 0
    }
    if (setPath(state.D, el.dataset.p, v)) save(m)
    else m.render()
  }

  function paste(m) {
    const text = m.el.querySelector('.nl-paste')?.value || ''
    const segs = parseSegments(text)
    if (!segs.length)
      return toast('Tidak ada baris yang terbaca. Format: STA awal; STA akhir; IRI; lebar', 'err')
    state.D.jl = segs
    delete state.shown.jl
    save(m)
    toast(segs.length + ' segmen dibaca.')
  }

  function pickRab(m, sel) {
    const lot = state.D.lot[Number(sel.dataset.lot)]
    if (!lot) return
    const row = billRows.find(r => r.id === sel.value)
    if (!row) lot.rab = ''
    else Object.assign(lot, { rab: row.id, v: row.v, h: row.h })
    save(m)
  }

  function pickLayer(m, sel) {
    const lot = state.D.lot[Number(sel.dataset.lot)]
    if (lot && LAPIS[sel.value] && lot.jenis !== sel.value) {
      lot.jenis = sel.value
      return save(m)
    }
    m.render()
  }

  const label = () => VIEWS.find(v => v[0] === state.view)[1]

  function projectLine() {
    let p = {}
    try {
      p = api()?.project() || {}
    } catch {
      p = {}
    }
    return String(p.proyek || '') + (p.lok ? ' · ' + p.lok : '')
  }

  function print() {
    const copy = wholeCopy()
    printReport(snapshotPage(label(), projectLine(), copy, PRINT_STYLE), toast)
  }

  async function exportXlsx() {
    try {
      if (!(await services.excel())) throw new Error()
    } catch {
      alertBox('Ekspor Excel tidak tersedia', 'Pustaka Excel tidak bisa dimuat.')
      return null
    }
    const copy = wholeCopy()
    return exportWorkbook(services, label() + '.xlsx', wb => fillBook(wb, copy, label()))
  }

  function addSegment(m) {
    const last = state.D.jl[state.D.jl.length - 1]
    const a = last ? Number(last.b) || 0 : 0
    state.D.jl.push({ a, b: a + 100, iri: 0 })
    added('jl', state.D.jl)
    save(m)
  }

  function addLot(m) {
    const L = state.D.lot
    L.push({ nm: 'Lot ' + (L.length + 1), jenis: 'acwc', tr: 40, ta: 40, kp: 98, kl: 0, v: 0, h: 0, rab: '' })
    added('lot', L)
    save(m)
  }

  const ACTS = {
    print,
    xlsx: exportXlsx,
    paste,
    addseg: addSegment,
    addlot: addLot,
  }

  function click(e, m) {
    const view = e.target.closest('[data-view]')?.dataset.view
    if (view) {
      state.view = view
      return m.render()
    }
    const act = e.target.closest('[data-act]')?.dataset.act
    if (Object.hasOwn(ACTS, act)) return ACTS[act](m)
    const more = e.target.closest('[data-a="more"]')
    if (more) {
      state.shown[more.dataset.k] = (state.shown[more.dataset.k] ?? BLOCK) + BLOCK
      return m.render()
    }
    const layer = e.target.closest('[data-jenis]')
    if (layer) return chooseLayer(m.el, state.D, Number(layer.dataset.jenis))
    const rab = e.target.closest('[data-rab]')
    if (rab) return chooseRab(m.el, state.D, Number(rab.dataset.rab), loadBill())
    const del = e.target.closest('[data-del]')
    if (del) {
      const [list, i] = del.dataset.del.split('.')
      state.D[list].splice(Number(i), 1)
      save(m)
    }
  }

  return defineModule(services, {
    name: 'nil',
    doc: 'estimasi & penilaian',
    state,
    views: VIEWS,
    enterLeaves: true,
    mount(m, el) {
      skeleton(el)
      el.addEventListener('click', e => click(e, m))
    },
    change(e, m) {
      const el = e.target
      if (el.matches('.nl-rab')) return pickRab(m, el)
      if (el.matches('.nl-lapis')) return pickLayer(m, el)
      if (el.matches('[data-p]')) readField(m, el)
    },
    paint,
    load(m, entries) {
      state.D = mergeNil(m.doc.load(entries))
      state.shown = {}
    },
    clear(m) {
      m.doc.clear()
      state.D = mergeNil(null)
      state.shown = {}
      if (m.el) m.el.querySelector('.kn-main').innerHTML = ''
    },
    props(m, body) {
      body.innerHTML = PROPS
    },
  })
}
