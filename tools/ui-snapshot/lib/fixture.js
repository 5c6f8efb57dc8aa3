// The stored documents of the frame modules in the snapshot project: every
// text a user types is X, every figure and date fixed. `rows` are the ids of
// the project's bill rows, which the ledger and the lots refer to.

// Markup, an entity, both quotes: any text that reaches a view unescaped, or
// escaped twice, shows.
export const X = `<i>&"x'</i>`

// The pinned clock's week starts on this Monday.
const WEEK = '2026-03-02'
const LAST_WEEK = '2026-02-23'

export function konDoc(rows) {
  const row = rows[0] || ''
  return {
    v: 1,
    set: { saldo: 50000000, bbm: 6800 },
    exp: [
      { id: 'e1', tg: '2026-02-25', kat: 'Material', u: X, row, nota: X, jml: 1250000 },
      { id: 'e2', tg: '2026-03-03', kat: 'Lain-lain', u: X, row: '', nota: '', jml: 300000 },
    ],
    inc: [
      { id: 'i1', tg: '2026-02-20', jenis: 'Uang muka', u: X, jml: 20000000, rencana: false },
      { id: 'i2', tg: '', jenis: 'Termin', u: X, jml: 30000000, rencana: true },
    ],
    tk: [
      { id: 't1', n: X, peran: X, upah: 150000, lem: 32000 },
      { id: 't2', n: X, peran: 'Pekerja', upah: 120000, lem: 25000 },
    ],
    abs: {
      [LAST_WEEK]: { d: { t1: [1, 1, 1, 1, 1, 0.5, 0], t2: [1, 1, 0, 0, 0, 0, 0] }, lj: { t1: 2 } },
      [WEEK]: { d: { t1: [1, 1, 1, 0, 0, 0, 0], t2: [1, 0.5, 0, 0, 0, 0, 0] }, lj: { t2: 1.5 } },
    },
    po: [
      {
        id: 'p1',
        tg: '2026-02-26',
        mat: 'snap-x',
        n: X,
        s: X,
        qty: 10,
        harga: 50000,
        sup: X,
        terima: '2026-02-27',
      },
      { id: 'p2', tg: '2026-03-03', mat: 'snap-x', n: X, s: X, qty: 4, harga: 0, sup: '', terima: '' },
    ],
    pakai: [{ id: 'u1', tg: '2026-03-03', mat: 'snap-x', n: X, s: X, qty: 6, row }],
    alat: [{ id: 'a1', tg: '2026-03-03', n: X, s: X, pakai: 8, biaya: 1200000, bbm: 40, row }],
  }
}

export const kalDoc = () => ({
  fh: 50,
  qry: {
    a: 0,
    b: 1000,
    L: [
      { n: X, mat: X, s: 400, off: 12.5 },
      { n: 'Quarry 2', mat: X, s: 900, off: 3 },
    ],
  },
  tl: { a: 0, b: 1000, r: {} },
})

export const nilDoc = rows => ({
  jl: [
    { a: 0, b: 100, iri: 3.2 },
    { a: 100, b: 250, iri: 5.4, w: 7 },
    { a: 250, b: 400, iri: 9.1 },
    { a: 400, b: 500, iri: 13 },
  ],
  iriB: [4, 8, 12],
  bj: 2.32,
  lebar: 6,
  lot: [
    { nm: X, jenis: 'acwc', tr: 40, ta: 37, kp: 97, kl: 0, v: 120, h: 150000, rab: '' },
    { nm: X, jenis: 'beton', tr: 250, ta: 244, kp: '', kl: 0.2, v: 80, h: 1200000, rab: rows[1] || '' },
    { nm: 'Lot 3', jenis: 'lfa', tr: 15, ta: 12.5, kp: 99, kl: 0, v: 300, h: 450000, rab: '' },
  ],
})

// A short survey of five stations; its comment lines are the surveyor's notes.
function surveyText() {
  const lines = [`# ${X}`, '# STA;offset;elevasi tanah asli;elevasi rencana']
  for (let i = 0; i < 5; i++) {
    const sta = i * 25
    const g = 100 + [0.8, 1.6, -0.4, -1.2, 0.5][i]
    for (const x of [-6, -3, 0, 3, 6]) {
      const ground = (g + x * 0.05).toFixed(3)
      const design = Math.abs(x) <= 4.5 ? (100.4 - Math.abs(x) * 0.02).toFixed(3) : ''
      lines.push(`0+${String(sta).padStart(3, '0')};${x.toFixed(2)};${ground};${design}`)
    }
  }
  return lines.join('\n')
}

export const ukurDoc = () => ({ txt: surveyText(), f: 1.2, gal: '3.1.(1)', tim: '3.2.(1)', bag: X })

export const hrgDoc = () => ({ doc: X, tg: '2026-01-05' })

// The document centre keeps its extras under "x": one register entry typed by hand.
export const docsExtras = () => ({
  mc: {},
  spk: { g: [] },
  op: {},
  esk: {},
  reg: [{ no: X, t: X, kode: 'LAIN', tg: '2026-03-02', rev: '0', st: 'Diterbitkan', ke: X, sel: true }],
})

// A price list as pasted into the price module: two of the project's basic
// items by name, and one line that matches nothing.
export function priceList(items) {
  const lines = ['Kode;Uraian;Spesifikasi;Satuan;Harga']
  items.forEach((h, i) => lines.push(`SHS-${i + 1};${h.n};${X};${h.s};${125000 + 1000 * i}`))
  lines.push(`SHS-9;${X};${X};${X};77.000`)
  return lines.join('\n')
}
