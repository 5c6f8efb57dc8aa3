// A 500-row bill and a ledger of about 5,000 entries (expenses, receipts,
// orders, uses, equipment) with 20 workers over 40 weeks, 30 of them paid:
// the finance benchmarks' common load. Seeded, so every run is the same.

import { KAT, addDays, emptyK } from '../../ui/kon/kon-core.js'
import { payWeek, setDay } from '../../ui/kon/kon-edit.js'

let seed = 42
const rnd = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648
const pick = list => list[Math.floor(rnd() * list.length)]

export function bill(n) {
  const names = [
    'Semen',
    'Pasir',
    'Batu pecah',
    'Besi beton',
    'Aspal',
    'Pekerja',
    'Tukang',
    'Excavator',
    'Dump truck',
  ]
  const rows = Array.from({ length: n }, (_, i) => ({
    id: 'r' + i,
    no: String(i + 1),
    u: 'Pekerjaan nomor ' + i,
    v: rnd() * 1000,
    j: rnd() * 1e8,
    up: rnd() * 5e4,
    bh: rnd() * 2e5,
    al: rnd() * 8e4,
    mon: [Math.floor(rnd() * 100)],
    comp: Array.from({ length: 5 }, (_, k) => {
      const name = pick(names)
      return { k: 'K' + k, n: name, t: k < 2 ? 'A' : k < 4 ? 'B' : 'C', q: rnd(), s: 'm3', h: rnd() * 1e5 }
    }),
  }))
  return {
    rows,
    sub: 5e10,
    ppnV: 5.5e9,
    total: 5.55e10,
    ter: { um: 20, ret: 5, tl: '25, 50, 75, 100' },
    set: {},
  }
}

export function ledger(D) {
  const L = emptyK()
  L.set.saldo = 5e8
  L.set.bbm = 6800
  const date = () => addDays('2026-01-05', Math.floor(rnd() * 300))
  for (let i = 0; i < 3000; i++)
    L.exp.push({
      id: 'e' + i,
      tg: date(),
      kat: pick(KAT),
      u: 'Biaya ' + i,
      row: pick(['', ...D.rows.slice(0, 50).map(r => r.id)]),
      nota: 'N' + i,
      jml: Math.round(rnd() * 1e7),
    })
  for (let i = 0; i < 400; i++)
    L.inc.push({
      id: 'i' + i,
      tg: date(),
      jenis: 'Termin',
      u: 'T' + i,
      jml: Math.round(rnd() * 5e8),
      rencana: rnd() < 0.2,
    })
  for (let i = 0; i < 600; i++)
    L.po.push({
      id: 'p' + i,
      tg: date(),
      mat: 'B:semen|m3',
      n: 'Semen',
      s: 'm3',
      qty: rnd() * 50,
      harga: 90000,
      sup: 'TB',
      terima: rnd() < 0.8 ? date() : '',
    })
  for (let i = 0; i < 300; i++)
    L.pakai.push({
      id: 'u' + i,
      tg: date(),
      mat: 'B:pasir|m3',
      n: 'Pasir',
      s: 'm3',
      qty: rnd() * 10,
      row: '',
    })
  for (let i = 0; i < 680; i++)
    L.alat.push({
      id: 'a' + i,
      tg: date(),
      n: 'Excavator',
      s: 'jam',
      pakai: rnd() * 8,
      biaya: Math.round(rnd() * 5e6),
      bbm: rnd() * 40,
      row: '',
    })
  for (let i = 0; i < 20; i++)
    L.tk.push({ id: 't' + i, n: 'Pekerja ' + i, peran: 'Tukang', upah: 150000, lem: 30000 })
  for (let w = 0; w < 40; w++) {
    const ws = addDays('2026-01-05', w * 7)
    for (const t of L.tk) for (let d = 0; d < 6; d++) setDay(L, ws, t.id, d, 1)
    if (w < 30) payWeek(L, ws, addDays(ws, 5))
  }
  return L
}
