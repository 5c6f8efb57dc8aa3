// Matching a work description to the AHSP analyses: an IDF-weighted word index over the
// analyses' names and the descriptions the project templates give them.

import { S } from '../core/state.js'
import { TPL } from '../plan/templates.js'
import { unz } from '../price/auto.js'
import { dimOf } from '../core/near.js'
import { tk2 } from './words.js'

// Words that name another kind of work: an analysis with one loses when the query lacks it.
export const NEG = [
  'bongkar',
  'perbaikan',
  'pracetak',
  'penyapuan',
  'tanam',
  'pengangkutan',
  'pengadaan',
  'jack',
]

export const MAX_HITS = 6

// "Batas kecocokan otomatis": the lowest score taken without asking.
export const LIMITS = [
  ['ketat', 'Ketat', 0.55],
  ['sedang', 'Sedang', 0.4],
  ['longgar', 'Longgar', 0.28],
]
export const LIMIT0 = 'sedang'

// Descriptions the templates give each analysis code, joined.
function extraTexts(tpl) {
  const ex = new Map()
  for (const t of Object.values(tpl || {}))
    for (const [, items] of t.bag || [])
      for (const [a, , u] of items || []) {
        const d = String(u ?? '').trim()
        if (d) ex.set(a, ex.has(a) ? ex.get(a) + ' ' + d : d)
      }
  return ex
}

// Any changed code, name or unit of any analysis changes this stamp, not only their number.
function stamp(list) {
  let h = 2166136261
  const mix = t => {
    const s = String(t ?? '')
    for (let i = 0; i < s.length; i++) h = Math.imul(h ^ s.charCodeAt(i), 16777619)
    h = Math.imul(h ^ 1, 16777619)
  }
  for (const a of list) {
    mix(a.k)
    mix(a.n)
    mix(a.s)
  }
  return list.length + ':' + (h >>> 0)
}

// → {list, ex, D, df, inv, W, N, idf(word)} over `list` (the project's analyses), plus
// per-analysis units, dimensions, negative words and template bonus, and a scratch array.
export function buildIdx(list, tpl = TPL) {
  const ex = extraTexts(tpl)
  const D = [],
    df = new Map(),
    inv = new Map()
  list.forEach((a, i) => {
    const words = new Set(tk2((a.n ?? '') + ' ' + (ex.get(a.k) ?? '')))
    D.push(words)
    for (const w of words) {
      df.set(w, (df.get(w) || 0) + 1)
      let l = inv.get(w)
      if (!l) inv.set(w, (l = []))
      l.push(i)
    }
  })
  const N = list.length
  const idf = w => Math.log(1 + N / (df.get(w) || 1))
  const W = D.map(words => {
    let s = 0
    for (const w of words) s += idf(w)
    return s || 1
  })
  // Per analysis, what the scoring adds or takes regardless of the words shared.
  const U = list.map(a => unz(a.s)),
    DM = list.map(a => dimOf(a.s)),
    NM = D.map(words => NEG.reduce((m, w, b) => (words.has(w) ? m | (1 << b) : m), 0)),
    EX = list.map(a => (ex.has(a.k) ? 0.05 : 0)),
    NK = list.map(a => nameKey(a.n))
  return { list, ex, D, df, inv, W, N, idf, U, DM, NM, EX, NK, acc: new Float64Array(N) }
}

const negPenalty = m => {
  let n = 0
  for (; m; m &= m - 1) n++
  return 0.2 * n
}

let AIX = null

export function ahspIdx() {
  const list = S.ahsp || []
  const st = stamp(list)
  if (!AIX || AIX.st !== st || AIX.idx.list !== list) AIX = { st, idx: buildIdx(list) }
  return AIX.idx
}

const EXACT = 1.5 // above every clamped score, shown as 1

// → up to 6 {a, s}, best first. `idx` lets a run over many lines check the stamp once.
// A name as written, case and blanks aside: a line that names an analysis exactly finds it.
const nameKey = text =>
  String(text ?? '')
    .toLowerCase()
    .replace(/\s+/g, ' ')
    .trim()

export function ahspMatch(desc, unit, idx = ahspIdx()) {
  const T = [...new Set(tk2(desc))]
  if (!T.length) return []
  const key = nameKey(desc)
  let q = 0,
    qm = 0
  for (const w of T) {
    q += idx.idf(w)
    const b = NEG.indexOf(w)
    if (b >= 0) qm |= 1 << b
  }
  q = q || 1
  // Analyses in the order first reached: query words in order, database order within one.
  const acc = idx.acc,
    seen = []
  for (const w of T) {
    const l = idx.inv.get(w)
    if (!l) continue
    const f = idx.idf(w)
    for (const i of l) {
      if (acc[i] === 0) seen.push(i)
      acc[i] += f
    }
  }
  const u = String(unit ?? '').trim()
  const uz = unz(u),
    ud = dimOf(u)
  // Kept best first; a later equal score goes after, so the first reached wins ties.
  const top = []
  for (const i of seen) {
    const v = acc[i]
    acc[i] = 0
    let s = (0.75 * v) / q + (0.25 * v) / idx.W[i] + idx.EX[i]
    if (idx.NM[i] & ~qm) s -= negPenalty(idx.NM[i] & ~qm)
    if (u) {
      if (idx.U[i] === uz) s += 0.1
      else if (ud && idx.DM[i] && ud !== idx.DM[i]) s -= 0.3
    }
    s = Math.min(1, Math.max(0, s))
    // The scores favour analyses with template texts and short names, so a longer name that
    // holds every word would otherwise beat the one named exactly; the exact name goes first.
    if (idx.NK[i] === key && !(ud && idx.DM[i] && ud !== idx.DM[i])) s = EXACT
    if (top.length === MAX_HITS && s <= top[MAX_HITS - 1].s) continue
    let at = top.length
    while (at > 0 && top[at - 1].s < s) at--
    top.splice(at, 0, { i, s })
    if (top.length > MAX_HITS) top.pop()
  }
  return top.map(h => ({ a: idx.list[h.i], s: Math.min(1, h.s) }))
}
