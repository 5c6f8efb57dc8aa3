// Stations along the model's road axis, and the station text.

const finiteOr0 = v => (Number.isFinite(Number(v)) ? Number(v) : 0)

// Nearest projection of a plan point onto the polyline.
export function staOf(p, pts, sta0) {
  if (!pts || pts.length < 2) return null
  const s0 = finiteOr0(sta0)
  let best = null
  let along = 0
  for (let i = 1; i < pts.length; i++) {
    const [ax, az] = pts[i - 1]
    const dx = pts[i][0] - ax
    const dz = pts[i][1] - az
    const L2 = dx * dx + dz * dz
    if (!(L2 > 0)) continue
    const L = Math.sqrt(L2)
    const t = Math.min(1, Math.max(0, ((p[0] - ax) * dx + (p[1] - az) * dz) / L2))
    const off = Math.hypot(ax + t * dx - p[0], az + t * dz - p[1])
    if (!best || off < best.off) best = { sta: s0 + along + t * L, off }
    along += L
  }
  return best
}

export function staRange(el, align) {
  const g = el && el.g
  if (!g || !g.min || !align || !align.pts) return null
  const s0 = finiteOr0(align.sta0)
  const c = staOf([(g.min[0] + g.max[0]) / 2, (g.min[2] + g.max[2]) / 2], align.pts, s0)
  if (!c || c.off > 60) return null
  const corners = [
    [g.min[0], g.min[2]],
    [g.min[0], g.max[2]],
    [g.max[0], g.min[2]],
    [g.max[0], g.max[2]],
  ].map(p => staOf(p, align.pts, s0).sta)
  let a = Math.min(...corners)
  let b = Math.max(...corners)
  if (g.Lp > 0 && b - a > 1.3 * g.Lp) {
    a = c.sta - g.Lp / 2
    b = c.sta + g.Lp / 2
  }
  if (a < s0) a = s0
  return { s0: a, s1: b, mid: c.sta }
}

export function fmtSta(m) {
  if (m == null || !Number.isFinite(Number(m))) return '–'
  const d = Math.round(Number(m) * 10) / 10
  const neg = d < 0
  const a = Math.abs(d)
  const km = Math.floor(a / 1000)
  const rest = (Math.round((a - km * 1000) * 10) / 10).toFixed(1).padStart(5, '0')
  return (neg ? '-' : '') + km + '+' + rest.replace('.', ',')
}
