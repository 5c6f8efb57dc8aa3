// The printable time schedule: the weekly-weight table of every section and item, cut into
// pages, with one S-curve whose scale runs over the bodies of all pages laid end to end.

import { S } from '../core/state.js'
import { theme } from '../cover/themes.js'
import { ppr } from '../kit/paper.js'
import { BLN, BLNL, weekDates, monthRuns } from './dates.js'
import { n, txt, line, rect, open, dec, stripes, RED } from './svg.js'

const INK = '#1b2430',
  MUTE = '#5d6b7e',
  LINE = '#c9d1db'
export const WIDTH = 1120
const C_NO = 32,
  C_DESC = 300,
  C_W = 54,
  SCALE = 40,
  X0 = C_NO + C_DESC + C_W,
  WEEKS_W = WIDTH - X0 - SCALE
const SEC_H = 16,
  FOOT_H = 16,
  TOP_GAP = 6
const WRAP = 52,
  WRAP_MIN = 20

// At most two lines of 52 characters; a break before position 20 would waste the line.
export function wrap2(text) {
  const t = String(text ?? '').trim()
  if (t.length <= WRAP) return [t]
  let cut = t.lastIndexOf(' ', WRAP)
  const atBlank = cut >= WRAP_MIN
  if (!atBlank) cut = WRAP
  let rest = t.slice(atBlank ? cut + 1 : cut).trim()
  if (rest.length > WRAP) rest = rest.slice(0, WRAP - 1).trimEnd() + '…'
  return [t.slice(0, cut), rest]
}

// Share of an item's work days that fall into each week: Map week → share.
function weekShares(P, x) {
  const out = new Map()
  if (!(x.D > 0) || !(x.s > 0)) return out
  const days = x.e - x.s + 1
  for (let d = x.s; d <= x.e; d++) {
    const k = P.wof(d)
    out.set(k, (out.get(k) || 0) + 1 / days)
  }
  return out
}

// The table rows: a heading per section, then its items that have an analysis.
export function tsRows(c, P) {
  const sum = c.sub
  const rows = []
  for (const g of c.gs || []) {
    const items = g.rows.filter(r => r.a)
    if (!items.length) continue
    rows.push({ h: true, text: (g.no || '') + '. ' + String(g.n || '').toUpperCase(), hgt: SEC_H })
    items.forEach((r, k) => {
      const lines = wrap2(r.u)
      const x = P.it[r.i]
      rows.push({
        no: k + 1,
        lines,
        w: sum > 0 ? (r.j / sum) * 100 : 0,
        weeks: x ? weekShares(P, x) : new Map(),
        hgt: lines.length * 11 + 7,
      })
    })
  }
  return rows
}

export const perPage = set => ((set || {}).ori === 'l' ? 30 : 46)

export function tsPages(rows, per) {
  const pages = []
  for (let k = 0; k < rows.length; k += per) pages.push(rows.slice(k, k + per))
  return pages.length ? pages : [[]]
}

// Width in mm a page's drawing may take so that it fits the printable area both ways.
export function printWidth(h, set = S.set || {}) {
  const paper = ppr(),
    land = set.ori === 'l'
  const pw = (land ? paper.h : paper.w) - 24,
    phgt = (land ? paper.w : paper.h) - 26 - 12
  return Math.max(40, Math.min(pw, (phgt * WIDTH) / h))
}

function header(P, W, cw, HH, col) {
  let out = rect(0, 0, WIDTH, HH, 'fill="' + col + '"')
  const yMid = HH - 12
  const white = 'fill="#fff" font-weight="bold" font-size="10"'
  out += txt(C_NO / 2, yMid, 'No', white + ' text-anchor="middle"')
  out += txt(C_NO + 6, yMid, 'Uraian pekerjaan', white)
  out += txt(C_NO + C_DESC + C_W / 2, yMid, 'Bobot (%)', white + ' font-size="8.5" text-anchor="middle"')
  const cal = P.cal
  if (cal) {
    for (const run of monthRuns(P, W)) {
      const x = X0 + (run.from - 1) * cw,
        w = (run.to - run.from + 1) * cw
      const name = w > 34 ? BLNL[run.m] + ' ' + run.y : BLN[run.m]
      out += txt(x + w / 2, 12, name, 'fill="#fff" font-size="8" text-anchor="middle"')
      out += line(x, 0, x, 18, 'stroke="#ffffff" stroke-opacity="0.5"')
    }
    out += line(X0, 18, X0 + W * cw, 18, 'stroke="#ffffff" stroke-opacity="0.5"')
  }
  const nf = cw < 18 ? 8 : 9.5,
    df = cw < 22 ? 6.5 : 8
  // Below 8 units a week's number would overprint its neighbours': every few weeks then.
  const every = Math.max(1, Math.ceil(8 / cw))
  for (let k = 1; k <= W; k += every) {
    const cx = X0 + (k - 0.5) * cw
    out += txt(
      cx,
      cal ? 31 : 21,
      String(k),
      'fill="#fff" font-weight="bold" font-size="' + nf + '" text-anchor="middle"',
    )
    const wd = cal ? weekDates(P, k) : null
    if (wd) {
      const t = wd.a.getDate() + (cw >= 30 ? '–' + wd.b.getDate() : '')
      out += txt(cx, 44, t, 'fill="#fff" font-size="' + df + '" text-anchor="middle"')
    }
  }
  return out
}

