// The pay-item lines of a BOQ group and what follows from them: the send
// tick, each line's value, detailed rebar, and the group's standing against
// the estimate. Every function takes the module state as its first argument.
import { defaultLines } from './default-lines.js'
import { MODELLED_REBAR } from './health.js'
import { groupValue } from './quantities.js'
import { isRebarCode, rebarCalc, rebarCode, rebarDefault, rebarType } from './rebar.js'

export const DETAILED = { rb_main: 'main', rb_stir: 'stir', rb_mesh: 'mesh' }
export const isDetailed = kind => Object.hasOwn(DETAILED, kind)

const round3 = v => Math.round(v * 1000) / 1000
const own = (o, k) => !!o && Object.hasOwn(o, k)

export const infoOf = (st, code) => (code && own(st.info, code) ? st.info[code] : null)

export const elementsOf = (st, g) => g.ids.map(id => st.byId.get(id)).filter(Boolean)

export function linesOf(st, g) {
  if (own(st.maps, g.key)) return st.maps[g.key]
  let lines = st.lineCache?.get(g.key)
  if (!lines) {
    lines = defaultLines(g, elementsOf(st, g), code => infoOf(st, code))
    st.lineCache?.set(g.key, lines)
  }
  return lines
}

export const hasOwnLines = (st, g) => own(st.maps, g.key)

export function isTicked(st, g) {
  if (own(st.sel, g.key)) return !!st.sel[g.key]
  return linesOf(st, g).length > 0 && g.kat !== MODELLED_REBAR
}

// The full detail: the category's defaults overlaid by what the user gave.
export const rebarDetail = (st, g) =>
  own(st.rebar, g.key) ? { ...rebarDefault(g.kat, elementsOf(st, g)), ...st.rebar[g.key] } : null

export function rebarResult(st, g) {
  if (!own(st.rebar, g.key) || !rebarType(g.kat)) return null
  const key = g.key + '\n' + JSON.stringify(st.rebar[g.key])
  let r = st.rebarCache.get(key)
  if (!r) {
    r = rebarCalc(elementsOf(st, g), g.kat, st.rebar[g.key])
    st.rebarCache.set(key, r)
  }
  return r
}

// {v, missing, src} of one line's kind over the group.
export function groupQty(st, g, line) {
  if (isDetailed(line.q)) {
    const r = rebarResult(st, g)
    if (!r) return { v: 0, missing: g.ids.length, src: [] }
    return { v: r[DETAILED[line.q]].kg, missing: r.missing, src: ['detail'] }
  }
  const key = g.key + '\n' + line.q
  let q = st.qCache?.get(key)
  if (!q) {
    q = groupValue(g, st.byId, line.q)
    st.qCache?.set(key, q)
  }
  return q
}

export function lineValue(st, g, line) {
  const f = Number(line.f)
  if (!Number.isFinite(f)) return 0
  return round3(groupQty(st, g, line).v * f)
}

// A factor typed the Indonesian way: "." groups thousands, "," is the decimal mark.
export function readFactor(text) {
  const s = String(text ?? '')
    .trim()
    .replace(/\./g, '')
    .replace(',', '.')
  if (!s || !/^[+]?\d*(\.\d*)?$/.test(s) || s === '.') return null
  const n = Number(s)
  return Number.isFinite(n) && n >= 0 ? n : null
}

// A rebar input: a comma is the decimal mark; only the stirrup may be 0.
export function readRebarInput(text, zeroAllowed = false) {
  const s = String(text ?? '')
    .trim()
    .replace(',', '.')
  const n = s === '' ? NaN : Number(s)
  if (!Number.isFinite(n) || n < 0 || (n === 0 && !zeroAllowed)) return null
  return n
}

export const newLineId = (now = Date.now()) => 'u' + now.toString(36)

const isRebarLine = l => isRebarCode(l.a) && (l.q === 'vol' || isDetailed(l.q))

// The lines after the group's rebar was set to a detail, or back to the ratio.
export function switchRebarLines(st, g) {
  const lines = linesOf(st, g)
  const at = lines.findIndex(isRebarLine)
  const kept = lines.filter(l => !isRebarLine(l))
  const detail = rebarDetail(st, g)
  let put
  if (detail && rebarType(g.kat) === 'linear') {
    put = [
      {
        id: 'rbm',
        a: rebarCode(g.kat, detail.D),
        q: 'rb_main',
        f: 1,
        note: `tulangan pokok ${detail.n}D${detail.D}`,
      },
    ]
    if (detail.ds > 0)
      put.push({
        id: 'rbs',
        a: rebarCode(g.kat, detail.ds),
        q: 'rb_stir',
        f: 1,
        note: `sengkang Ø${detail.ds}-${detail.s}`,
      })
  } else if (detail && rebarType(g.kat) === 'mesh') {
    put = [
      {
        id: 'rbx',
        a: rebarCode(g.kat, detail.D),
        q: 'rb_mesh',
        f: 1,
        note: `D${detail.D}-${detail.s}, ${detail.ly} lapis, dua arah`,
      },
    ]
  } else {
    put = defaultLines(g, elementsOf(st, g), code => infoOf(st, code)).filter(isRebarLine)
  }
  const pos = Math.min(Math.max(0, at), kept.length)
  return [...kept.slice(0, pos), ...put, ...kept.slice(pos)]
}

export const ifkOf = (g, line) => g.key + '::' + line.id

// A line a send carries: a code the estimator knows and a value above 0.
export const sendable = (st, g, line) => !!infoOf(st, line.a) && lineValue(st, g, line) > 0

// "ok", "ubah" or null (nothing of the group is in the estimate). A line no
// send can carry (a prime coat worth 0, an unknown code) is never missing.
export function groupStatus(st, g) {
  let found = 0
  let differs = false
  for (const l of linesOf(st, g)) {
    if (!l.a) continue
    const row = st.rab.get(ifkOf(g, l))
    if (!row) {
      if (sendable(st, g, l)) differs = true
      continue
    }
    found++
    if (Math.abs((Number(row.v) || 0) - lineValue(st, g, l)) > 0.0005 || row.a !== l.a) differs = true
  }
  if (!found) return null
  return differs ? 'ubah' : 'ok'
}

const LEAD = /^(Pemasangan|Pembuatan|Pengecoran|Pekerjaan)\s+1\s*(m3|m2|m'|m|kg|buah|unit|titik|bh)(\s+|$)/i

// A pay item's name without a leading "Pembuatan 1 m3" and the like, at most 70 characters.
export const shortName = name =>
  String(name ?? '')
    .trim()
    .replace(LEAD, '')
    .slice(0, 70)

// Every distinct pay-item code of every group's lines.
export function allCodes(st) {
  const out = new Set()
  for (const g of st.groups) for (const l of linesOf(st, g)) if (l.a) out.add(l.a)
  if (st.elements) for (const el of st.elements) if (el.ahsp) out.add(el.ahsp)
  return [...out]
}

// Σ value × unit price over the lines whose code the estimator knows.
export function groupCost(st, g) {
  let sum = 0
  for (const l of linesOf(st, g)) {
    const info = infoOf(st, l.a)
    if (info) sum += lineValue(st, g, l) * (Number(info.hs) || 0)
  }
  return sum
}

// Groups shown under the part filter: with one part, only non-derived
// groups holding an element of it.
export function shownGroups(st) {
  if (st.storey == null) return st.groups
  return st.groups.filter(g => !g.derived && g.ids.some(id => st.byId.get(id)?.storey === st.storey))
}
