// The properties pane while the BIM view is active.
import { html } from '../../shared/text.js'
import { isMix } from '../model/mix.js'
import { groupQty, groupStatus, linesOf } from '../model/mapping.js'
import { thickOf } from '../model/quantities.js'
import { fmtSta, staRange } from '../model/stations.js'
import { fixed, num, partShort } from './fmt.js'
import { valCount } from './tabs.js'

// One line of the pane: its value a text, or markup already made.
const row = (k, v) =>
  html`<div class="prow"><span class="pkey">${k}</span><span class="pval">${v}</span></div>`
const sec = (title, body) => html`<section class="psec"><h3>${title}</h3>${body}</section>`
const note = text => html`<p class="pnote">${text}</p>`

const Q_UNIT = { V: 'm³', A: 'm²', L: 'm', W: 'kg', C: '' }
const SEG = { LINE: 'lurus', CIRCULARARC: 'busur', CLOTHOID: 'spiral' }
const lenName = f => (f === 0.001 ? 'milimeter' : f === 1 ? 'meter' : '× ' + num(f, 6))
const when = ms =>
  new Date(ms).toLocaleString('id-ID', {
    day: 'numeric',
    month: 'long',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
  })

function elementProps(st, el) {
  const part = st.storeys.find(p => p.id === el.storey)
  const h = [
    row('Pekerjaan', el.kat),
    row('Kelas IFC', el.cls),
    row('Nama', el.name || '–'),
    row('Tipe', el.type || '–'),
    row('Material', el.mat || '–'),
    row('Bagian', part ? part.name : '–'),
  ]
  if (el.under)
    h.push(
      row(
        'Di atas',
        el.under === 'tack'
          ? 'lapis beraspal/beton (lapis perekat)'
          : 'lapis berbutir (lapis resap pengikat)',
      ),
    )
  const t = thickOf(el)
  if (t > 0 && (isMix(el.kat) || /^(Lapis|Perkerasan)/.test(el.kat)))
    h.push(row('Tebal rata-rata', fixed(t * 100, 1) + ' cm'))
  const sta = st.model.align ? staRange(el, st.model.align) : null
  if (sta) h.push(row('STA', fmtSta(sta.s0) + ' – ' + fmtSta(sta.s1)))
  h.push(row('GlobalId', el.gid || '–'))
  const out = [
    sec('Elemen terpilih', h),
    sec(
      'Base quantities',
      el.q && el.q.length
        ? el.q.map(q => row(q.n, num(q.v) + (Q_UNIT[q.k] ? ' ' + Q_UNIT[q.k] : '')))
        : note('Tidak ada base quantities di elemen ini.'),
    ),
  ]
  const g = el.g
  if (g) {
    const m = []
    if (g.V > 0) m.push(row('Volume', num(g.V) + ' m³'))
    if (g.As > 0) m.push(row('Luas sisi tegak', num(g.As) + ' m²'))
    if (g.At > 0) m.push(row('Luas atas', num(g.At) + ' m²'))
    if (g.Ab > 0) m.push(row('Luas bawah', num(g.Ab) + ' m²'))
    if (g.dx > 0) m.push(row('Ukuran (x·y·z)', [g.dx, g.dy, g.dz].map(v => fixed(v, 2)).join(' · ') + ' m'))
    if (g.Lp > 0) m.push(row('Panjang lintasan', num(g.Lp) + ' m'))
    if (g.open) m.push(note('Geometri tidak tertutup rapat; volume geometri kurang andal.'))
    out.push(sec('Dari geometri', m))
  }
  return html`${out}`
}

const QTY = [
  ['vol', 'Volume', 'm³'],
  ['area', 'Luas', 'm²'],
  ['len', 'Panjang', 'm'],
  ['wt', 'Berat', 'kg'],
  ['cnt', 'Jumlah', 'bh'],
]

function groupProps(st, g) {
  const line = linesOf(st, g).find(l => l.a)
  const place = st.plan ? st.plan.place(g, line && line.sec) : null
  const h = [
    row('Pekerjaan', g.kat),
    row('Bagian', g.storey),
    row('Tipe', g.type || '–'),
    row('Material', g.mat || '–'),
    row('Jumlah elemen', num(g.ids.length)),
    place ? row('Divisi RAB', place.bag) : '',
  ]
  const q = []
  for (const [kind, label, unit] of QTY) {
    const v = groupQty(st, g, { q: kind })
    if (!(v.v > 0)) continue
    q.push(
      row(
        label,
        html`${num(v.v) + ' ' + unit}${v.missing > 0 ? html` <span class="chip warn">${v.missing + ' tanpa nilai'}</span>` : ''}`,
      ),
    )
  }
  return html`${sec('Grup BOQ', h)}${sec('Kuantitas', q)}`
}

function modelProps(st) {
  const md = st.model
  const out = [
    sec('Model IFC', [
      row('File', md.file),
      row('Ukuran', fixed(md.size / 1048576, 1) + ' MB'),
      row('Skema', md.schema),
      md.project ? row('Proyek', md.project) : '',
      row('Satuan panjang', lenName(md.units?.len)),
      row('Diimpor', when(md.imported)),
    ]),
    sec('BOQ', [
      row('Elemen', num(st.elements.length)),
      row('Grup', num(st.groups.length)),
      row('Sudah dipetakan', num(st.groups.filter(g => linesOf(st, g).length).length)),
      row('Sudah di RAB', num(st.groups.filter(g => groupStatus(st, g) === 'ok').length)),
      row('Temuan validasi', num(valCount(st))),
    ]),
  ]
  const a = md.align
  if (a && a.len > 0) {
    const segs = (a.segs || [])
      .map(s => `${SEG[s.t] || s.t} ${fixed(s.L, 1)} m${s.R > 0 ? ' R ' + num(s.R) : ''}`)
      .join(', ')
    out.push(
      sec('Trase (IfcAlignment)', [
        row('Nama', a.name || '–'),
        row('Panjang', num(a.len) + ' m'),
        row('STA awal', fmtSta(a.sta0)),
        row('Segmen', segs || '–'),
      ]),
    )
  }
  const counts = new Map()
  for (const el of st.elements)
    if (!el.skip && el.storey != null) counts.set(el.storey, (counts.get(el.storey) || 0) + 1)
  const parts = st.storeys.filter(p => counts.has(p.id))
  out.push(
    sec(
      'Per bagian',
      parts.length
        ? parts.map(p => row(partShort(p.name), num(counts.get(p.id)) + ' elemen'))
        : note('Model tidak memiliki bagian fasilitas (IfcRoadPart / IfcBridgePart).'),
    ),
  )
  return html`${out}`
}

export function propsMarkup(st) {
  if (!st.model) return sec('Model IFC', note('Belum ada model. Klik Impor IFC… untuk membuka file .ifc.'))
  const el = st.pickEl != null ? st.byId.get(st.pickEl) : null
  if (el) return elementProps(st, el)
  const g = st.active ? st.groups.find(x => x.key === st.active) : null
  if (g) return groupProps(st, g)
  return modelProps(st)
}
