// The latest validation result. Every draft mark is decided by it at the moment a
// document is produced.

let V0 = null
// What the result checked (see `checkKey` of the gate); a full result's final level is
// valid for as long as this stays the same.
let K0 = ''

export const latest = () => V0

// What the latest result's readers use: its findings and counts, and how many bill rows it
// checked. Not the bill, schedule and independent totals it checked: a result of the last draw
// outlives the edits in place after it, and kept them alive beside the current ones.
const findings = v => ({
  I: v.I || [],
  rep: v.rep || [],
  k: v.k || 0,
  p: v.p || 0,
  full: !!v.full,
  t: v.t,
  n: v.c?.rows?.length || 0,
})

export function setLatest(v, key = '') {
  V0 = v ? findings(v) : null
  K0 = V0 ? key : ''
}

// The draw after a gate or the validation tab runs levels 1 and 2 only. Their final-level
// findings still hold while the estimate is unchanged, so they stay: a read-back failure
// found by the gate keeps marking the print that follows the draw.
export function keepFinal(prev, next) {
  if (!prev || !prev.full || !next || next.full) return next
  const fin = (prev.I || []).filter(f => f.lv === 3)
  const k = fin.filter(f => f.sv === 'k').length
  return {
    ...next,
    I: (next.I || []).concat(fin),
    rep: prev.rep || [],
    k: (next.k || 0) + k,
    p: (next.p || 0) + fin.length - k,
    full: true,
  }
}

// A levels-1-and-2 result of the draw; `key` is what it checked.
export function setQuick(v, key = '') {
  setLatest(key && key === K0 ? keepFinal(V0, v) : v, key)
}

export const critCount = () => (V0 ? V0.k || 0 : 0)

export const isDraft = () => critCount() > 0
