// The workspace's actions on the finance ledger. Each works on the ledger in
// place and answers {changed, err, note}: `err` is a refusal (the ledger is
// untouched), `note` a confirmation to show; the caller saves once and draws.
// No DOM.

import {
  KAT,
  JENIS_MASUK,
  freezeWeek,
  isoDate,
  numIn,
  roundTo,
  today,
  uid,
  upahHarian,
  terminPlan,
} from './kon-core.js'

export const BAD_DATE = 'Tanggal tidak valid; isi tanggal kalender (hari, bulan, tahun).'
export const NEGATIVE = 'Angka negatif tidak diterima.'

const done = (note = '') => ({ changed: true, err: '', note })
const refuse = err => ({ changed: false, err, note: '' })
const same = () => ({ changed: false, err: '', note: '' })

const text = v => String(v ?? '')
const blank = v => text(v).trim() === ''

// Every amount of the ledger is ≥ 0. A minus sign (hyphen, minus or dash)
// before a number, also around "Rp", is a negative entry and refused.
const SIGN = /^\s*(?:rp\s*)?[-\u2212\u2013]\s*(?:rp\s*)?/i
const negative = v => numIn(v) < 0 || (SIGN.test(text(v)) && numIn(text(v).replace(SIGN, '')) > 0)
const anyNegative = (...values) => values.some(negative)

// A date field: empty takes `empty` (today unless said otherwise), anything
// that is no calendar date is refused.
function dateOf(value, empty = today()) {
  if (blank(value)) return { ok: true, tg: empty }
  const tg = isoDate(value)
  return tg ? { ok: true, tg } : { ok: false, tg: '' }
}

export function addExpense(L, f) {
  if (negative(f.jml)) return refuse(NEGATIVE)
  const jml = numIn(f.jml)
  if (!jml) return refuse('Isi jumlah pengeluaran.')
  const d = dateOf(f.tg)
  if (!d.ok) return refuse(BAD_DATE)
  L.exp.push({
    id: uid('e'),
    tg: d.tg,
    kat: KAT.includes(f.kat) ? f.kat : KAT[KAT.length - 1],
    u: text(f.u).trim(),
    row: text(f.row),
    nota: text(f.nota).trim(),
    jml,
  })
  return done()
}

export function addReceipt(L) {
  L.inc.push({ id: uid('i'), tg: today(), jenis: 'Termin', u: '', jml: 0, rencana: true })
  return done()
}

export function fillPlan(L, D) {
  const plan = terminPlan(D)
  if (!plan.length) return refuse('Pengaturan termin kosong. Isi di modul Termin & arus kas.')
  const have = new Set(L.inc.map(i => text(i.u)))
  let added = 0
  for (const p of plan) {
    if (have.has(p.u)) continue
    L.inc.push({ id: uid('i'), tg: '', jenis: p.jenis, u: p.u, jml: p.jml, rencana: true })
    have.add(p.u)
    added++
  }
  if (!added) return { changed: false, err: '', note: 'Rencana termin sudah ada.' }
  return done(added + ' rencana penerimaan ditambahkan. Isi tanggal dan centang saat diterima.')
}

// need: the chosen labour need, or null for "Lainnya".
export function addWorker(L, need) {
  const upah = need ? upahHarian(need) : 0
  L.tk.push({
    id: uid('t'),
    n: '',
    peran: need ? need.n : '',
    upah,
    lem: need ? roundTo((upah / 7) * 1.5) : 0,
  })
  return done()
}

const weekOf = (L, ws) => (L.abs[ws] ||= { d: {}, lj: {} })
const isPaid = (L, ws) => !!L.abs[ws]?.paid

// The week's payroll is frozen into its record with the payment.
export function payWeek(L, ws, date) {
  const d = dateOf(date)
  if (!d.ok) return refuse(BAD_DATE)
  const week = weekOf(L, ws)
  week.beku = freezeWeek(L, ws)
  week.paid = d.tg
  return done('Upah minggu ini dicatat sebagai pengeluaran.')
}

export function cancelPay(L, ws) {
  const week = L.abs[ws]
  if (!week?.paid) return same()
  delete week.paid
  delete week.beku
  return done()
}

export function setDay(L, ws, worker, day, value) {
  if (isPaid(L, ws) || !(day >= 0 && day < 7)) return same()
  const v = Number(value) === 1 ? 1 : Number(value) === 0.5 ? 0.5 : 0
  const week = weekOf(L, ws)
  const row = Array.isArray(week.d[worker]) ? week.d[worker].slice(0, 7) : []
  while (row.length < 7) row.push(0)
  row[day] = v
  week.d[worker] = row
  return done()
}

