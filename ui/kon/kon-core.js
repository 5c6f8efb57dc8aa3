// The contractor's finance ledger (`FinanceLedger`, stored under "kon"/"d")
// and every computation over it and the estimate's `DocData`. No DOM: each
// function takes what it reads and returns a fresh result.
//
// Dates are calendar dates "YYYY-MM-DD" throughout; arithmetic runs on UTC
// midnights so a daylight-saving change never shortens a week.

import { dmy } from '../shared/format.js'

// Dates as the page shows them, "dd/mm/yyyy": one writer for every module.
export { dmy }

export const KAT = ['Material', 'Upah', 'Alat', 'Subkon', 'Lain-lain']
export const JENIS_MASUK = ['Uang muka', 'Termin', 'Retensi', 'Lain-lain']
export const HARI_KERJA = ['Sen', 'Sel', 'Rab', 'Kam', 'Jum', 'Sab', 'Min']

const LISTS = ['exp', 'inc', 'tk', 'po', 'pakai', 'alat']
const isRecord = v => v != null && typeof v === 'object' && !Array.isArray(v)
const n0 = v => {
  const x = Number(v)
  return Number.isFinite(x) ? x : 0
}

export function emptyK() {
  return { v: 1, set: { saldo: 0, bbm: 0 }, exp: [], inc: [], tk: [], abs: {}, po: [], pakai: [], alat: [] }
}

export function normK(stored) {
  const base = emptyK()
  if (!isRecord(stored)) return base
  const out = { ...base, ...stored, v: 1 }
  out.set = { ...base.set, ...(isRecord(stored.set) ? stored.set : {}) }
  for (const key of LISTS) out[key] = Array.isArray(stored[key]) ? stored[key].filter(isRecord) : []
  out.abs = isRecord(stored.abs) ? stored.abs : {}
  return out
}

let counter = 0
export function uid(prefix) {
  counter++
  const rand = Math.floor(Math.random() * 36 ** 3).toString(36)
  return prefix + Date.now().toString(36) + counter.toString(36) + rand
}

// --- Dates ------------------------------------------------------------------

const ISO = /^(\d{4})-(\d{2})-(\d{2})$/

// The text as a calendar date "YYYY-MM-DD", or null when it is none.
export function isoDate(text) {
  const m = ISO.exec(String(text ?? '').trim())
  if (!m) return null
  const [y, mo, d] = [+m[1], +m[2], +m[3]]
  const t = new Date(Date.UTC(y, mo - 1, d))
  if (t.getUTCFullYear() !== y || t.getUTCMonth() !== mo - 1 || t.getUTCDate() !== d) return null
  return m[0]
}

const utc = iso => {
  const m = ISO.exec(iso)
  return Date.UTC(+m[1], +m[2] - 1, +m[3])
}
const ymdUTC = ms => new Date(ms).toISOString().slice(0, 10)

export function today(now = new Date()) {
  return (
    now.getFullYear() +
    '-' +
    String(now.getMonth() + 1).padStart(2, '0') +
    '-' +
    String(now.getDate()).padStart(2, '0')
  )
}

export function addDays(date, n) {
  const iso = isoDate(date) ?? today()
  return ymdUTC(utc(iso) + Math.round(n0(n)) * 86400000)
}

export function weekStart(date) {
  const iso = isoDate(date) ?? today()
  const dow = (new Date(utc(iso)).getUTCDay() + 6) % 7 // Monday 0
  return addDays(iso, -dow)
}

// Day of the month of a date, for the attendance headings.
export const dayOfMonth = iso => Number(String(iso).slice(8, 10))

// --- Numbers ----------------------------------------------------------------

const GROUPED = /^-?\d{1,3}(\.\d{3})+(,\d+)?$/
const PLAIN = /^[-+]?(\d+\.?\d*|\.\d+)$/

export function numIn(text) {
  const s = String(text ?? '')
    .trim()
    .replace(/^rp\s*/i, '')
  if (s === '') return 0
  let t
  if (GROUPED.test(s)) t = s.replace(/\./g, '').replace(',', '.')
  else t = s.replace(/\s+/g, '').replace(',', '.')
  if (!PLAIN.test(t)) return 0
  const v = Number(t)
  return Number.isFinite(v) ? v || 0 : 0
}

// Rounding half upward, safe from float error near the halves.
export const roundTo = (x, d = 0) => {
  const f = 10 ** d
  const y = x * f
  return Math.round(y + Math.abs(y) * 4 * Number.EPSILON) / f
}

