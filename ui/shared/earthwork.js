// Earthwork from surveyed cross-sections: reading survey text, cut and fill
// areas per station, average-end-area volumes and the mass diagram. No DOM
// here: the workspace, its print and workbook, and the haul calculator call it.

import { fmtSta, parseSta, surveyNum as num } from './format.js'

const separatorOf = line => (line.includes('\t') ? '\t' : line.includes(';') ? ';' : ',')

// A line that counts as unreadable; blank lines, comments and a header read as null.
const BAD = Symbol('bad')

// One line (0-based index i) → a point, BAD or null. `stations` and `offsets`
// keep texts already read: each station repeats on every point of its section,
// and offsets from one section to the next.
function readLine(src, at, end, i, stations, offsets) {
  const line = src.slice(at, end).trim()
  if (!line || line[0] === '#') return null
  const sep = separatorOf(line)
  const cells = line.split(sep)
  let ok = !(sep === ',' && cells.length > 4)
  let sta, x, g, d
  if (ok) {
    sta = stations.get(cells[0])
    if (sta === undefined) stations.set(cells[0], (sta = parseSta(cells[0])))
    x = offsets.get(cells[1])
    if (x === undefined) offsets.set(cells[1], (x = num(cells[1])))
    g = num(cells[2])
    d = num(cells[3])
    ok = !Number.isNaN(sta) && !Number.isNaN(x) && !(Number.isNaN(g) && Number.isNaN(d))
  }
  if (ok) return { sta, x, g: Number.isNaN(g) ? null : g, d: Number.isNaN(d) ? null : d }
  // A first line without digits is a header and passes silently.
  return i > 0 || /\d/.test(line) ? BAD : null
}

// The lines of src[from, to) read in order from line number `first`: their
// starts go to `starts`, their readings to `res`. `to` is the text's end or a
// line break.
function readLines(src, from, to, first, starts, res) {
  const stations = new Map()
  const offsets = new Map()
  for (let at = from, i = first; ; i++) {
    let end = src.indexOf('\n', at)
    if (end < 0 || end > to) end = to
    starts.push(at)
    res.push(readLine(src, at, end, i, stations, offsets))
    if (end >= to) return
    at = end + 1
  }
}

const startOf = src => (src.charCodeAt(0) === 0xfeff ? 1 : 0)

// The points and the unreadable lines of per-line readings.
function gather(res) {
  const pts = []
  const bad = []
  for (let i = 0; i < res.length; i++) {
    const r = res[i]
    if (r === BAD) bad.push(i + 1)
    else if (r) pts.push(r)
  }
  return { pts, bad }
}

// → {pts, bad}: bad holds 1-based line numbers; a first line without digits
// is a header and passes silently.
export function parseText(text) {
  const src = String(text ?? '')
  const res = []
  readLines(src, startOf(src), src.length, 0, [], res)
  return gather(res)
}

const byOffset = (a, b) => a[0] - b[0]

export function sections(points) {
  const bySta = new Map()
  for (const p of points || []) {
    let s = bySta.get(p.sta)
    if (!s) bySta.set(p.sta, (s = { sta: p.sta, g: [], d: [] }))
    if (p.g != null) s.g.push([p.x, p.g])
    if (p.d != null) s.d.push([p.x, p.d])
  }
  const list = [...bySta.values()].sort((a, b) => a.sta - b.sta)
  for (const s of list) {
    s.g.sort(byOffset)
    s.d.sort(byOffset)
    Object.assign(s, areas(s))
  }
  return list
}

// The elevation of a line at offsets asked in increasing order, or NaN
// outside it: the first point at or after the offset gives the segment from
// its predecessor. Each call goes on from where the last one stopped.
function walker(line) {
  let i = 1
  return x => {
    if (!line.length) return NaN
    if (x <= line[0][0]) return x === line[0][0] ? line[0][1] : NaN
    while (i < line.length && line[i][0] < x) i++
    if (i >= line.length) return NaN
    const x0 = line[i - 1][0],
      x1 = line[i][0]
    const y0 = line[i - 1][1],
      y1 = line[i][1]
    return x1 === x0 ? y1 : y0 + ((y1 - y0) * (x - x0)) / (x1 - x0)
  }
}

// Elevation of a line at an offset, or NaN outside it.
export const elevAt = (line, x) => walker(line)(x)

const NOT_OK = { cut: 0, fill: 0, ok: false, w: 0 }

