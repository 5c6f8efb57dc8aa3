// The field calculators: mean haul from the earthwork mass diagram, quarry
// distances, and the time–location chart of the schedule.

import { moduleDoc, printReport } from '../shared/module-kit.js'
import { snapshot, snapshotPage } from '../shared/module-snapshot.js'
import { listColumn, viewMembers } from '../shared/module-views.js'
import { fmtId, fmtSta } from '../shared/format.js'
import { surveyKeeper } from '../shared/earthwork.js'
import { fieldNum, getPath, readStation, setPath } from '../shared/fields.js'
import { haul, mergeKal, overhaul, quarryDist } from './kal-core.js'
import { haulSvg, quarrySvg, sectionColour, tlSvg } from './kal-draw.js'

const VIEWS = [
  ['haul', 'Jarak angkut (diagram massa)', 'truck'],
  ['qry', 'Quarry & jarak material', 'package'],
  ['tl', 'Jadwal waktu–lokasi', 'chart'],
]

const n3 = v => fmtId(v, 3)
const nd = (v, d) => fmtId(v, d, d)

// Drawings in print colours.
const PRINT_STYLE = `
svg { display: block; width: 100%; height: auto; }
.kl-tx { font-size: 10px; fill: #333; } .kl-ax, .kl-gr { stroke: #999; stroke-width: 1px; }
.kl-gr { stroke-dasharray: 2 3; } .kl-line { fill: none; stroke: #1f3a5f; stroke-width: 2px; }
.kl-area { fill: rgba(31, 58, 95, 0.14); stroke: none; } .kl-lp { stroke: #c0392b; stroke-width: 3px; }
.kl-road { stroke: #555; stroke-width: 7px; stroke-linecap: round; } .kl-q { fill: #b7791f; }
.kl-leg { display: flex; flex-wrap: wrap; gap: 14px; } .kl-leg i { display: inline-block; width: 12px; height: 12px; }
`

