// The hourly output Q of one machine from site values (the productivity formulas of the
// analysis annex), and the coefficients per unit of work derived from it.

import { S } from '../core/state.js'
import { fq, roundDp, numID } from '../../shared/format.js'

// [key, label, unit of Q, default equipment code, default description]
export const PTYPES = [
  ['exc', 'Excavator – gali dan muat', 'm3', 'E10', 'Galian 1 m³ dengan excavator (produktivitas lapangan)'],
  ['dt', 'Dump truck – angkut', 'm3', 'E35', 'Angkutan 1 m³ dengan dump truck (jarak lapangan)'],
  ['wl', 'Wheel loader – memuat', 'm3', 'E15', 'Pemuatan 1 m³ dengan wheel loader'],
  ['mg', 'Motor grader – menghampar/meratakan', 'm3', 'E13', 'Penghamparan 1 m³ lapisan dengan motor grader'],
  ['rl', 'Roller (vibratory/tandem/PTR) – memadatkan', 'm3', 'E19', 'Pemadatan 1 m³ lapisan dengan roller'],
  [
    'af',
    'Asphalt finisher – menghampar campuran (ton)',
    'ton',
    'E02',
    'Penghamparan 1 ton campuran beraspal',
  ],
  ['amp', 'Asphalt mixing plant (ton)', 'ton', 'E01', 'Produksi 1 ton campuran beraspal di AMP'],
  [
    'ad',
    'Asphalt distributor – menyemprot (liter)',
    'liter',
    'E41',
    'Penyemprotan 1 liter aspal dengan distributor',
  ],
  ['um', 'Produktivitas diketahui (isi Q)', 'm3', '', 'AHSP produktivitas alat'],
]

export const ptype = t => PTYPES.find(x => x[0] === t) || PTYPES[0]

// type → [key, label, default]
export const PPARAMS = {
  exc: [
    ['V', 'Kapasitas bucket V (m³)', 0.93],
    ['Fb', 'Faktor bucket Fb', 1],
    ['Fa', 'Faktor efisiensi alat Fa', 0.83],
    ['Fk', 'Faktor pengembangan (lepas → asli) Fk', 0.8],
    ['Fv', 'Faktor konversi kedalaman Fv', 1],
    ['T1', 'Waktu menggali & memuat T₁ (menit)', 0.43],
    ['T2', 'Waktu lain-lain T₂ (menit)', 0.1],
  ],
  dt: [
    ['C', 'Kapasitas bak (ton)', 10],
    ['Bil', 'Berat isi lepas Bil (t/m³)', 1.1],
    ['Fa', 'Faktor efisiensi Fa', 0.83],
    ['L', 'Jarak angkut L (km)', 2],
    ['v1', 'Kecepatan bermuatan v₁ (km/jam)', 20],
    ['v2', 'Kecepatan kosong v₂ (km/jam)', 40],
    ['Q1', 'Produksi alat pemuat Q₁ (m³/jam)', 69.91],
    ['T4', 'Waktu lain-lain T₄ (menit)', 1],
  ],
  wl: [
    ['V', 'Kapasitas bucket V (m³)', 1.5],
    ['Fb', 'Faktor bucket Fb', 1.05],
    ['Fa', 'Faktor efisiensi Fa', 0.83],
    ['Ts', 'Waktu siklus Ts (menit)', 0.45],
  ],
  mg: [
    ['Lh', 'Panjang hamparan Lh (m)', 50],
    ['W', 'Lebar hamparan total W (m)', 3.5],
    ['b', 'Lebar efektif blade b (m)', 2.6],
    ['bo', 'Lebar overlap bo (m)', 0.3],
    ['t', 'Tebal lapisan padat t (m)', 0.15],
    ['Fa', 'Faktor efisiensi Fa', 0.6],
    ['v', 'Kecepatan rata-rata v (km/jam)', 4],
    ['n', 'Jumlah lintasan n', 4],
    ['T2', 'Waktu lain-lain T₂ (menit)', 1],
  ],
  rl: [
    ['v', 'Kecepatan rata-rata v (km/jam)', 3],
    ['W', 'Lebar lajur yang dipadatkan W (m)', 3.5],
    ['b', 'Lebar roda pemadat b (m)', 1.68],
    ['bo', 'Lebar overlap bo (m)', 0.2],
    ['t', 'Tebal lapisan padat t (m)', 0.15],
    ['n', 'Jumlah lintasan n', 8],
    ['Fa', 'Faktor efisiensi Fa', 0.83],
  ],
  af: [
    ['v', 'Kecepatan menghampar v (m/menit)', 5],
    ['b', 'Lebar hamparan b (m)', 3.15],
    ['t', 'Tebal padat t (m)', 0.04],
    ['D', 'Berat isi padat D (t/m³)', 2.315],
    ['Fa', 'Faktor efisiensi Fa', 0.83],
  ],
  amp: [
    ['V', 'Kapasitas produksi AMP V (ton/jam)', 60],
    ['Fa', 'Faktor efisiensi Fa', 0.83],
  ],
  ad: [
    ['b', 'Lebar penyemprotan b (m)', 3.5],
    ['v', 'Kecepatan penyemprotan v (km/jam)', 20],
    ['Kdr', 'Takaran (liter/m²)', 0.8],
    ['Fa', 'Faktor efisiensi Fa', 0.8],
    ['n', 'Jumlah lintasan n', 1],
  ],
  um: [['Q', 'Kapasitas produksi Q (satuan/jam)', 50]],
}