export function setOvertime(L, ws, worker, value) {
  if (isPaid(L, ws)) return same()
  if (negative(value)) return refuse(NEGATIVE)
  const week = weekOf(L, ws)
  week.lj ||= {}
  week.lj[worker] = numIn(value)
  return done()
}

// line: the chosen stock line.
export function addOrder(L, f, line) {
  if (anyNegative(f.qty, f.harga)) return refuse(NEGATIVE)
  const qty = numIn(f.qty)
  if (!line || !qty) return refuse('Pilih material dan isi jumlah.')
  const d = dateOf(f.tg)
  if (!d.ok) return refuse(BAD_DATE)
  L.po.push({
    id: uid('p'),
    tg: d.tg,
    mat: line.key,
    n: line.n,
    s: line.s,
    qty,
    harga: blank(f.harga) ? Number(line.h) || 0 : numIn(f.harga),
    sup: text(f.sup).trim(),
    terima: f.diterima ? d.tg : '',
  })
  return done()
}

export function addUse(L, f, line) {
  if (negative(f.qty)) return refuse(NEGATIVE)
  const qty = numIn(f.qty)
  if (!line || !qty) return refuse('Pilih material dan isi jumlah.')
  const d = dateOf(f.tg)
  if (!d.ok) return refuse(BAD_DATE)
  L.pakai.push({ id: uid('u'), tg: d.tg, mat: line.key, n: line.n, s: line.s, qty, row: text(f.row) })
  return done()
}

export function receiveOrder(L, id, received) {
  const p = L.po.find(x => x.id === id)
  if (!p) return same()
  p.terima = received ? today() : ''
  return done()
}

// need: the chosen equipment need, or null for "Lainnya…".
export function addEquipment(L, f, need) {
  if (anyNegative(f.pakai, f.biaya, f.bbm)) return refuse(NEGATIVE)
  const pakai = numIn(f.pakai)
  if (!pakai) return refuse('Isi pemakaian alat (jam atau hari).')
  if (!need && blank(f.nama)) return refuse('Isi nama alat lain.')
  const d = dateOf(f.tg)
  if (!d.ok) return refuse(BAD_DATE)
  L.alat.push({
    id: uid('a'),
    tg: d.tg,
    n: need ? need.n : text(f.nama).trim(),
    s: need ? need.s : text(f.sat).trim() || 'jam',
    pakai,
    biaya: blank(f.biaya) ? (need ? Math.round(pakai * (Number(need.h) || 0)) : 0) : numIn(f.biaya),
    bbm: numIn(f.bbm),
    row: text(f.row),
  })
  return done()
}

export const LISTS = ['exp', 'inc', 'tk', 'po', 'pakai', 'alat']

export function removeEntry(L, list, id) {
  if (!LISTS.includes(list)) return same()
  const i = L[list].findIndex(x => x.id === id)
  if (i < 0) return same()
  L[list].splice(i, 1)
  return done()
}

const AMOUNTS = { exp: ['jml'], inc: ['jml'], tk: ['upah', 'lem'] }
const TEXTS = { exp: ['u', 'nota', 'row'], inc: ['u'], tk: ['n', 'peran'] }

// One field of an expense, receipt or worker, edited in place.
export function editField(L, list, id, field, value) {
  const rec = (L[list] || []).find(x => x.id === id)
  if (!rec || !(list in AMOUNTS)) return same()
  if (AMOUNTS[list].includes(field)) {
    if (negative(value)) return refuse(NEGATIVE)
    rec[field] = numIn(value)
  } else if (TEXTS[list].includes(field)) rec[field] = text(value)
  else if (field === 'kat' && list === 'exp') rec.kat = KAT.includes(value) ? value : rec.kat
  else if (field === 'jenis' && list === 'inc') rec.jenis = JENIS_MASUK.includes(value) ? value : rec.jenis
  else if (field === 'tg' && list === 'exp') {
    const tg = isoDate(value)
    if (!tg) return refuse(BAD_DATE)
    rec.tg = tg
  } else if (field === 'tg' && list === 'inc') {
    const d = dateOf(value, '')
    if (!d.ok) return refuse(BAD_DATE)
    rec.tg = d.tg
  } else if (field === 'ok' && list === 'inc') {
    rec.rencana = !value
    if (value && !rec.tg) rec.tg = today()
  } else return same()
  return done()
}

export function setOpening(L, value) {
  if (negative(value)) return refuse(NEGATIVE)
  L.set.saldo = numIn(value)
  return done()
}

export function setFuel(L, value) {
  if (negative(value)) return refuse(NEGATIVE)
  L.set.bbm = numIn(value)
  return done()
}
