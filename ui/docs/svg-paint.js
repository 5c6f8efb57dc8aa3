// Paints a simple SVG drawing (the shapes and labels our charts use) onto a 2D canvas
// context, for engines that taint a canvas drawn with an SVG image.

const PROPS = [
  'fill',
  'stroke',
  'stroke-width',
  'stroke-dasharray',
  'opacity',
  'font-size',
  'font-weight',
  'font-family',
  'text-anchor',
  'dominant-baseline',
]

function styleOf(el, parent) {
  const s = { ...parent }
  for (const p of PROPS) {
    const v = el.getAttribute(p)
    if (v != null && v !== '') s[p] = v
  }
  for (const part of String(el.getAttribute('style') || '').split(';')) {
    const i = part.indexOf(':')
    if (i < 0) continue
    const k = part.slice(0, i).trim().toLowerCase()
    if (PROPS.includes(k)) s[k] = part.slice(i + 1).trim()
  }
  return s
}

const n = (el, a, d = 0) => {
  const v = parseFloat(el.getAttribute(a))
  return Number.isFinite(v) ? v : d
}
const points = el =>
  String(el.getAttribute('points') || '')
    .trim()
    .split(/[\s,]+/)
    .map(Number)
    .filter(Number.isFinite)

function finish(g, s, path) {
  const alpha = s.opacity != null ? parseFloat(s.opacity) : 1
  g.globalAlpha = Number.isFinite(alpha) ? alpha : 1
  if (s.fill && s.fill !== 'none') {
    g.fillStyle = s.fill
    g.fill(path)
  }
  if (s.stroke && s.stroke !== 'none') {
    g.strokeStyle = s.stroke
    g.lineWidth = parseFloat(s['stroke-width']) || 1
    const dash = String(s['stroke-dasharray'] || '')
      .split(/[\s,]+/)
      .map(Number)
      .filter(x => Number.isFinite(x) && x >= 0)
    g.setLineDash(s['stroke-dasharray'] && s['stroke-dasharray'] !== 'none' ? dash : [])
    g.stroke(path)
  }
  g.globalAlpha = 1
}

function translate(el) {
  const m = /translate\(\s*(-?[\d.]+)[\s,]*(-?[\d.]+)?\s*\)/.exec(el.getAttribute('transform') || '')
  return m ? [parseFloat(m[1]) || 0, parseFloat(m[2]) || 0] : null
}

function paint(g, el, parent) {
  const name = String(el.localName || el.tagName || '').toLowerCase()
  const s = styleOf(el, parent)
  const t = translate(el)
  if (t) {
    g.save()
    g.translate(t[0], t[1])
  }
  const P = new Path2D()
  switch (name) {
    case 'svg':
    case 'g':
      for (const k of Array.from(el.children)) paint(g, k, s)
      break
    case 'rect':
      P.rect(n(el, 'x'), n(el, 'y'), n(el, 'width'), n(el, 'height'))
      finish(g, s, P)
      break
    case 'line':
      P.moveTo(n(el, 'x1'), n(el, 'y1'))
      P.lineTo(n(el, 'x2'), n(el, 'y2'))
      finish(g, { ...s, fill: 'none' }, P)
      break
    case 'polyline':
    case 'polygon': {
      const p = points(el)
      for (let i = 0; i + 1 < p.length; i += 2) (i ? P.lineTo : P.moveTo).call(P, p[i], p[i + 1])
      if (name === 'polygon') P.closePath()
      finish(g, name === 'polyline' && !el.getAttribute('fill') ? { ...s, fill: 'none' } : s, P)
      break
    }
    case 'path':
      finish(g, s, new Path2D(el.getAttribute('d') || ''))
      break
    case 'circle':
      P.arc(n(el, 'cx'), n(el, 'cy'), n(el, 'r'), 0, 2 * Math.PI)
      finish(g, s, P)
      break
    case 'ellipse':
      P.ellipse(n(el, 'cx'), n(el, 'cy'), n(el, 'rx'), n(el, 'ry'), 0, 0, 2 * Math.PI)
      finish(g, s, P)
      break
    case 'text': {
      const size = parseFloat(s['font-size']) || 10
      g.font = `${s['font-weight'] || 'normal'} ${size}px ${s['font-family'] || 'sans-serif'}`
      const a = s['text-anchor']
      g.textAlign = a === 'middle' ? 'center' : a === 'end' ? 'right' : 'left'
      g.textBaseline = s['dominant-baseline'] === 'middle' ? 'middle' : 'alphabetic'
      g.fillStyle = s.fill && s.fill !== 'none' ? s.fill : '#000'
      g.fillText(el.textContent || '', n(el, 'x'), n(el, 'y'))
      break
    }
  }
  if (t) g.restore()
}

export function paintSvg(g, svg) {
  paint(g, svg, { fill: '#000' })
}
