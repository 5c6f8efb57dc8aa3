// The hourly hire rate of heavy equipment from its ownership and operating costs (the
// equipment-cost formula of annex I): capital recovery, insurance, fuel, lubricant,
// workshop, maintenance, operator and assistant.

import { S, buildHM } from '../core/state.js'
import { rpNum, numID, roundStep } from '../../shared/format.js'
import { setSa } from '../core/calc.js'
import { unitKind } from '../plan/words.js'
import { ownOf, ownSet } from '../core/own.js'

export const SWD = {
  B: 0,
  A: 5,
  W: 2000,
  C: 10,
  i: 9.25,
  Pw: 100,
  Ms: 18610,
  Mp: 43500,
  U1: 33368.34,
  U2: 29049.71,
  fh: 12,
  fi: 0.35,
  fj: 2.8,
  fk: 9,
  no: 1,
  nm: 1,
}

// Keys in input order; the money ones are read with the rupiah reader.
export const HIRE_KEYS = [
  'B',
  'A',
  'W',
  'C',
  'i',
  'Pw',
  'Ms',
  'Mp',
  'U1',
  'U2',
  'fh',
  'fi',
  'fj',
  'fk',
  'no',
  'nm',
]
export const HIRE_MONEY = new Set(['B', 'Ms', 'Mp', 'U1', 'U2'])

// code: [B, A, W, Pw, fh, fi, fj, fk, nm]
const ROWS = {
  E08: [375900000, 5, 1600, 134, 11, 0.3, 2.5, 7.7, 1],
  E35: [874850000, 5, 2000, 217, 12, 0.35, 2.8, 9, 1],
  E11: [266200000, 5, 2000, 134, 11, 0.3, 2.8, 7.7, 1],
  E11a: [850000000, 5, 2000, 217, 12, 0.35, 2.8, 9, 1],
  E23: [660000000, 5, 2000, 135, 12, 0.35, 2.8, 9, 1],
  E04: [2500000000, 5, 1600, 155, 11, 0.3, 2.5, 7.7, 1],
  E13: [1145500000, 5, 1600, 135, 11, 0.3, 2.5, 7.7, 1],
  E15: [1700000000, 5, 2000, 96, 12, 0.35, 2.8, 9, 1],
  E14: [1100000000, 5, 2000, 70, 12, 0.35, 2.8, 9, 1],
  E10: [1100000000, 5, 2000, 133, 12, 0.35, 2.8, 9, 1],
  E100: [1364000000, 5, 2000, 240, 12, 0.35, 2.8, 9, 1],
  E07: [1951950000, 5, 1600, 138, 11, 0.3, 2.5, 7.7, 1],
  E100a: [1436000000, 5, 2000, 240, 18.55, 0.541, 2.8, 9, 1],
  E16: [1698750000, 7, 2000, 74.3, 12, 0.35, 2.8, 9, 1],
  E19: [644300000, 5, 2000, 82, 12, 0.35, 2.8, 9, 1],
  E25: [102900000, 4, 1200, 4.7, 10, 0.25, 2.2, 6.4, 1],
  E18: [1425000000, 5, 2000, 135, 12, 0.35, 2.8, 9, 1],
  E05: [19800000, 5, 1200, 75, 10, 0.25, 2.2, 6.4, 1],
  E06: [35000000, 2, 1600, 20, 11, 0.3, 2.5, 7.7, 1],
  E22: [7467000, 3, 1600, 5.5, 11, 0.3, 2.5, 7.7, 1],
  E26: [46000000, 5, 2000, 0, 0, 0, 2.8, 9, 1],
  E104: [1825000000, 5, 1200, 561, 10, 0.25, 2.2, 6.4, 1],
  E44: [900000000, 5, 2000, 290, 12, 0.35, 2.8, 9, 1],
  E76: [26000000, 2, 1200, 13, 10, 0.25, 2.2, 6.4, 1],
  E12a: [178000000, 5, 1600, 180, 0, 0, 2.5, 7.7, 1],
  E12: [207000000, 5, 1600, 180, 11, 0.3, 2.5, 7.7, 1],
  E63: [35530000, 5, 1200, 5, 10, 0.25, 2.2, 6.4, 1],
  E63a: [20000000, 5, 1200, 5, 10, 0.25, 2.2, 6.4, 1],
  E49: [1002350000, 5, 2000, 254.8, 12, 0.35, 2.8, 9, 1],
  E28a: [600000000, 5, 1200, 75, 10, 0.25, 2.2, 6.4, 1],
  E28: [800000000, 5, 1200, 150, 10, 0.25, 2.2, 6.4, 1],
  E105: [14000000, 2, 1200, 1.5, 10, 0.25, 2.2, 6.4, 1],
  E20: [12500000, 4, 1200, 5.5, 10, 0.25, 2.2, 6.4, 1],
  E102: [30750000, 2, 1200, 6.82, 10, 0.25, 2.2, 6.4, 0],
  E103: [30000000, 2, 1200, 7, 10, 0.25, 2.2, 6.4, 0],
  E106: [3000000, 1, 1200, 8.2, 0, 0.249, 2.2, 6.4, 1],
  E88: [220200000, 5, 1600, 107.8, 11, 0.3, 2.5, 7.7, 1],
}

