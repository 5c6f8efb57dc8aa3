// Concrete elements: grades, reinforced or not, and the parts of a bridge.

import { fq, num, roundDp } from '../../../shared/format.js'
import { techOf } from '../../plan/tech.js'
import { word, matchAny, lower } from '../../plan/words.js'
import { item, finding } from '../rules-data.js'
import { TECH, whole } from './common.js'

// The grade of a concrete text in MPa: "fc 25", "f'c = 22,5", or K-250 × 0.083; else 0. A word's
// start is consumed, not looked behind at (see `word`).
const FC = /(?:^|[^\p{L}])f['’`]?c['’`]?\s*=?\s*(\d+(?:[.,]\d+)?)/u
const KG = /(?:^|[^\p{L}\p{N}])k\s*-?\s*(\d{3})(?!\d)/u
export function gradeOf(text) {
  const m = FC.exec(text)
  if (m) return num(m[1].replace(',', '.'))
  const k = KG.exec(text)
  return k ? roundDp(+k[1] * 0.083, 1) : 0
}
export const FC_MPA = /(?:^|[^\p{L}])f['’`]?c['’`]?\s*=?\s*(\d+(?:[.,]\d+)?)\s*mpa/u
export const LOW_GRADE = /(?:^|[^\p{L}])f['’`]?c['’`]?\s*=?\s*(?:10|15)(?:[.,]0+)?\s*mpa/u

const LEAN = ['kurus', 'siklop', 'lantai kerja', 'kerja', 'pengisi'].map(word)
const LOW_OK = [...LEAN, ...['perkerasan', 'tambalan'].map(word)]
export const BRIDGE_LOW_OK = [...LEAN, ...['bawah', 'lean'].map(word)]
const UNREINFORCED = [
  'perkerasan beton semen',
  'beton kurus',
  'crcp',
  'siklop',
  'massa',
  LOW_GRADE,
  'lantai kerja',
  'pemisah jalur',
  'pedestal',
  'tambalan',
  'pracetak',
  'precast',
  /u-?ditch/,
  'gorong',
  /diafragma.*pasca/,
  'pratekan untuk diafragma',
]
export const BRIDGE_PART = [
  'lantai jembatan',
  'gelagar',
  'pilar',
  'abutment',
  'kepala jembatan',
  'pile cap',
  'balok',
  'kolom',
  'dinding sayap',
  'pelat',
  'diafragma',
]

const LABELS = {
  sloof: 'sloof',
  telapak: 'pondasi telapak',
  lantai: 'balok & plat lantai',
  balok: 'balok',
  ringbalk: 'ring balk',
  tangga: 'tangga',
}
const labelOf = key => {
  const m = /^kolom ?(\d)$/.exec(key)
  return m ? 'kolom lantai ' + m[1] : LABELS[key] || key
}

const has = (s, list) => list.some(u => s.includes(u))

export function elements(I, rows) {
  const E = new Map()
  for (const { row, text } of rows) {
    const { role, key } = techOf(row)
    if (!key) continue
    let e = E.get(key)
    if (!e) E.set(key, (e = { key, conc: 0, steel: 0, form: 0, cor: [], besi: 0, bek: 0 }))
    const unit = String(row.a.s ?? '').toLowerCase(),
      v = num(row.r.v)
    if (role === 'cor') {
      e.cor.push(text)
      if (has(unit, ['m3', 'm³'])) e.conc += v
      const grade = gradeOf(lower(String(row.a.n ?? '')))
      if (grade > 0 && grade < 17 && key !== 'telapak' && !matchAny(text, LOW_OK))
        I.push(
          finding(
            1,
            'p',
            TECH,
            item(row) +
              ': AHSP ' +
              row.a.k +
              " bermutu f'c " +
              fq(grade) +
              " MPa, di bawah minimum beton struktural 17 MPa (SNI 2847:2019). Untuk elemen struktur jembatan dan gorong-gorong gunakan mutu sesuai Spesifikasi (umumnya fc' 25–35 MPa).",
            'rab',
            { ri: row.i },
          ),
        )
      const said = gradeOf(lower(String(row.u)))
      if (said > 0 && grade > 0 && Math.abs(said - grade) > 0.5)
        I.push(
          finding(
            1,
            'p',
            TECH,
            item(row) +
              ": uraian menyebut f'c " +
              fq(said) +
              ' MPa, tetapi AHSP yang dipakai (' +
              row.a.k +
              ") bermutu f'c " +
              fq(grade) +
              ' MPa. Pilih AHSP yang sesuai mutu rencana.',
            'rab',
            { ri: row.i },
          ),
        )
    } else if (role === 'besi') {
      e.besi++
      if (unit.includes('kg')) e.steel += v
    } else if (role === 'bek') {
      e.bek++
      if (has(unit, ['m2', 'm²'])) e.form += v
    }
  }
  for (const e of E.values()) {
    const label = labelOf(e.key)
    if (e.conc > 0 && !e.besi && !e.bek && e.cor.some(t => !matchAny(t, UNREINFORCED)))
      I.push(
        finding(
          1,
          'p',
          TECH,
          'Elemen ' +
            label +
            ': ada beton struktur tetapi tidak ada item baja tulangan (7.3). Pada AHSP Jalantara bekisting sudah termasuk di analisa beton, tetapi baja tulangan dibayar terpisah. Periksa apakah item tersebut terlewat.',
          'rab',
        ),
      )
    if ((e.besi || e.bek) && !e.cor.length)
      I.push(
        finding(
          1,
          'p',
          TECH,
          'Elemen ' + label + ': ada pembesian/bekisting tetapi tidak ada item pengecoran beton.',
          'rab',
        ),
      )
    if (e.conc > 0 && e.steel > 0) {
      const ratio = e.steel / e.conc
      if (ratio < 40 || ratio > 250)
        I.push(
          finding(
            1,
            'p',
            TECH,
            'Elemen ' +
              label +
              ': rasio baja tulangan ' +
              whole(ratio) +
              ' kg/m³ beton di luar kisaran wajar struktur jalan & jembatan (±40–250 kg/m³). Periksa volume baja tulangan atau beton.',
            'vol',
          ),
        )
    }
    if (e.conc > 0 && e.form > 0 && e.key !== 'telapak') {
      const ratio = e.form / e.conc
      if (ratio < 3 || ratio > 45)
        I.push(
          finding(
            1,
            'p',
            TECH,
            'Elemen ' +
              label +
              ': rasio bekisting ' +
              fq(roundDp(ratio, 1)) +
              ' m²/m³ beton di luar kisaran wajar (±3–45 m²/m³). Periksa volume bekisting atau beton.',
            'vol',
          ),
        )
    }
  }
}