// One formatter per precision: building one per call costs more than the
// whole ledger's arithmetic.
const FORMATS = new Map()
export function idNum(x, d) {
  let f = FORMATS.get(d)
  if (!f) FORMATS.set(d, (f = new Intl.NumberFormat('id-ID', { maximumFractionDigits: d })))
  return f.format(x)
}

export const fmtQ = x => idNum(roundTo(n0(x), 3), 3)

// --- The bill -----------------------------------------------------------------

export function lastPct(row) {
  const mon = row?.mon
  return Array.isArray(mon) && mon.length ? n0(mon[mon.length - 1]) : 0
}

export function upahHarian(need) {
  const h = n0(need?.h)
  return roundTo(/jam/i.test(String(need?.s ?? '')) ? h * 7 : h)
}

const normName = s =>
  String(s ?? '')
    .toLowerCase()
    .replace(/\s+/g, ' ')
    .trim()

export function needKey(t, name, unit) {
  return t + ':' + normName(name) + '|' + String(unit ?? '').toLowerCase()
}

export function resources(D) {
  const byKey = new Map()
  for (const row of D?.rows || []) {
    const v = n0(row.v)
    const pct = lastPct(row)
    for (const c of row.comp || []) {
      const key = needKey(c.t, c.n || c.k, c.s)
      let need = byKey.get(key)
      if (!need) {
        need = { key, t: c.t, k: c.k, n: c.n || c.k, s: c.s || '', h: n0(c.h), q: 0, qNow: 0 }
        byKey.set(key, need)
      } else if (!need.h) need.h = n0(c.h)
      const q = n0(c.q) * v
      need.q += q
      need.qNow += (q * pct) / 100
    }
  }
  return [...byKey.values()].sort((a, b) => b.q * b.h - a.q * a.h)
}

export function budget(D) {
  const B = { rows: [], cost: 0, up: 0, bh: 0, al: 0, nilai: 0 }
  for (const r of D?.rows || []) {
    const v = n0(r.v)
    const row = {
      id: r.id,
      no: r.no,
      u: r.u,
      g: r.g,
      s: r.s,
      v,
      j: n0(r.j),
      up: n0(r.up) * v,
      bh: n0(r.bh) * v,
      al: n0(r.al) * v,
      cost: 0,
      pct: lastPct(r),
    }
    row.cost = row.up + row.bh + row.al
    B.rows.push(row)
    B.cost += row.cost
    B.up += row.up
    B.bh += row.bh
    B.al += row.al
    B.nilai += row.j
  }
  return B
}

// --- Wages ------------------------------------------------------------------

// The figures of one worker's week.
function workerWeek(t, week) {
  const days = Array.isArray(week?.d?.[t.id]) ? week.d[t.id] : []
  const d = []
  let h = 0
  for (let i = 0; i < 7; i++) {
    d.push(n0(days[i]))
    h += d[i]
  }
  const lj = n0(week?.lj?.[t.id])
  return { t, d, h, lj, jml: h * n0(t.upah) + lj * n0(t.lem) }
}

function livePayroll(ledger, week, paid) {
  const out = { rows: [], total: 0, hari: 0, orang: 0, paid }
  for (const t of ledger.tk || []) {
    const r = workerWeek(t, week)
    out.rows.push(r)
    out.total += r.jml
    out.hari += r.h
    if (r.h > 0 || r.lj > 0) out.orang++
  }
  return out
}

// A paid week keeps the figures it was paid with: later wage changes or a
// worker removed from the list never change money already handed out.
export function payroll(ledger, ws) {
  const week = ledger?.abs?.[ws]
  const paid = (week && week.paid) || ''
  const frozen = paid && isRecord(week.beku) ? week.beku : null
  if (!frozen) return livePayroll(ledger, week, paid)
  const rows = (Array.isArray(frozen.rows) ? frozen.rows : []).map(r => ({
    t: { id: r.id, n: r.n ?? '', peran: r.peran ?? '', upah: n0(r.upah), lem: n0(r.lem) },
    d: Array.isArray(r.d) ? r.d.map(n0) : [0, 0, 0, 0, 0, 0, 0],
    h: n0(r.h),
    lj: n0(r.lj),
    jml: n0(r.jml),
  }))
  return { rows, total: n0(frozen.total), hari: n0(frozen.hari), orang: n0(frozen.orang), paid }
}

