// The basic price of a quarry or borrow-area material at the work site: price at the
// source + loading (excavator or wheel loader) + hauling (dump truck) + other costs, with
// the machines' hourly hire taken from the project's own basic prices.

import { S, hsdOf, buildHM } from '../core/state.js'
import { num, numID, rp, fq } from '../../shared/format.js'
import { typ } from '../core/calc.js'
import { rnd } from '../price/auto.js'
import { JD, jkOf } from '../plan/settings.js'
import { ownOf, ownSet } from '../core/own.js'

export const HLD = {
  L: 20,
  ex: 1,
  V1: 0.9,
  Fb: 1,
  Fa1: 0.83,
  T1: 0.35,
  T2: 0.17,
  Fk: 1.15,
  T3m: 15,
  V2: 6,
  Fa2: 0.83,
  v1: 20,
  v2: 30,
  T4: 0.5,
  r3: 0,
}

// The keys an application stores, in this order.
export const HLOK_KEYS = [
  'q',
  'L',
  'ex',
  'ek',
  'V1',
  'Fb',
  'Fa1',
  'T1',
  'T2',
  'Fk',
  'T3m',
  'dk',
  'V2',
  'Fa2',
  'v1',
  'v2',
  'T4',
  'r3',
]

const lower = x => String(x ?? '').toLowerCase()
const priced = r => num(r.h) > 0
const byName = (a, b) => String(a.n).localeCompare(String(b.n), 'id')

export const loaders = (hsd = S.hsd) =>
  (hsd || []).filter(r => typ(r.k) === 'C' && /exca|loader/.test(lower(r.n)) && priced(r))
export const trucks = (hsd = S.hsd) =>
  (hsd || []).filter(r => typ(r.k) === 'C' && /dump ?truck/.test(lower(r.n)))

// Materials that come by volume or weight.
export const siteMaterials = (hsd = S.hsd) =>
  (hsd || []).filter(r => typ(r.k) === 'B' && ['m3', 'ton'].includes(lower(r.s).trim()))

// Hours per working day of the schedule.
export const dayHours = () => jkOf(JD(S.set?.jd)) || 7

// Hourly hire: a daily price counts over the day's working hours; unpriced, 0.
export function hourly(code, jk = dayHours()) {
  const r = code ? hsdOf(code) : null
  const h = num(r?.h)
  if (!(h > 0)) return 0
  return lower(r.s).includes('hari') ? h / (jk || 7) : h
}

const firstCode = (list, code) => (list.find(r => r.k === code) || list[0])?.k || ''

// The defaults of a material's working values: its price as the source price, the priced
// loader E15 or the first priced excavator/loader, the priced truck E35 or the first one.
export function hlokDefaults(code) {
  const L = loaders()
  const T = trucks().filter(priced)
  return {
    q: num(hsdOf(code)?.h),
    ek: firstCode(L, 'E15'),
    dk: firstCode(T, 'E35'),
  }
}

export const hlokWork = code => ({ ...hlokDefaults(code), ...HLD, ...((S.set?.hlok || {})[code] || {}) })

const n0 = x => num(x)

export function hlokCalc(rec) {
  const p = { ...HLD, ...(rec || {}) }
  const v = k => n0(p[k])
  const machine = v('ex') === 1 || p.ex === true
  const Fk = v('Fk') || 1
  const Ts1 = v('T1') + v('T2')
  const Q1raw = machine ? (v('V1') * v('Fb') * v('Fa1') * 60) / (Ts1 * Fk) : 0
  const Q1 = Number.isFinite(Q1raw) && Q1raw > 0 ? Q1raw : 0
  const he = machine && p.ek ? hourly(p.ek) : 0
  const Rp1 = Q1 > 0 ? he / Q1 : 0
  const t1 = v('v1') > 0 ? (v('L') / v('v1')) * 60 : 0
  const t2 = v('v2') > 0 ? (v('L') / v('v2')) * 60 : 0
  const t3 = machine && Q1 > 0 ? (v('V2') / Q1) * 60 : v('T3m')
  const Ts2 = t1 + t2 + t3 + v('T4')
  const Q2 = Ts2 > 0 ? (v('V2') * v('Fa2') * 60) / Ts2 : 0
  const hd = p.dk ? hourly(p.dk) : 0
  const Rp2 = Q2 > 0 ? hd / Q2 : 0
  const Rp3 = v('r3')
  const q = v('q')
  const tot = q + Rp1 + Rp2 + Rp3
  const ok = q > 0 && (!machine || Rp1 > 0) && Rp2 > 0
  return { p, machine, Ts1, Q1, he, Rp1, t1, t2, t3, Ts2, Q2, hd, Rp2, Rp3, tot, ok }
}

// A number typed into the dialog, or null when it does not read as one.
export const readSite = text => {
  const t = String(text ?? '')
    .trim()
    .replace(/^rp\.?\s*/i, '')
  return /^-?\d[\d.,]*$/.test(t) ? numID(t) : null
}

// Writes rnd(price at site) into the material; {err}, or {msg} once written (the caller saves).
export function hlokApply(code, work) {
  const row = (S.hsd || []).find(r => r.k === code)
  if (!row) return { err: 'Bahan ' + code + ' tidak ada di Harga dasar.' }
  const r = hlokCalc(work)
  if (!r.ok) return { err: 'Perhitungan belum lengkap. Periksa harga di sumber dan harga sewa alat.' }
  const rec = {}
  for (const k of HLOK_KEYS) if (work[k] !== undefined) rec[k] = work[k]
  rec.t = Date.now()
  if (!S.set.hlok || typeof S.set.hlok !== 'object') S.set.hlok = {}
  ownSet(S.set.hlok, code, rec)
  const price = rnd(r.tot)
  row.h = price
  delete row.a
  if (!S.set.src) S.set.src = {}
  S.set.src[code] =
    'HSD di lokasi = harga sumber ' +
    rp(rec.q) +
    ' + muat & angkut ' +
    fq(rec.L) +
    ' km (lihat Analisa harga bahan di lokasi)'
  buildHM()
  return {
    msg:
      'Harga ' +
      row.n +
      ' di lokasi: ' +
      rp(price) +
      ' per ' +
      (row.s || '') +
      '. Semua AHSP yang memakai bahan ini ikut diperbarui.',
  }
}

// Removes the analysis and its source note; the basic price stays. The caller saves.
export function hlokDelete(code) {
  if (S.set.hlok) delete S.set.hlok[code]
  if (String(ownOf(S.set.src, code) || '').includes('HSD di lokasi')) delete S.set.src[code]
  return 'Analisa harga di lokasi dihapus. Harga dasar tidak diubah.'
}