// Cut is ground above design, fill ground below; intervals where the lines
// cross are split at the crossing.
export function areas(section) {
  const g = section.g || [],
    d = section.d || []
  if (g.length < 2 || d.length < 2) return { ...NOT_OK }
  const lo = Math.max(g[0][0], d[0][0])
  const hi = Math.min(g[g.length - 1][0], d[d.length - 1][0])
  if (!(hi > lo)) return { ...NOT_OK }
  // Both lines are sorted: merge their offsets inside the range.
  const xs = [lo]
  let i = 0,
    j = 0
  while (i < g.length || j < d.length) {
    const x = j >= d.length || (i < g.length && g[i][0] <= d[j][0]) ? g[i++][0] : d[j++][0]
    if (x > xs[xs.length - 1] && x < hi) xs.push(x)
  }
  xs.push(hi)
  let cut = 0,
    fill = 0
  const atG = walker(g),
    atD = walker(d)
  let fa = atG(xs[0]) - atD(xs[0])
  for (let k = 1; k < xs.length; k++) {
    const w = xs[k] - xs[k - 1]
    const fb = atG(xs[k]) - atD(xs[k])
    if (fa >= 0 && fb >= 0) cut += ((fa + fb) / 2) * w
    else if (fa <= 0 && fb <= 0) fill += (-(fa + fb) / 2) * w
    else {
      const w1 = (w * fa) / (fa - fb)
      const w2 = w - w1
      if (fa > 0) {
        cut += (fa * w1) / 2
        fill += (-fb * w2) / 2
      } else {
        fill += (-fa * w1) / 2
        cut += (fb * w2) / 2
      }
    }
    fa = fb
  }
  return { cut, fill, ok: true, w: hi - lo }
}

// Average end areas between consecutive usable sections; the factor turns
// compacted fill into cut volume for the mass ordinates, waste and borrow.
export function volumes(list, f = 1) {
  const use = (list || []).filter(s => s.ok).sort((a, b) => a.sta - b.sta)
  const seg = [],
    ord = [],
    bal = []
  let cut = 0,
    fill = 0,
    m = 0
  if (use.length) ord.push({ sta: use[0].sta, m: 0 })
  for (let i = 1; i < use.length; i++) {
    const a = use[i - 1],
      b = use[i]
    const L = b.sta - a.sta
    const vc = ((a.cut + b.cut) / 2) * L
    const vf = ((a.fill + b.fill) / 2) * L
    cut += vc
    fill += vf
    m += vc - vf * f
    seg.push({ a: a.sta, b: b.sta, L, vc, vf, cum: m })
    ord.push({ sta: b.sta, m })
  }
  for (let i = 1; i < ord.length; i++) {
    const p = ord[i - 1],
      q = ord[i]
    // A mass line that touches zero balances there; a run of zeros once.
    if (q.m === 0) {
      if (p.m !== 0) bal.push(q.sta)
    } else if ((p.m > 0 && q.m < 0) || (p.m < 0 && q.m > 0)) {
      bal.push(p.sta + ((q.sta - p.sta) * p.m) / (p.m - q.m))
    }
  }
  const need = fill * f
  return {
    seg,
    ord,
    bal,
    cut,
    fill,
    buang: Math.max(0, cut - need),
    borrow: Math.max(0, need - cut),
    len: use.length ? use[use.length - 1].sta - use[0].sta : 0,
  }
}

// No survey reaches a million kilometres or elevations of that size; a
// section with values beyond this (1e308 and the like) would overflow the
// areas and volumes, so it is left out and counted instead.
export const LIMIT = 1e9

const beyond = v => v != null && !(Math.abs(v) <= LIMIT)

// The survey text read once: {pts, bad, secs, usable, skipped}; `skipped`
// counts the stations left out for values beyond LIMIT.
export function readSurvey(text) {
  const parsed = parseText(text)
  const far = new Set()
  for (const p of parsed.pts) if (beyond(p.sta) || beyond(p.x) || beyond(p.g) || beyond(p.d)) far.add(p.sta)
  const all = sections(far.size ? parsed.pts.filter(p => !far.has(p.sta)) : parsed.pts)
  const usable = all.filter(s => s.ok)
  return { ...parsed, secs: all, usable, skipped: far.size }
}

// Everything the workspace, print and workbook draw from one survey.
export function survey(text, f = 1) {
  const read = readSurvey(text)
  return { ...read, vol: volumes(read.secs, f) }
}

// The length of the start two texts share, and of the end they share within
// `most` characters: compared a block at a time, which the engine does as one
// comparison of memory, and the differing block character by character.
const BLOCK = 4096

function commonStart(a, b) {
  const n = Math.min(a.length, b.length)
  let p = 0
  while (p + BLOCK <= n && a.substr(p, BLOCK) === b.substr(p, BLOCK)) p += BLOCK
  while (p < n && a.charCodeAt(p) === b.charCodeAt(p)) p++
  return p
}

function commonEnd(a, b, most) {
  let q = 0
  while (q + BLOCK <= most && a.substr(a.length - q - BLOCK, BLOCK) === b.substr(b.length - q - BLOCK, BLOCK))
    q += BLOCK
  while (q < most && a.charCodeAt(a.length - 1 - q) === b.charCodeAt(b.length - 1 - q)) q++
  return q
}

