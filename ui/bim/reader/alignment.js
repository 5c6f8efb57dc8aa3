// The road axis: design parameters of the horizontal layouts, and the plan
// polyline the engine computes from them.
import { clsUpper, code, line, listIds, num, ref, refs, text } from './values.js'

const r3 = v => Math.round(v * 1000) / 1000

export function readAlignment(api, W, mid, units) {
  const AL = code(W, 'IFCALIGNMENT')
  if (!AL) return null
  const ids = listIds(api, W, mid, AL)
  if (!ids.length) return null
  const nests = new Map()
  for (const rid of listIds(api, W, mid, code(W, 'IFCRELNESTS'))) {
    const r = line(api, mid, rid)
    if (!r) continue
    const o = ref(r.RelatingObject)
    nests.set(o, (nests.get(o) || []).concat(refs(r.RelatedObjects)))
  }
  const kindOf = id => clsUpper(api, line(api, mid, id)?.type ?? 0)
  let best = null
  for (const aid of ids) {
    const a = line(api, mid, aid)
    const hid = (nests.get(aid) || []).find(k => kindOf(k) === 'IFCALIGNMENTHORIZONTAL')
    if (!a || !hid) continue
    const h = line(api, mid, hid)
    const segs = []
    let len = 0
    for (const sid of nests.get(hid) || []) {
      const s = line(api, mid, sid)
      const p = s && line(api, mid, ref(s.DesignParameters))
      if (!p || clsUpper(api, p.type) !== 'IFCALIGNMENTHORIZONTALSEGMENT') continue
      const L = Math.abs(num(p.SegmentLength)) * units.len
      if (!(L > 0)) continue
      len += L
      const R = Math.abs(num(p.StartRadiusOfCurvature)) * units.len
      if (segs.length < 200)
        segs.push({ t: text(p.PredefinedType), L: r3(L), R: Number.isFinite(R) ? r3(R) : 0 })
    }
    const sta = num(h?.StartDistAlong)
    const cand = {
      name: text(a.Name),
      sta0: Number.isFinite(sta) ? sta * units.len : 0,
      len: r3(len),
      segs,
      n: ids.length,
    }
    if (!best || cand.len > best.len) best = cand
  }
  if (best) return best
  const first = line(api, mid, ids[0])
  return { name: text(first?.Name), sta0: 0, len: 0, segs: [], n: ids.length }
}

function polyLength(pts) {
  let L = 0
  for (let i = 1; i < pts.length; i++) L += Math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1])
  return L
}

// Plan points [x, -y] of the engine's curves; the longest alignment wins.
export function axisPolyline(curves) {
  let best = null
  let bestLen = -1
  for (const a of curves || []) {
    const pts = []
    for (const h of a?.horizontal || []) {
      for (const p of h?.points || []) {
        const q = [Number(p.x), -Number(p.y)]
        if (!Number.isFinite(q[0]) || !Number.isFinite(q[1])) continue
        const last = pts[pts.length - 1]
        if (last && Math.hypot(q[0] - last[0], q[1] - last[1]) < 1e-6) continue
        pts.push(q)
      }
    }
    const L = polyLength(pts)
    if (L > bestLen) {
      best = pts
      bestLen = L
    }
  }
  if (!best || best.length < 2) return null
  const step = Math.max(1, Math.ceil(best.length / 2000))
  const kept = []
  for (let i = 0; i < best.length; i += step) kept.push(best[i])
  if (kept[kept.length - 1] !== best[best.length - 1]) kept.push(best[best.length - 1])
  const pts = kept.map(([x, z]) => [r3(x), r3(z)])
  return { pts, plen: r3(bestLen) }
}

// The engine's own polyline of the model's axis, or null.
function engineAxis(api, mid) {
  try {
    return axisPolyline(api.GetAllAlignments(mid))
  } catch {
    return null
  }
}

// The alignment read from the lines with the engine's polyline drawn in.
function alignWithAxis(align, axis) {
  if (!axis) return align
  const base = align || { name: '', sta0: 0, len: axis.plen, segs: [], n: 0 }
  return { ...base, pts: axis.pts, plen: axis.plen }
}

// The model's axis, extended by the polyline; a failure keeps `align` as it was.
export const withAxis = (api, mid, align) => alignWithAxis(align, engineAxis(api, mid))
