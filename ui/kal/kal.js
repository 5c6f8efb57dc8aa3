// The field calculators: mean haul from the earthwork mass diagram, quarry
// distances, and the time–location chart of the schedule. One file per view;
// this one holds the document, its edits and the module's members.

import { defineModule, printReport } from '../shared/module-kit.js'
import { snapshot, snapshotPage } from '../shared/module-snapshot.js'
import { listColumn } from '../shared/module-views.js'
import { html, raw } from '../shared/text.js'
import { surveyKeeper } from '../shared/earthwork.js'
import { fieldNum, readStation, setPath } from '../shared/fields.js'
import { mergeKal } from './kal-core.js'
import { haulView } from './kal-view-haul.js'
import { qryView } from './kal-view-qry.js'
import { tlView } from './kal-view-tl.js'

// [key, label, icon] per view.
const VIEWS = [
  ['haul', 'Jarak angkut (diagram massa)', 'truck'],
  ['qry', 'Quarry & jarak material', 'package'],
  ['tl', 'Jadwal waktu–lokasi', 'chart'],
]

// Drawings in print colours.
const PRINT_STYLE = `
svg { display: block; width: 100%; height: auto; }
.kl-tx { font-size: 10px; fill: #333; } .kl-ax, .kl-gr { stroke: #999; stroke-width: 1px; }
.kl-gr { stroke-dasharray: 2 3; } .kl-line { fill: none; stroke: #1f3a5f; stroke-width: 2px; }
.kl-area { fill: rgba(31, 58, 95, 0.14); stroke: none; } .kl-lp { stroke: #c0392b; stroke-width: 3px; }
.kl-road { stroke: #555; stroke-width: 7px; stroke-linecap: round; } .kl-q { fill: #b7791f; }
.kl-leg { display: flex; flex-wrap: wrap; gap: 14px; } .kl-leg i { display: inline-block; width: 12px; height: 12px; }
`

const PROPS = html`<section class="psec"><h3>Kalkulator lapangan</h3><p class="pnote">Jarak angkut dari diagram massa, jarak quarry, dan jadwal waktu–lokasi per STA.</p></section>`

export function createKal(services) {
  const { toast } = services
  const state = { D: mergeKal(null), view: 'haul' }
  const ownKeeper = surveyKeeper()

  const api = () => services.TKS()

  // The earthwork module's live survey, as that module keeps it: the text is
  // read once for both.
  function liveSurvey() {
    const st = globalThis.__shell?.ukur?._state
    const U = st?.U
    const txt = typeof U?.txt === 'string' ? U.txt : ''
    if (!txt.trim()) return null
    const f = Number(U.f) > 0 ? Number(U.f) : 1
    const s = (typeof st.kept === 'function' ? st.kept : ownKeeper)(txt, f)
    return s.vol.ord.length >= 2 ? s : null
  }

  function docData() {
    try {
      return api()?.docData()
    } catch {
      return null
    }
  }

  const viewMarkup = () =>
    state.view === 'qry'
      ? qryView(state.D)
      : state.view === 'tl'
        ? tlView(state.D, docData())
        : haulView(state.D, liveSurvey())

  function skeleton(el) {
    const list = listColumn(
      services,
      'Kalkulator lapangan',
      'calculator',
      VIEWS,
      'Alat bantu berbasis parameter. Semua angka bawaan dapat diubah; hasil perlu diperiksa perencana.',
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
    main.innerHTML = viewMarkup()
    main.scrollTop = top
  }

  function save(m) {
    m.doc.save(state.D)
    m.render()
  }

  function readField(m, input) {
    const kind = input.dataset.k
    const text = input.value
    let v
    if (kind === 'text') v = text
    else v = kind === 'sta' ? readStation(text) : fieldNum(text)
    if (kind !== 'text' && !Number.isFinite(v)) return m.render()
    if (setPath(state.D, input.dataset.p, v)) save(m)
    else m.render()
  }

  // A scheduled row's own station, from or to.
  function readRowStation(m, input) {
    const v = readStation(input.value)
    if (!Number.isFinite(v)) return m.render()
    const r = (state.D.tl.r[input.dataset.tl] ||= {})
    if (r[input.dataset.end] === v) return m.render()
    r[input.dataset.end] = v
    save(m)
  }

  function print(m) {
    const label = VIEWS.find(v => v[0] === state.view)[1]
    printReport(snapshotPage(label, '', snapshot(m.el.querySelector('.kn-main')), PRINT_STYLE), toast)
  }

  function click(e, m) {
    const view = e.target.closest('[data-view]')?.dataset.view
    if (view) {
      state.view = view
      return m.render()
    }
    const act = e.target.closest('[data-act]')?.dataset.act
    if (act === 'ukur') return globalThis.__shell?.exec?.({ go: 'ukur' })
    if (act === 'print') return print(m)
    if (act === 'addq') {
      const L = state.D.qry.L
      L.push({ n: 'Quarry ' + (L.length + 1), mat: '', s: Number(state.D.qry.a) || 0, off: 5 })
      return save(m)
    }
    const del = e.target.closest('[data-del]')
    if (del) {
      state.D.qry.L.splice(Number(del.dataset.del), 1)
      save(m)
    }
  }

  return defineModule(services, {
    name: 'kal',
    doc: 'kalkulator lapangan',
    state,
    views: VIEWS,
    enterLeaves: true,
    mount(m, el) {
      skeleton(el)
      el.addEventListener('click', e => click(e, m))
    },
    change(e, m) {
      const input = e.target
      if (input.matches('[data-p]')) return readField(m, input)
      if (input.matches('[data-tl]')) readRowStation(m, input)
    },
    paint,
    load(m, entries) {
      state.D = mergeKal(m.doc.load(entries))
    },
    clear(m) {
      m.doc.clear()
      state.D = mergeKal(null)
      if (m.el) m.el.querySelector('.kn-main').innerHTML = ''
    },
    props(m, body) {
      body.innerHTML = PROPS
    },
  })
}