// The week's figures as stored with its payment.
export function freezeWeek(ledger, ws) {
  const p = livePayroll(ledger, ledger?.abs?.[ws], '')
  return {
    total: p.total,
    hari: p.hari,
    orang: p.orang,
    rows: p.rows.map(r => ({
      id: r.t.id,
      n: r.t.n ?? '',
      peran: r.t.peran ?? '',
      upah: n0(r.t.upah),
      lem: n0(r.t.lem),
      d: r.d,
      h: r.h,
      lj: r.lj,
      jml: r.jml,
    })),
  }
}

export const weeksOf = ledger => Object.keys(ledger?.abs || {}).sort()

// --- Expenses ---------------------------------------------------------------

const qtyText = (q, s) => [fmtQ(q), s].filter(x => String(x ?? '').trim() !== '').join(' ')

export function expenses(ledger) {
  const out = []
  for (const e of ledger.exp || [])
    out.push({
      id: e.id,
      tg: e.tg || '',
      kat: e.kat || '',
      u: String(e.u ?? '').trim(),
      row: e.row || '',
      nota: e.nota || '',
      jml: n0(e.jml),
      src: 'manual',
      ref: e.id,
    })
  for (const p of ledger.po || []) {
    if (!p.terima) continue
    const sup = String(p.sup ?? '').trim()
    out.push({
      id: 'po:' + p.id,
      tg: p.terima,
      kat: 'Material',
      u: ([p.n, qtyText(p.qty, p.s)].filter(Boolean).join(' ') + (sup ? ' – ' + sup : '')).trim(),
      row: '',
      nota: '',
      jml: n0(p.qty) * n0(p.harga),
      src: 'po',
      ref: p.id,
    })
  }
  for (const ws of weeksOf(ledger)) {
    const week = ledger.abs[ws]
    if (!week?.paid) continue
    const p = payroll(ledger, ws)
    if (!(p.total > 0)) continue
    out.push({
      id: 'upah:' + ws,
      tg: week.paid,
      kat: 'Upah',
      u: `Upah minggu ${dmy(ws)} (${p.orang} orang, ${fmtQ(p.hari)} HOK)`,
      row: '',
      nota: '',
      jml: p.total,
      src: 'upah',
      ref: ws,
    })
  }
  const bbm = n0(ledger.set?.bbm)
  for (const a of ledger.alat || []) {
    const l = n0(a.bbm)
    out.push({
      id: 'alat:' + a.id,
      tg: a.tg || '',
      kat: 'Alat',
      u: (
        [a.n, qtyText(a.pakai, a.s)].filter(Boolean).join(' ') + (l ? ', BBM ' + fmtQ(l) + ' L' : '')
      ).trim(),
      row: a.row || '',
      nota: '',
      jml: n0(a.biaya) + l * bbm,
      src: 'alat',
      ref: a.id,
    })
  }
  // Stable: equal dates keep the order above.
  return out
    .map((e, i) => [e, i])
    .sort((a, b) => (a[0].tg < b[0].tg ? -1 : a[0].tg > b[0].tg ? 1 : a[1] - b[1]))
    .map(p => p[0])
}

// --- Stock ------------------------------------------------------------------

export function stock(ledger, D) {
  const lines = []
  const byKey = new Map()
  for (const r of resources(D)) {
    if (r.t !== 'B') continue
    const line = { ...r, pesan: 0, terima: 0, pakai: 0, stok: 0, kurang: 0, luar: false }
    lines.push(line)
    byKey.set(r.key, line)
  }
  const lineFor = rec => {
    let line = byKey.get(rec.mat)
    if (!line) {
      line = {
        key: rec.mat,
        t: 'B',
        k: '',
        n: rec.n || '',
        s: rec.s || '',
        h: 0,
        q: 0,
        qNow: 0,
        pesan: 0,
        terima: 0,
        pakai: 0,
        stok: 0,
        kurang: 0,
        luar: true,
      }
      lines.push(line)
      byKey.set(rec.mat, line)
    }
    return line
  }
  for (const p of ledger.po || []) {
    const line = lineFor(p)
    line.pesan += n0(p.qty)
    if (p.terima) line.terima += n0(p.qty)
  }
  for (const u of ledger.pakai || []) lineFor(u).pakai += n0(u.qty)
  for (const line of lines) {
    line.stok = line.terima - line.pakai
    line.kurang = Math.max(0, line.q - line.pesan)
  }
  return lines
}

