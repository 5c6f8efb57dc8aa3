// Comparing a new revision of the model with the one it replaces, element by
// element through the GlobalId.

const r = (v, step) => Math.round((Number(v) || 0) / step) * step
const volOf = el => (el.g && el.g.V > 0 ? el.g.V : 0)
const areaOf = el => (el.g ? (el.g.As > 0 ? el.g.As : el.g.At > 0 ? el.g.At : 0) : 0)

// {GlobalId: ElementSignature} of the counted elements of a model.
export function signatures(elements, storeys) {
  const names = new Map((storeys || []).map(s => [s.id, s.name]))
  const out = new Map()
  for (const el of elements || []) {
    if (el.skip || el.sx || !el.gid) continue
    out.set(el.gid, {
      k: el.kat,
      t: el.type || el.name || '',
      n: el.name || '',
      s: el.storey ?? null,
      v: r(volOf(el), 0.0001),
      a: r(areaOf(el), 0.001),
      sn: names.get(el.storey) || '',
    })
  }
  return out
}

const grew = (before, after, floor) => before > floor && Math.abs(after - before) > 0.02 * before

// The difference of the new elements against the previous signatures; null
// without a previous model.
export function modelDiff(before, elements, baseFile, at = Date.now()) {
  if (!before) return null
  const cls = {}
  const chg = []
  const neu = []
  const seen = new Set()
  for (const el of elements) {
    if (el.skip || el.sx || !el.gid) continue
    seen.add(el.gid)
    const old = before.get(el.gid)
    if (!old) {
      cls[el.id] = 'new'
      neu.push(el.id)
      continue
    }
    const t = el.type || el.name || ''
    const v = r(volOf(el), 0.0001)
    const a = r(areaOf(el), 0.001)
    if (old.t !== t || old.k !== el.kat || grew(old.v, v, 0.0001) || grew(old.a, a, 0.001)) {
      cls[el.id] = 'chg'
      chg.push({ id: el.id, dv: Math.round((v - old.v) * 10000) / 10000, t0: old.t, t1: t })
    }
  }
  const del = []
  for (const [gid, s] of before) {
    if (!seen.has(gid)) del.push({ k: s.k, t: s.t, n: s.n, st: s.sn, v: s.v })
  }
  const none = !neu.length && !chg.length && !del.length
  return { base: baseFile || '', at, none, cls, chg, neu, del }
}

export const changeCount = d => (d && !d.none ? d.neu.length + d.chg.length + d.del.length : 0)