export function createKal(services) {
  const { esc, toast } = services
  const store = moduleDoc('kal', services, 'kalkulator lapangan')
  const state = { D: mergeKal(null), view: 'haul' }
  let root = null
  let draw = () => {}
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

  const field = (path, kind = 'num', attrs = '') => {
    const v = getPath(state.D, path)
    const shownValue = kind === 'text' ? (v ?? '') : kind === 'sta' ? fmtSta(Number(v) || 0) : n3(Number(v))
    return `<input data-p="${esc(path)}" data-k="${kind}" value="${esc(shownValue)}"${attrs}>`
  }
  const card = (label, value, sub) =>
    `<div class="kn-kp"><small>${esc(label)}</small><b>${esc(value)}</b><span>${esc(sub)}</span></div>`
  const head = (title, body) =>
    `<div class="kn-fh"><h2>${esc(title)}</h2>${body ? `<p>${body}</p>` : ''}</div>`
  const printBar = note =>
    `<div class="kn-bar"><button type="button" class="btn sm" data-act="print">Cetak</button></div>` +
    (note ? `<p class="kn-note">${note}</p>` : '')

  function haulView() {
    const s = liveSurvey()
    if (!s)
      return (
        head(
          'Jarak angkut dari diagram massa',
          'Belum ada data penampang. Isi data ukur di <b>Penampang &amp; STA</b> terlebih dulu (atau pakai data contoh ' +
            'di sana); jarak angkut dihitung dari diagram massa yang sama.',
        ) +
        '<div class="kn-fb"><button type="button" class="btn primary" data-act="ukur">Buka Penampang &amp; STA</button></div>'
      )
    const h = haul(s.vol.ord)
    const fh = Number(state.D.fh) || 0
    const over = overhaul(h.loops, fh)
    const last = h.loops[h.loops.length - 1]
    const rows = h.loops
      .map(
        l =>
          `<tr><td>${fmtSta(l.a)} – ${fmtSta(l.b)}</td><td>galian → timbunan ke arah STA ${l.s > 0 ? 'naik' : 'turun'}</td>` +
          `<td class="n">${nd(l.moved, 1)}</td><td class="n">${nd(l.avg, 0)} m</td><td>` +
          (l === last && l.end > 0
            ? `sisa ${nd(l.end, 1)} m³ di ujung (${l.s > 0 ? 'dibuang' : 'didatangkan'})`
            : '') +
          '</td></tr>',
      )
      .join('')
    return (
      head(
        'Jarak angkut dari diagram massa',
        'Loop angkut dari diagram massa Penampang &amp; STA; jarak rata-rata per loop dan angkutan lebih di atas jarak angkut bebas.',
      ) +
      '<div class="kn-fb"><div class="kn-kps">' +
      card('Rata-rata jarak angkut', nd(h.avg, 0) + ' m', nd(h.avg / 1000, 3) + ' km') +
      card('Volume dipindahkan (galian → timbunan)', nd(h.moved, 0) + ' m³', h.loops.length + ' loop') +
      card(
        'Galian dibuang / timbunan didatangkan',
        nd(s.vol.buang, 0) + ' / ' + nd(s.vol.borrow, 0) + ' m³',
        'dari Penampang & STA',
      ) +
      card('Angkutan lebih (overhaul)', nd(over, 1) + ' m³·km', 'di atas jarak bebas ' + n3(fh) + ' m') +
      '</div>' +
      haulSvg(s.vol.ord, h.loops) +
      `<div class="uk-set"><label>Jarak angkut bebas (m)${field('fh')}</label></div>` +
      '<div class="kn-tw"><table class="kn-t"><thead><tr><th>STA</th><th>Arah</th><th class="n">Volume (m³)</th>' +
      `<th class="n">Jarak rata-rata</th><th></th></tr></thead><tbody>${rows}</tbody></table></div>` +
      printBar(
        `Isi parameter jarak angkut dump truck (L) pada analisa galian dan timbunan dengan <b>${esc(nd(h.avg / 1000, 2))} km</b>; ` +
          'untuk galian yang dibuang pakai jarak ke lokasi pembuangan.',
      ) +
      '</div>'
    )
  }

  function qryView() {
    const q = state.D.qry
    const a = Number(q.a) || 0,
      b = Number(q.b) || 0
    const rows = q.L.map(
      (x, i) =>
        `<tr><td>${field(`qry.L.${i}.n`, 'text')}</td><td>${field(`qry.L.${i}.mat`, 'text')}</td>` +
        `<td>${field(`qry.L.${i}.s`, 'sta')}</td><td>${field(`qry.L.${i}.off`)}</td>` +
        `<td class="n"><b>${nd(quarryDist(a, b, x.s, x.off), 2)} km</b></td>` +
        `<td><button type="button" class="x" data-del="${i}" aria-label="Hapus quarry">×</button></td></tr>`,
    ).join('')
    return (
      head(
        'Quarry & jarak angkut material',
        'Jarak rata-rata = jarak quarry ke titik akses + jarak rata-rata dari titik akses ke setiap titik ruas, ' +
          'dengan material tersebar merata dari STA awal sampai STA akhir.',
      ) +
      '<div class="kn-fb">' +
      `<div class="uk-set"><label>STA awal proyek${field('qry.a', 'sta')}</label><label>STA akhir proyek${field('qry.b', 'sta')}</label></div>` +
      quarrySvg(a, b, q.L) +
      '<div class="kn-tw"><table class="kn-t"><thead><tr><th>Quarry / sumber</th><th>Material</th><th>STA titik akses</th>' +
      `<th>Jarak quarry → akses (km)</th><th class="n">Jarak rata-rata</th><th></th></tr></thead><tbody>${rows}</tbody></table></div>` +
      '<div class="kn-bar"><button type="button" class="btn sm" data-act="addq">Tambah quarry</button>' +
      '<button type="button" class="btn sm" data-act="print">Cetak</button></div>' +
      '<p class="kn-note">Masukkan jarak rata-rata sebagai parameter jarak angkut (L) pada analisa material ' +
      '(agregat, pasir, batu).</p></div>'
    )
  }

  function tlRows() {
    let dd
    try {
      dd = api()?.docData()
    } catch {
      dd = null
    }
    const tl = state.D.tl
    return (dd?.rows || [])
      .filter(r => Number(r.w0) > 0)
      .map(r => {
        const own = tl.r[r.id] || {}
        return {
          id: r.id,
          no: r.no,
          u: r.u || r.n || '',
          g: r.g || '',
          w0: Number(r.w0),
          w1: Number(r.w1) || Number(r.w0),
          a: typeof own.a === 'number' ? own.a : Number(tl.a) || 0,
          b: typeof own.b === 'number' ? own.b : Number(tl.b) || 0,
        }
      })
  }

  function tlView() {
    const rows = tlRows()
    if (!rows.length)
      return head(
        'Jadwal waktu–lokasi (time–location)',
        'Belum ada jadwal. Susun <b>Jadwal &amp; Kurva S</b> terlebih dulu; diagram waktu–lokasi memakai minggu ' +
          'mulai–selesai setiap pekerjaan.',
      )
    const groups = []
    for (const r of rows) if (!groups.includes(r.g)) groups.push(r.g)
    const tl = state.D.tl
    const staIn = (r, k) =>
      `<input data-tl="${esc(r.id)}" data-end="${k}" value="${esc(fmtSta(r[k]))}" aria-label="STA ${k === 'a' ? 'dari' : 'sampai'}">`
    return (
      head(
        'Jadwal waktu–lokasi (time–location)',
        'Sumbu mendatar STA, sumbu tegak minggu; garis yang bersilangan berarti dua regu di tempat yang sama pada ' +
          'waktu yang sama. Diagram hanya menggambar garis, tidak memeriksa persilangan.',
      ) +
      '<div class="kn-fb">' +
      `<div class="uk-set"><label>STA awal ruas${field('tl.a', 'sta')}</label><label>STA akhir ruas${field('tl.b', 'sta')}</label></div>` +
      tlSvg(Number(tl.a) || 0, Number(tl.b) || 0, rows, groups) +
      '<div class="kl-leg">' +
      groups.map((g, i) => `<span><i style="background:${sectionColour(i)}"></i> ${esc(g)}</span>`).join('') +
      '</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>No</th><th>Pekerjaan</th><th>Minggu</th>' +
      '<th>STA dari</th><th>STA sampai</th></tr></thead><tbody>' +
      rows
        .map(
          r =>
            `<tr><td>${esc(r.no)}</td><td>${esc(r.u)}</td><td>M${r.w0}–M${r.w1}</td><td>${staIn(r, 'a')}</td><td>${staIn(r, 'b')}</td></tr>`,
        )
        .join('') +
      '</tbody></table></div>' +
      printBar('') +
      '</div>'
    )
  }

  function skeleton() {
    root.innerHTML =
      '<div class="kn">' +
      listColumn(
        services,
        'Kalkulator lapangan',
        'calculator',
        VIEWS,
        'Alat bantu berbasis parameter. Semua angka bawaan dapat diubah; hasil perlu diperiksa perencana.',
      ) +
      '<div class="kn-main"></div></div>'
  }

  // Draws the current view; `draw` draws only while the view is shown.
  function paint() {
    if (!root) return
    const main = root.querySelector('.kn-main')
    for (const b of root.querySelectorAll('[data-view]'))
      b.classList.toggle('on', b.dataset.view === state.view)
    if (!api()) {
      main.innerHTML = ''
      return
    }
    const top = main.scrollTop
    main.innerHTML = state.view === 'qry' ? qryView() : state.view === 'tl' ? tlView() : haulView()
    main.scrollTop = top
  }

  function save() {
    store.save(state.D)
    draw()
  }

  function readField(input) {
    const kind = input.dataset.k
    const raw = input.value
    let v
    if (kind === 'text') v = raw
    else v = kind === 'sta' ? readStation(raw) : fieldNum(raw)
    if (kind !== 'text' && !Number.isFinite(v)) return draw()
    if (setPath(state.D, input.dataset.p, v)) save()
    else draw()
  }

  function print() {
    const label = VIEWS.find(v => v[0] === state.view)[1]
    printReport(snapshotPage(label, '', snapshot(root.querySelector('.kn-main')), PRINT_STYLE), toast)
  }

  function wire() {
    root.addEventListener('click', e => {
      const view = e.target.closest('[data-view]')?.dataset.view
      if (view) {
        state.view = view
        return draw()
      }
      const act = e.target.closest('[data-act]')?.dataset.act
      if (act === 'ukur') return globalThis.__shell?.exec?.({ go: 'ukur' })
      if (act === 'print') return print()
      if (act === 'addq') {
        const L = state.D.qry.L
        L.push({ n: 'Quarry ' + (L.length + 1), mat: '', s: Number(state.D.qry.a) || 0, off: 5 })
        return save()
      }
      const del = e.target.closest('[data-del]')
      if (del) {
        state.D.qry.L.splice(Number(del.dataset.del), 1)
        save()
      }
    })
    root.addEventListener('change', e => {
      const el = e.target
      if (el.matches('[data-p]')) return readField(el)
      if (el.matches('[data-tl]')) {
        const v = readStation(el.value)
        if (!Number.isFinite(v)) return draw()
        const r = (state.D.tl.r[el.dataset.tl] ||= {})
        if (r[el.dataset.end] === v) return draw()
        r[el.dataset.end] = v
        save()
      }
    })
  }

  const host = viewMembers({
    views: VIEWS,
    state,
    mount(el) {
      root = el
      skeleton()
      wire()
    },
    draw: paint,
    load(entries) {
      state.D = mergeKal(store.load(entries))
    },
    clear() {
      store.clear()
      state.D = mergeKal(null)
      if (root) root.querySelector('.kn-main').innerHTML = ''
    },
    props(el) {
      el.innerHTML =
        '<section class="psec"><h3>Kalkulator lapangan</h3><p class="pnote">Jarak angkut dari diagram massa, jarak ' +
        'quarry, dan jadwal waktu–lokasi per STA.</p></section>'
    },
  })
  draw = host.draw
  return host.members
}
