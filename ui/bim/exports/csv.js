// The BIM module's CSV files: BOQ, validation report and rebar cutting list.
// DOM-free; each answers the whole file text (byte-order mark, CR LF rows).
import { groupQty, infoOf, linesOf, rebarResult, rebarDetail } from '../model/mapping.js'
import { groupValue } from '../model/quantities.js'
import { rebarType, wBar } from '../model/rebar.js'
import { factorText, fixed, kindLabel, kindUnit, num, SOURCES } from '../view/fmt.js'

export const BOQ_FILE = 'boq-ifc.csv'
export const VAL_FILE = 'validasi-ifc.csv'
export const CUT_FILE = 'daftar-potong-besi.csv'

// Quoted when it holds a quote, comma, semicolon, line feed or carriage return.
export const cell = v => {
  const s = String(v ?? '')
  return /[",;\n\r]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s
}

// Text from a model never starts a formula in a spreadsheet.
export const safe = v => {
  const s = String(v ?? '')
  return /^[=+\-@\t\r]/.test(s) ? "'" + s : s
}

export const csvText = rows => '\uFEFF' + rows.map(r => r.map(cell).join(',')).join('\r\n')

const partOf = g => safe(g.storey)

export function boqCsv(st) {
  const rows = [
    [
      'Bagian',
      'Pekerjaan',
      'Tipe',
      'Material',
      'Jumlah elemen',
      'Mata pembayaran',
      'Uraian AHSP',
      'Jenis kuantitas',
      'Kuantitas',
      'Faktor',
      'Volume',
      'Satuan',
      'Harga satuan',
      'Jumlah harga',
      'Sumber',
      'Elemen tanpa nilai',
    ],
  ]
  for (const g of st.groups) {
    const head = [partOf(g), safe(g.kat), safe(g.type), safe(g.mat), g.ids.length]
    const lines = linesOf(st, g)
    if (!lines.length) {
      const v = groupValue(g, st.byId, 'vol').v
      rows.push([...head, '', '', 'Volume', num(v, 3), '', '', 'm3', '', '', '', ''])
      continue
    }
    for (const l of lines) {
      const info = infoOf(st, l.a)
      const q = groupQty(st, g, l)
      const f = Number(l.f)
      const value = Number.isFinite(f) ? Math.round(q.v * f * 1000) / 1000 : 0
      const price = info ? Number(info.hs) || 0 : 0
      rows.push([
        ...head,
        safe(l.a),
        info ? safe(info.n) : '',
        kindLabel(l.q),
        num(q.v, 3),
        // with a decimal comma like every other number here: a point would make
        // 2.315 read as 2315 in the Indonesian spreadsheet the file is written for
        Number.isFinite(f) ? factorText(f) : '',
        num(value, 3),
        (info && info.s) || kindUnit(l.q),
        info ? Math.round(price) : '',
        info ? Math.round(value * price) : '',
        (q.src || []).map(k => SOURCES[k] || k).join('+'),
        q.missing || 0,
      ])
    }
  }
  return csvText(rows)
}

const LEVEL = { bad: 'Kritis', warn: 'Peringatan', info: 'Info' }

export function valCsv(st) {
  const rows = [['Tingkat', 'Kategori', 'Nama elemen', 'Bagian', 'Masalah', 'Saran', 'GlobalId']]
  for (const f of st.val || [])
    rows.push([
      LEVEL[f.lv] || f.lv,
      safe(f.kat),
      safe(f.name),
      safe(f.storey),
      safe(f.m),
      safe(f.s),
      safe(f.gid),
    ])
  return csvText(rows)
}

// The groups with detailed rebar; none gives null.
export function cutGroups(st) {
  return st.groups.filter(g => rebarDetail(st, g) && rebarType(g.kat))
}

const dec = v => String(v).replace('.', ',')

export function cutCsv(st) {
  const groups = cutGroups(st)
  if (!groups.length) return null
  const rows = [
    [
      'Bagian',
      'Pekerjaan',
      'Tipe',
      'Posisi',
      'Diameter (mm)',
      'Panjang potong (m)',
      'Jumlah batang',
      'Panjang total (m)',
      'Berat (kg)',
    ],
  ]
  const byD = new Map()
  for (const g of groups) {
    const r = rebarResult(st, g)
    if (!r) continue
    for (const c of r.cut) {
      const total = c.n * c.len
      rows.push([
        partOf(g),
        safe(g.kat),
        safe(g.type),
        c.pos,
        c.d,
        dec(c.len),
        c.n,
        fixed(total, 2),
        fixed(c.kg, 2),
      ])
      const d = byD.get(c.d) || { len: 0, kg: 0 }
      d.len += total
      d.kg += c.kg
      byD.set(c.d, d)
    }
  }
  rows.push([])
  rows.push(['Rekap belanja per diameter (batang 12 m, sisa potong 5%)'])
  rows.push(['Diameter (mm)', 'Panjang total (m)', 'Berat (kg)', 'Batang 12 m', 'Berat per batang (kg)'])
  for (const [d, t] of [...byD].sort((a, b) => a[0] - b[0]))
    rows.push([d, fixed(t.len, 2), fixed(t.kg, 2), buyBars(t.len), fixed(12 * wBar(d), 2)])
  return csvText(rows)
}

// 12 m bars to buy for a total length, with 5 % cutting waste.
export const buyBars = len => Math.ceil((len * 1.05) / 12 - 1e-9)