function bodyRows(rows, W, cw, HH, col) {
  let out = '',
    y = HH
  for (const r of rows) {
    if (r.h) {
      out += rect(0, y, WIDTH - SCALE, r.hgt, 'fill="#eef2f7"')
      out += txt(4, y + 11.5, r.text, 'fill="' + INK + '" font-weight="bold" font-size="9"')
    } else {
      out += txt(C_NO / 2, y + 12, String(r.no), 'fill="' + INK + '" font-size="9" text-anchor="middle"')
      r.lines.forEach((l, k) => {
        out += txt(C_NO + 4, y + 12 + k * 11, l, 'fill="' + INK + '" font-size="9"')
      })
      out += txt(X0 - 4, y + 12, dec(r.w, 2), 'fill="' + INK + '" font-size="9" text-anchor="end"')
      // One bar per run of consecutive weeks keeps long items to a few shapes.
      let from = 0,
        prev = 0
      const bar = (a, b) => {
        const x = X0 + (a - 1) * cw,
          w = (b - a + 1) * cw
        out += rect(x, y + 1, w, r.hgt - 2, 'fill="' + col + '" fill-opacity="0.22"')
        out += rect(x, y + r.hgt - 3.5, w, 2.5, 'fill="' + col + '"')
      }
      for (const [k, share] of r.weeks) {
        if (k < 1 || k > W) continue
        if (from && k !== prev + 1) bar(from, prev)
        if (!from || k !== prev + 1) from = k
        prev = k
        if (cw >= 28)
          out += txt(
            X0 + (k - 0.5) * cw,
            y + 11,
            dec(share * r.w, 2),
            'fill="' + INK + '" font-size="7" text-anchor="middle"',
          )
      }
      if (from) bar(from, prev)
    }
    y += r.hgt
    out += line(0, y, X0 + W * cw, y, 'stroke="' + LINE + '" stroke-width="0.6"')
  }
  return out
}

function grid(W, cw, y0, y1, id) {
  let out = ''
  for (const x of [C_NO, C_NO + C_DESC, X0]) out += line(x, y0, x, y1, 'stroke="' + LINE + '"')
  const lw = Math.min(0.6, cw / 2)
  return out + stripes(id, X0, y0, W * cw, y1 - y0, cw, rect(cw - lw, 0, lw, y1 - y0, 'fill="' + LINE + '"'))
}

// The curve's points from 0 % at the left of week 1; only the stretch that crosses the
// band y0…y1 of one page, one point beyond on either side so the clipped line stays whole.
function curvePoints(cum, cw, yOf, y0, y1) {
  const all = [[X0, yOf(0)]].concat(cum.map((c, k) => [X0 + (k + 1) * cw, yOf(c)]))
  let a = 0,
    b = all.length - 1
  while (a < b && all[a + 1][1] > y1) a++
  while (b > a && all[b - 1][1] < y0) b--
  return all.slice(a, b + 1)
}
const poly = pts => pts.map(p => n(p[0]) + ',' + n(p[1])).join(' ')

function footer(P, W, cw, y, plan, cum, real) {
  const small = cw < 26,
    fs = small ? 6.5 : 8,
    dp = small ? 1 : 2
  const lines = [
    ['Bobot rencana per minggu (%)', plan.map(x => dec(x, dp))],
    ['Bobot rencana kumulatif (%)', cum.map(x => dec(x, dp))],
    [
      'Bobot realisasi kumulatif (%)',
      real ? cum.map((_, k) => (k < real.length ? dec(real[k], dp) : '')) : [],
    ],
  ]
  if (real)
    lines.push([
      'Deviasi (%)',
      cum.map((c, k) => {
        if (k >= real.length) return ''
        const d = real[k] - c
        return { t: (d > 0 ? '+' : '') + dec(d, dp), red: d < -0.005 }
      }),
    ])
  let out = ''
  for (const [label, vals] of lines) {
    out += rect(0, y, X0 + W * cw, FOOT_H, 'fill="#f4f6f9"')
    out += txt(C_NO + 4, y + 11, label, 'fill="' + INK + '" font-weight="bold" font-size="8.5"')
    vals.forEach((v, k) => {
      const t = typeof v === 'string' ? v : v.t
      const red = typeof v === 'object' && v.red
      if (t)
        out += txt(
          X0 + (k + 0.5) * cw,
          y + 11,
          t,
          'fill="' + (red ? RED : INK) + '" font-size="' + fs + '" text-anchor="middle"',
        )
    })
    y += FOOT_H
    out += line(0, y, X0 + W * cw, y, 'stroke="' + LINE + '" stroke-width="0.6"')
  }
  return { out, y }
}