const SHARED = { C: 10, i: 9.25, Ms: 18610, Mp: 43500, U1: 33368.34, U2: 29049.71, no: 1 }

export const ALP = Object.fromEntries(
  Object.entries(ROWS).map(([k, [B, A, W, Pw, fh, fi, fj, fk, nm]]) => [
    k,
    { ...SHARED, B, A, W, Pw, fh, fi, fj, fk, nm },
  ]),
)

export const hireParams = (code, sewa = S.sewa) => ({
  ...SWD,
  ...(ownOf(ALP, code) || {}),
  ...(ownOf(sewa, code) || {}),
})

const orOne = x => (x == null || x === '' ? 1 : +x)

// Why no rate can be written for these parameters, or ''.
export function hireRefusal(p) {
  if (!(+p.B > 0)) return 'Isi harga alat (B) lebih dari 0.'
  if (!(+p.A > 0)) return 'Umur ekonomis (A) harus lebih dari 0 tahun.'
  return ''
}

const fin = x => (Number.isFinite(x) ? x : 0)

// Every figure per hour except C (Rp) and D (factor). `ok` false where the rate may not be
// written; the figures are then still shown, never as Infinity.
export function sewaCalc(p) {
  const B = +p.B || 0,
    A = +p.A || 0,
    W = +p.W > 0 ? +p.W : 2000,
    i = (+p.i || 0) / 100
  const C = (B * (+p.C || 0)) / 100
  const D = fin(i > 0 ? (i * (1 + i) ** A) / ((1 + i) ** A - 1) : 1 / A)
  const E = ((B - C) * D) / W,
    F = (0.002 * B) / W,
    G = E + F
  const H = ((+p.fh || 0) / 100) * (+p.Pw || 0) * (+p.Ms || 0)
  const I = ((+p.fi || 0) / 100) * (+p.Pw || 0) * (+p.Mp || 0)
  const J = (((+p.fj || 0) / 100) * B) / W
  const K = (((+p.fk || 0) / 100) * B) / W
  const L = orOne(p.no) * (+p.U1 || 0)
  const M = orOne(p.nm) * (+p.U2 || 0)
  const P = H + I + J + K + L + M
  const why = hireRefusal(p)
  return { C, D, E, F, G, H, I, J, K, L, M, P, S: G + P, ok: !why, why }
}

// A number as typed: digits with "." and "," only (an optional "Rp" before money).
const READABLE = /^-?\d[\d.,]*$/

export function readParam(key, text) {
  const t = String(text ?? '')
    .trim()
    .replace(/^rp\.?\s*/i, '')
  if (!READABLE.test(t)) return null
  const v = HIRE_MONEY.has(key) ? rpNum(t) : numID(t)
  return Number.isFinite(v) ? v : null
}

// The basic-price items of type C priced per hour: those the bill uses first, then by name.
export function hireCandidates(need = {}, hsd = S.hsd, typeOf = () => '') {
  const used = k => (need[k] || 0) > 0
  return (hsd || [])
    .filter(r => typeOf(r.k) === 'C' && unitKind(r.s) === 'jam')
    .sort((a, b) => used(b.k) - used(a.k) || String(a.n).localeCompare(String(b.n), 'id'))
    .map(r => ({ r, used: used(r.k) }))
}

export const shownCode = list =>
  list.some(x => x.r.k === S.set.sewaK) ? S.set.sewaK : list.length ? list[0].r.k : ''

// A typed parameter for the shown code; the refusal text, or '' when stored (the caller saves).
export function setHireParam(code, key, text) {
  if (!code || !HIRE_KEYS.includes(key)) return ''
  const v = readParam(key, text)
  if (v == null) return 'Isian “' + String(text ?? '').trim() + '” bukan angka. Nilai lama dipakai.'
  if (v < 0) return 'Isi angka 0 atau lebih.'
  if (!S.sewa) S.sewa = {}
  ownSet(S.sewa, code, { ...(ownOf(S.sewa, code) || {}), [key]: v })
  return ''
}

// Writes the shown rate into the basic price; {err}, or {msg} once written (the caller saves).
export function applyHire(code) {
  const row = (S.hsd || []).find(r => r.k === code)
  if (!row) return { err: 'Alat ' + code + ' tidak ada di Harga dasar.' }
  const out = sewaCalc(hireParams(code))
  if (!out.ok || !(out.S > 0)) return { err: out.why || 'Harga sewa belum bisa dihitung.' }
  row.h = roundStep(out.S, 1)
  delete row.a
  setSa(code, 'Analisa biaya sewa alat')
  buildHM()
  return { msg: 'Harga sewa ' + row.n + ' diperbarui.' }
}