export const PRD_DEFAULT = { t: 'exc', p: {}, P: 2, M: 1, Tk: 7 }

// The settings, created with their defaults on first use.
export function prdSet(set = (S.set ||= {})) {
  if (!set.prd || typeof set.prd !== 'object') set.prd = { ...PRD_DEFAULT, p: {} }
  const s = set.prd
  for (const k of ['t', 'P', 'M', 'Tk']) if (s[k] == null) s[k] = PRD_DEFAULT[k]
  if (!s.p || typeof s.p !== 'object') s.p = {}
  if (!PPARAMS[s.t]) s.t = 'exc'
  return s
}

// The type's defaults overlaid with the values typed for it.
export function prodParams(t, typed = {}) {
  const out = {}
  for (const [k, , v] of PPARAMS[t] || []) out[k] = typed[k] == null ? v : +typed[k]
  return out
}

// The lanes a width needs: at least one.
const lanes = x => Math.max(1, Math.ceil(x - 1e-9))
const f = x => fq(x)
const m2 = x => fq(roundDp(x, 2))

const FORMULA = {
  exc: 'Ts = T₁ + T₂; Q = V × Fb × Fa × 60 × Fk ÷ (Ts × Fv)',
  dt: 'V = kapasitas ÷ Bil; Ts = V ÷ Q₁ × 60 + L ÷ v₁ × 60 + L ÷ v₂ × 60 + T₄; Q = V × Fa × 60 ÷ Ts',
  wl: 'Q = V × Fb × Fa × 60 ÷ Ts',
  mg: 'N = W ÷ (b − bo); Ts = Lh ÷ (v × 1000) × 60 + T₂; Q = Lh × (N(b − bo) + bo) × t × Fa × 60 ÷ (n × Ts × N)',
  rl: 'N = W ÷ (b − bo); Q = (v × 1000) × (N(b − bo) + bo) × t × Fa ÷ (n × N)',
  af: 'Q = v × b × 60 × Fa × t × D (ton/jam)',
  amp: 'Q = V × Fa (ton/jam)',
  ad: 'Q = v × 1000 × b × Fa × takaran ÷ n (liter/jam)',
  um: 'Q diisi langsung',
}

const NARROW = 'lebar efektif b − bo ≤ 0, produktivitas tidak bisa dihitung'