function legend(y, col, real) {
  let out = '',
    x = 8
  const item = (draw, label) => {
    out += draw(x) + txt(x + 28, y + 4, label, 'fill="' + MUTE + '" font-size="9"')
    x += 40 + label.length * 5
  }
  item(
    x0 => line(x0, y, x0 + 22, y, 'stroke="' + col + '" stroke-width="2.6"'),
    'Kurva S rencana (kumulatif)',
  )
  if (real)
    item(
      x0 => line(x0, y, x0 + 22, y, 'stroke="' + RED + '" stroke-width="2" stroke-dasharray="5 3"'),
      'Realisasi',
    )
  item(
    x0 => rect(x0, y - 5, 22, 10, 'fill="' + col + '" fill-opacity="0.22"'),
    'Jadwal pelaksanaan pekerjaan (angka = bobot per minggu)',
  )
  return out
}

const suffix = () => Math.random().toString(36).slice(2, 7).padEnd(5, '0')

// Everything the pages share, and each page's rows and height, before any markup.
// real: cumulative realisation % per week, or null.
export function tsLayout(c, P, real) {
  const set = S.set || {}
  const [tabCol, curveCol] = theme(set.cvt)
  const W = Math.max(1, P.W),
    cw = WEEKS_W / W,
    HH = P.cal ? 52 : 34
  const sum = c.sub
  const plan = (P.T > 0 ? P.wk : []).map(x => (sum > 0 ? (x / sum) * 100 : 0))
  let run = 0
  const cum = plan.map(x => (run += x))
  const pages = tsPages(tsRows(c, P), perPage(set))
  const heights = pages.map(p => p.reduce((s, r) => s + r.hgt, 0))
  const real2 = Array.isArray(real) && real.length ? real.map(x => (Number.isFinite(+x) ? +x : 0)) : null
  const foot = (real2 ? 4 : 3) * FOOT_H + 26
  return {
    P,
    set,
    tabCol,
    curveCol,
    W,
    cw,
    HH,
    plan,
    cum,
    pages,
    heights,
    total: heights.reduce((s, h) => s + h, 0) || 1,
    real: real2,
    id: 'tsc' + suffix(),
    H: heights.map((h, pi) => HH + h + (pi === pages.length - 1 ? foot : 4)),
  }
}

// Page pi of the time schedule in its page block.
export function tsPage(L, pi) {
  const { P, W, cw, HH, tabCol, curveCol, cum, pages, total } = L
  const bodyH = L.heights[pi],
    last = pi === pages.length - 1,
    H = L.H[pi]
  const before = L.heights.slice(0, pi).reduce((s, h) => s + h, 0)
  const yOf = p => HH + total - (p / 100) * (total - TOP_GAP) - before
  let body = header(P, W, cw, HH, tabCol) + bodyRows(pages[pi], W, cw, HH, tabCol)
  const y = HH + bodyH
  const clip = L.id + pi
  body += grid(W, cw, HH, y, clip + 'g')
  body += '<clipPath id="' + clip + '">' + rect(X0, HH, W * cw, bodyH) + '</clipPath>'
  body += '<g clip-path="url(#' + clip + ')">'
  const line1 = curvePoints(cum, cw, yOf, HH, y)
  body += '<polyline points="' + poly(line1) + '" fill="none" stroke="' + curveCol + '" stroke-width="2.6"/>'
  for (const [cx, cy] of line1.slice(1))
    if (cy >= HH - 3 && cy <= y + 3)
      body += '<circle cx="' + n(cx) + '" cy="' + n(cy) + '" r="2.2" fill="' + curveCol + '"/>'
  if (L.real)
    body +=
      '<polyline points="' +
      poly(curvePoints(L.real, cw, yOf, HH, y)) +
      '" fill="none" stroke="' +
      RED +
      '" stroke-width="2" stroke-dasharray="5 3"/>'
  body += '</g>'
  const step = pages.length > 1 ? 10 : 25
  for (let p = 0; p <= 100; p += step) {
    const yy = yOf(p)
    if (yy < HH - 0.01 || yy > y + 0.01) continue
    body += line(WIDTH - SCALE, yy, WIDTH - SCALE + 5, yy, 'stroke="' + MUTE + '"')
    body += txt(WIDTH - SCALE + 7, yy + 3, p + '%', 'fill="' + MUTE + '" font-size="8"')
  }
  if (last) {
    const f = footer(P, W, cw, y, L.plan, cum, L.real)
    body += f.out + legend(f.y + 14, curveCol, L.real)
  }
  return (
    '<div class="ah tsw" style="--tsw:' +
    n(printWidth(H, L.set)) +
    'mm">' +
    open(WIDTH, H, 'sc ts', 'Time schedule dan kurva S') +
    rect(0, 0, WIDTH, H, 'fill="#fff"') +
    body +
    rect(0.5, 0.5, WIDTH - 1, H - 1, 'fill="none" stroke="' + LINE + '"') +
    '</svg></div>'
  )
}

export function tsSvg(c, P, real) {
  if (!P) return ''
  const L = tsLayout(c, P, real)
  return L.pages.map((_, pi) => tsPage(L, pi)).join('')
}