// readSurvey(), going on from the text it read last: an edit of a long
// survey reads again only the lines it touched and builds again only the
// sections of their stations; everything else keeps its reading. The answer
// is what readSurvey() gives for the same text.
export function surveyReader() {
  let text = null,
    starts = [],
    res = [],
    read = null,
    bySta = null

  function full(src) {
    starts = []
    res = []
    readLines(src, startOf(src), src.length, 0, starts, res)
    return null
  }

  // The stations of the readings res[from, to).
  const stationsOf = (list, from, to, into) => {
    for (let i = from; i < to; i++) if (list[i] && list[i] !== BAD) into.add(list[i].sta)
  }

  // Reads src over the last text's lines; → the stations of the lines read
  // again (before and after the edit), or null when everything was read.
  function again(src) {
    const old = text
    const p = commonStart(old, src)
    const q = commonEnd(old, src, Math.min(old.length, src.length) - p)
    // Lines kept at the head end with a break inside the common start; lines
    // kept at the tail follow a break inside the common end.
    const lines = starts.length
    let head = 0
    while (head < lines - 1 && starts[head + 1] <= p) head++
    let tail = lines
    while (tail > head + 1 && starts[tail - 1] - 1 >= old.length - q) tail--
    if (head === 0 && tail === lines) return full(src)
    const shift = src.length - old.length
    const from = head ? starts[head] : startOf(src)
    const to = tail < lines ? starts[tail] + shift - 1 : src.length
    const nextStarts = starts.slice(0, head),
      nextRes = res.slice(0, head)
    readLines(src, from, to, head, nextStarts, nextRes)
    const dirty = new Set()
    stationsOf(res, head, tail, dirty)
    stationsOf(nextRes, head, nextRes.length, dirty)
    for (let i = tail; i < lines; i++) {
      nextStarts.push(starts[i] + shift)
      nextRes.push(res[i])
    }
    starts = nextStarts
    res = nextRes
    return dirty
  }

  // The sections again: only those of the dirty stations when there are any.
  function sectionsOf(pts, dirty) {
    if (!dirty || !bySta) {
      const list = sections(pts)
      bySta = new Map(list.map(sec => [sec.sta, sec]))
      return list
    }
    const fresh = sections(pts.filter(pt => dirty.has(pt.sta)))
    for (const sta of dirty) bySta.delete(sta)
    for (const sec of fresh) bySta.set(sec.sta, sec)
    return [...bySta.values()].sort((a, b) => a.sta - b.sta)
  }

  return txt => {
    const src = String(txt ?? '')
    if (src === text && read) return read
    const dirty = text === null ? full(src) : again(src)
    text = src
    const parsed = gather(res)
    const far = new Set()
    for (const p of parsed.pts) if (beyond(p.sta) || beyond(p.x) || beyond(p.g) || beyond(p.d)) far.add(p.sta)
    let all
    if (far.size) {
      // Rare and whole: the next edit starts its sections afresh.
      all = sections(parsed.pts.filter(p => !far.has(p.sta)))
      bySta = null
    } else all = sectionsOf(parsed.pts, dirty)
    read = { ...parsed, secs: all, usable: all.filter(s => s.ok), skipped: far.size }
    return read
  }
}

// survey(), kept between calls: the text is read again (as far as it
// changed) only when it changed, the volumes only when the text or the
// factor did.
export function surveyKeeper() {
  const reader = surveyReader()
  let text = null,
    read = null,
    factor = null,
    kept = null
  return (txt, f = 1) => {
    if (txt !== text) {
      text = txt
      read = reader(txt)
      kept = null
    }
    if (!kept || f !== factor) {
      factor = f
      kept = { ...read, vol: volumes(read.secs, f) }
    }
    return kept
  }
}

const SAMPLE_X = [-8, -6, -4.5, -3.5, 0, 3.5, 4.5, 6, 8]

// A 7 m road with shoulders over rolling ground, STA 0+000 to 0+300 every 25 m.
export function sample() {
  const lines = ['# STA;offset;elevasi tanah asli;elevasi rencana']
  const row = (s, x, g, d) =>
    [fmtSta(s), x.toFixed(2), g == null ? '' : g.toFixed(3), d == null ? '' : d.toFixed(3)].join(';')
  for (let s = 0; s <= 300; s += 25) {
    const G = 100 + 1.8 * Math.sin(s / 60) + 0.6 * Math.cos(s / 23)
    const R = 100.4 + 0.004 * s
    const tilt = 0.04 * Math.sin(s / 90)
    for (const x of SAMPLE_X)
      lines.push(row(s, x, G + x * tilt, Math.abs(x) <= 4.5 ? R - Math.abs(x) * 0.02 : null))
    const e = R - 4.5 * 0.02
    for (const sg of [-1, 1]) {
      const dz = G + sg * 8 * tilt - e
      lines.push(row(s, sg * (4.5 + Math.abs(dz) * 2), null, e + dz))
    }
  }
  return lines.join('\n')
}