// --- Cash -------------------------------------------------------------------

export function cashflow(ledger, E = expenses(ledger)) {
  const rows = []
  for (const i of ledger.inc || []) {
    if (i.rencana) continue
    const jenis = String(i.jenis ?? '').trim()
    const u = String(i.u ?? '').trim()
    rows.push({
      tg: i.tg || '',
      u: (jenis || 'Penerimaan') + (u ? ' – ' + u : ''),
      masuk: n0(i.jml),
      keluar: 0,
      kat: jenis || 'Lain-lain',
    })
  }
  for (const e of E) rows.push({ tg: e.tg, u: e.u, masuk: 0, keluar: e.jml, kat: e.kat })
  const order = rows
    .map((r, i) => [r, i])
    .sort((a, b) => {
      if (a[0].tg !== b[0].tg) return a[0].tg < b[0].tg ? -1 : 1
      if (a[0].masuk !== b[0].masuk) return b[0].masuk - a[0].masuk
      return a[1] - b[1]
    })
    .map(p => p[0])
  const open = n0(ledger.set?.saldo)
  let saldo = open
  let min = open
  let masuk = 0
  let keluar = 0
  for (const r of order) {
    saldo += r.masuk - r.keluar
    r.saldo = saldo
    if (saldo < min) min = saldo
    masuk += r.masuk
    keluar += r.keluar
  }
  return { rows: order, saldo, min, masuk, keluar }
}

export function terminPlan(D) {
  const T = D?.ter || {}
  const total = n0(D?.total)
  const um = n0(T.um) / 100
  const ret = n0(T.ret) / 100
  const steps = String(T.tl ?? '')
    .split(/[,;\s]+/)
    .filter(Boolean)
    .map(Number)
    .filter(p => Number.isFinite(p) && p > 0 && p <= 100)
    .sort((a, b) => a - b)
  const plan = []
  if (um > 0)
    plan.push({ jenis: 'Uang muka', u: String(T.um).trim() + '% nilai kontrak', jml: Math.round(total * um) })
  let prev = 0
  steps.forEach((p, i) => {
    plan.push({
      jenis: 'Termin',
      u: `Termin ${i + 1} (progres ${p}%)`,
      jml: Math.round(((total * (p - prev)) / 100) * (1 - um - ret)),
      ambang: p,
    })
    prev = p
  })
  if (ret > 0)
    plan.push({
      jenis: 'Retensi',
      u: `Pengembalian retensi ${String(T.ret).trim()}% (setelah masa pemeliharaan)`,
      jml: Math.round(total * ret),
    })
  return plan
}

export function summary(ledger, D) {
  const B = budget(D)
  const E = expenses(ledger)
  const C = cashflow(ledger, E)
  const byKat = Object.fromEntries(KAT.map(k => [k, 0]))
  const perRow = {}
  let aktual = 0
  for (const e of E) {
    aktual += e.jml
    if (Object.hasOwn(byKat, e.kat)) byKat[e.kat] += e.jml
    if (e.row) perRow[e.row] = (perRow[e.row] || 0) + e.jml
  }
  const katBudget = { Material: B.bh, Upah: B.up, Alat: B.al, Subkon: 0, 'Lain-lain': 0 }
  const pendapatan = n0(D?.sub) || B.nilai
  let weighted = 0
  let rencanaTerpasang = 0
  let sisa = 0
  for (const r of B.rows) {
    weighted += r.j * r.pct
    rencanaTerpasang += (r.cost * r.pct) / 100
    sisa += r.cost * (1 - r.pct / 100)
  }
  const prog = B.nilai ? weighted / B.nilai : 0
  const eac = aktual + sisa
  let diterima = 0
  for (const i of ledger.inc || []) if (!i.rencana) diterima += n0(i.jml)
  return {
    B,
    E,
    C,
    aktual,
    byKat,
    katBudget,
    pendapatan,
    prog,
    terpasang: (pendapatan * prog) / 100,
    rencanaTerpasang,
    sisa,
    eac,
    cpi: aktual > 0 ? rencanaTerpasang / aktual : null,
    labaRencana: pendapatan - B.cost,
    labaProyeksi: pendapatan - eac,
    diterima,
    perRow,
    ppn: n0(D?.ppnV),
    total: n0(D?.total),
    saldo: C.saldo,
    saldoMin: C.min,
  }
}
