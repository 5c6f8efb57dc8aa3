// The properties pane while the BIM view is active.
import { isMix } from '../model/mix.js'
import { groupQty, groupStatus, linesOf } from '../model/mapping.js'
import { thickOf } from '../model/quantities.js'
import { fmtSta, staRange } from '../model/stations.js'
import { fixed, num, partShort } from './fmt.js'
import { valCount } from './tabs.js'

const row = (esc, k, v) =>
  `<div class="prow"><span class="pkey">${esc(k)}</span><span class="pval">${v}</span></div>`
const sec = (esc, title, body) => `<section class="psec"><h3>${esc(title)}</h3>${body}</section>`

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

function elementProps(st, el, esc) {
  const r = (k, v) => row(esc, k, esc(v))
  const part = st.storeys.find(p => p.id === el.storey)
  let h =
    r('Pekerjaan', el.kat) +
    r('Kelas IFC', el.cls) +
    r('Nama', el.name || '–') +
    r('Tipe', el.type || '–') +
    r('Material', el.mat || '–') +
    r('Bagian', part ? part.name : '–')
  if (el.under)
    h += r(
      'Di atas',
      el.under === 'tack' ? 'lapis beraspal/beton (lapis perekat)' : 'lapis berbutir (lapis resap pengikat)',
    )
  const t = thickOf(el)
  if (t > 0 && (isMix(el.kat) || /^(Lapis|Perkerasan)/.test(el.kat)))
    h += r('Tebal rata-rata', fixed(t * 100, 1) + ' cm')
  const sta = st.model.align ? staRange(el, st.model.align) : null
  if (sta) h += r('STA', fmtSta(sta.s0) + ' – ' + fmtSta(sta.s1))
  h += r('GlobalId', el.gid || '–')
  let out = sec(esc, 'Elemen terpilih', h)
  out += sec(
    esc,
    'Base quantities',
    el.q && el.q.length
      ? el.q.map(q => r(q.n, num(q.v) + (Q_UNIT[q.k] ? ' ' + Q_UNIT[q.k] : ''))).join('')
      : '<p class="pnote">Tidak ada base quantities di elemen ini.</p>',
  )
  const g = el.g
  if (g) {
    let m = ''
    if (g.V > 0) m += r('Volume', num(g.V) + ' m³')
    if (g.As > 0) m += r('Luas sisi tegak', num(g.As) + ' m²')
    if (g.At > 0) m += r('Luas atas', num(g.At) + ' m²')
    if (g.Ab > 0) m += r('Luas bawah', num(g.Ab) + ' m²')
    if (g.dx > 0) m += r('Ukuran (x·y·z)', [g.dx, g.dy, g.dz].map(v => fixed(v, 2)).join(' · ') + ' m')
    if (g.Lp > 0) m += r('Panjang lintasan', num(g.Lp) + ' m')
    if (g.open) m += '<p class="pnote">Geometri tidak tertutup rapat; volume geometri kurang andal.</p>'
    out += sec(esc, 'Dari geometri', m)
  }
  return out
}

function groupProps(st, g, esc) {
  const r = (k, v) => row(esc, k, esc(v))
  const line = linesOf(st, g).find(l => l.a)
  const place = st.plan ? st.plan.place(g, line && line.sec) : null
  let h =
    r('Pekerjaan', g.kat) +
    r('Bagian', g.storey) +
    r('Tipe', g.type || '–') +
    r('Material', g.mat || '–') +
    r('Jumlah elemen', num(g.ids.length)) +
    (place ? r('Divisi RAB', place.bag) : '')
  let q = ''
  for (const [kind, label, unit] of [
    ['vol', 'Volume', 'm³'],
    ['area', 'Luas', 'm²'],
    ['len', 'Panjang', 'm'],
    ['wt', 'Berat', 'kg'],
    ['cnt', 'Jumlah', 'bh'],
  ]) {
    const v = groupQty(st, g, { q: kind })
    if (!(v.v > 0)) continue
    q += row(
      esc,
      label,
      esc(num(v.v) + ' ' + unit) +
        (v.missing > 0 ? ` <span class="chip warn">${esc(v.missing + ' tanpa nilai')}</span>` : ''),
    )
  }
  return sec(esc, 'Grup BOQ', h) + sec(esc, 'Kuantitas', q)
}

function modelProps(st, esc) {
  const r = (k, v) => row(esc, k, esc(v))
  const md = st.model
  let h =
    r('File', md.file) +
    r('Ukuran', fixed(md.size / 1048576, 1) + ' MB') +
    r('Skema', md.schema) +
    (md.project ? r('Proyek', md.project) : '') +
    r('Satuan panjang', lenName(md.units?.len)) +
    r('Diimpor', when(md.imported))
  let out = sec(esc, 'Model IFC', h)
  out += sec(
    esc,
    'BOQ',
    r('Elemen', num(st.elements.length)) +
      r('Grup', num(st.groups.length)) +
      r('Sudah dipetakan', num(st.groups.filter(g => linesOf(st, g).length).length)) +
      r('Sudah di RAB', num(st.groups.filter(g => groupStatus(st, g) === 'ok').length)) +
      r('Temuan validasi', num(valCount(st))),
  )
  const a = md.align
  if (a && a.len > 0) {
    const segs = (a.segs || [])
      .map(s => `${SEG[s.t] || s.t} ${fixed(s.L, 1)} m${s.R > 0 ? ' R ' + num(s.R) : ''}`)
      .join(', ')
    out += sec(
      esc,
      'Trase (IfcAlignment)',
      r('Nama', a.name || '–') +
        r('Panjang', num(a.len) + ' m') +
        r('STA awal', fmtSta(a.sta0)) +
        r('Segmen', segs || '–'),
    )
  }
  const counts = new Map()
  for (const el of st.elements)
    if (!el.skip && el.storey != null) counts.set(el.storey, (counts.get(el.storey) || 0) + 1)
  const parts = st.storeys.filter(p => counts.has(p.id))
  out += sec(
    esc,
    'Per bagian',
    parts.length
      ? parts.map(p => row(esc, partShort(p.name), esc(num(counts.get(p.id)) + ' elemen'))).join('')
      : '<p class="pnote">Model tidak memiliki bagian fasilitas (IfcRoadPart / IfcBridgePart).</p>',
  )
  return out
}

export function propsMarkup(st, { esc }) {
  if (!st.model)
    return sec(
      esc,
      'Model IFC',
      '<p class="pnote">Belum ada model. Klik Impor IFC… untuk membuka file .ifc.</p>',
    )
  const el = st.pickEl != null ? st.byId.get(st.pickEl) : null
  if (el) return elementProps(st, el, esc)
  const g = st.active ? st.groups.find(x => x.key === st.active) : null
  if (g) return groupProps(st, g, esc)
  return modelProps(st, esc)
}