function raw(t, p) {
  switch (t) {
    case 'exc': {
      const Ts = p.T1 + p.T2
      const Fv = p.Fv || 1
      return [
        (p.V * p.Fb * p.Fa * 60 * p.Fk) / (Ts * Fv),
        'Ts = ' +
          m2(Ts) +
          ' menit; Q = ' +
          [p.V, p.Fb, p.Fa].map(f).join(' × ') +
          ' × 60 × ' +
          f(p.Fk) +
          ' ÷ (' +
          m2(Ts) +
          ' × ' +
          f(Fv) +
          ')',
      ]
    }
    case 'dt': {
      const V = p.C / p.Bil
      const T1 = p.Q1 > 0 ? (V / p.Q1) * 60 : 0
      const T2 = (p.L / p.v1) * 60,
        T3 = (p.L / p.v2) * 60
      const Ts = T1 + T2 + T3 + p.T4
      return [
        (V * p.Fa * 60) / Ts,
        'V = ' + f(V) + ' m³; Ts = ' + [T1, T2, T3, p.T4].map(m2).join(' + ') + ' = ' + m2(Ts) + ' menit',
      ]
    }
    case 'wl':
      return [(p.V * p.Fb * p.Fa * 60) / p.Ts, [p.V, p.Fb, p.Fa].map(f).join(' × ') + ' × 60 ÷ ' + f(p.Ts)]
    case 'mg': {
      const w = p.b - p.bo
      if (!(w > 0)) return [0, NARROW]
      const N = lanes(p.W / w)
      const Ts = (p.Lh / (p.v * 1000)) * 60 + p.T2
      return [
        (p.Lh * (N * w + p.bo) * p.t * p.Fa * 60) / (p.n * Ts * N),
        'N = ' + N + '; Ts = ' + m2(Ts) + ' menit',
      ]
    }
    case 'rl': {
      const w = p.b - p.bo
      if (!(w > 0)) return [0, NARROW]
      const N = lanes(p.W / w)
      return [(p.v * 1000 * (N * w + p.bo) * p.t * p.Fa) / (p.n * N), 'N = ' + N + ' lajur lintasan']
    }
    case 'af':
      return [
        p.v * p.b * 60 * p.Fa * p.t * p.D,
        [p.v, p.b].map(f).join(' × ') + ' × 60 × ' + [p.Fa, p.t, p.D].map(f).join(' × '),
      ]
    case 'amp':
      return [p.V * p.Fa, f(p.V) + ' × ' + f(p.Fa)]
    case 'ad': {
      const n = p.n || 1
      return [
        (p.v * 1000 * p.b * p.Fa * p.Kdr) / n,
        f(p.v) + ' × 1000 × ' + [p.b, p.Fa, p.Kdr].map(f).join(' × ') + ' ÷ ' + f(n),
      ]
    }
    default:
      return [p.Q, '']
  }
}

// {Q per hour (0 when not finite or not positive), f formula text, d calculation text}
export function prodCalc(t, p) {
  const [q, d] = raw(t, p)
  return { Q: Number.isFinite(q) && q > 0 ? q : 0, f: FORMULA[t] || '', d }
}

const tkOf = Tk => (+Tk > 0 ? +Tk : 7)

// Coefficients per unit of work: equipment 1 ÷ Q hours, workers and foremen persons ÷ Q.
export function prodCoefs(Q, P, M, Tk) {
  if (!(Q > 0)) return null
  const tk = tkOf(Tk)
  return { tk, al: 1 / Q, P: P / Q, M: M / Q, Pd: P / Q / tk, Md: M / Q / tk, day: Q * tk }
}

// The components of the analysis to make: L01 and L03 only when they have people.
export function prodComps(Q, P, M, al) {
  const c = []
  if (+P > 0) c.push({ k: 'L01', q: roundDp(P / Q, 5) })
  if (+M > 0) c.push({ k: 'L03', q: roundDp(M / Q, 5) })
  c.push({ k: al, q: roundDp(1 / Q, 5) })
  return c
}

// Why no analysis can be made from this result, or ''.
export function prodRefusal(Q, al) {
  if (!(Q > 0)) return 'Kapasitas produksi belum bisa dihitung. Periksa isian.'
  if (!al) return 'Pilih alat dari daftar Harga dasar.'
  return ''
}

// A value typed into a parameter: the number, or null when it does not read as one.
export function readValue(text) {
  const t = String(text ?? '').trim()
  return /^-?\d[\d.,]*$/.test(t) ? numID(t) : null
}

// The record behind an analysis made under `code`; one per code. The caller saves.
export function keepProdRecord(rec, set = S.set) {
  const list = (Array.isArray(set.prdL) ? set.prdL : []).filter(r => r && r.k !== rec.k)
  list.push(rec)
  set.prdL = list
}
