// Placement of the items on the work-day axis: section logic, the anchor
// that the next item of a section follows, technical constraints and the
// number of people the site holds.

import { up } from './round.js'
import { GCN, GREL, CURED } from './sections.js'
import { isMinor, labLoad } from './crew.js'
import { topo } from './tech.js'
import { SiteLoad } from './load.js'

const MAX_MOVES = 3000
const FULL = ' · digeser karena kapasitas tenaga di lokasi penuh'

const cure = c => (c > 0 ? ' + ' + c + ' hari perawatan beton' : '')
const spanOf = g => g.e - g.s + 1

// Prefix maximum over ranks 0 … size-1 (a Fenwick tree): the highest rank
// marked below a given rank, or -1.
function prefixMax(size) {
  const tree = new Int32Array(size + 1).fill(-1)
  return {
    mark(k) {
      for (let i = k + 1; i <= size; i += i & -i) if (tree[i] < k) tree[i] = k
    },
    below(k) {
      let best = -1
      for (let i = k; i > 0; i -= i & -i) if (tree[i] > best) best = tree[i]
      return best
    },
  }
}

// The sections made so far, for the nearest one before a section (by
// section index bi, a number), of one category or of any. Sections are made
// in placement order, not index order, so a sorted scan per new section
// would cost O(sections²).
function madeSections(rows) {
  const order = [...new Set(rows.map(row => row.bi))].sort((a, b) => a - b)
  const rank = new Map(order.map((bi, k) => [bi, k]))
  const byRank = new Array(order.length),
    any = prefixMax(order.length),
    byCat = new Map()
  return {
    add(g) {
      const k = rank.get(g.bi)
      byRank[k] = g
      any.mark(k)
      if (!byCat.has(g.cat)) byCat.set(g.cat, prefixMax(order.length))
      byCat.get(g.cat).mark(k)
    },
    // category undefined: of any category.
    before(bi, category) {
      const tree = category === undefined ? any : byCat.get(category)
      const k = tree ? tree.below(rank.get(bi)) : -1
      return k < 0 ? undefined : byRank[k]
    },
  }
}

// The earliest start from s on whose D days all have room for a crew of
// `crew`, moved at most MAX_MOVES days. A start whose window holds a
// crowded day c fails, and so does every start up to c or on a crowded
// day: jump past them all.
function roomFrom(load, s, D, crew, cap) {
  const last = s + MAX_MOVES
  while (s < last) {
    const c = load.firstCrowded(s, crew, cap)
    if (c < 0 || c >= s + D) return s
    s = load.firstFree(c + 1, crew, cap)
  }
  return last
}

function widen(g, s, e) {
  if (g.e < g.s) {
    g.s = s
    g.e = e
  } else {
    g.s = Math.min(g.s, s)
    g.e = Math.max(g.e, e)
  }
}

// P: the run's fixed facts {rows, an, roles, cons, groups, cat, list, pos,
// order}: per row its crew analysis, role, constraints and section category, the
// constraints' predecessor groups, the technical list, each row's position
// in it and the pass-1 processing order. dur: per row
// {D}; cap: persons per day, 0 = none; secDur: section durations of an
// earlier pass, by section index; stopAfter: a day count past which the
// run may stop, returning only {T, cut: true}.
export function spanRun(P, dur, cap, order, secDur, stopAfter = Infinity) {
  const { rows, roles, cons, cat, groups } = P
  const n = rows.length,
    se = new Array(n),
    why = new Array(n).fill('')
  // Per predecessor group, over its rows placed so far: the latest start,
  // end and 70 % point — every constraint against a group needs only these.
  const done = groups.list.map(() => ({ n: 0, s: -Infinity, e: -Infinity, s70: -Infinity }))
  const secs = new Map(),
    made = [],
    placed = madeSections(rows)
  const load = cap > 0 ? new SiteLoad() : null
  let T = 0

  function gOf(bi, category) {
    let g = secs.get(bi)
    if (g) return g
    const nearest = c => placed.before(bi, c),
      previous = placed.before(bi)
    let st = 1,
      w = 'awal proyek',
      found = false,
      raised = false
    for (const [pc, type, x] of GREL[category] || []) {
      const pg = nearest(pc)
      if (!pg) continue
      found = true
      let day, text
      if (type == 'FS') {
        day = pg.e + 1 + x
        text = 'setelah ' + GCN[pc] + ' selesai' + cure(x)
      } else {
        const d = secDur && secDur.has(pg.bi) ? secDur.get(pg.bi) : spanOf(pg)
        day = pg.s + up(x * d)
        text = 'saat ' + GCN[pc] + ' berjalan ' + Math.round(x * 100) + '%'
      }
      if (day > st) {
        st = day
        w = text
      }
    }
    const same = category != 'lain' && nearest(category)
    if (same) {
      const c = CURED.has(category) ? 7 : 0
      if (same.e + 1 + c > st) {
        st = same.e + 1 + c
        w = 'setelah kelompok ' + GCN[category] + ' sebelumnya selesai' + cure(c)
        raised = true
      }
    }
    if (!found && !raised && previous) {
      st = previous.e + 1
      w = 'setelah kelompok sebelumnya selesai'
    }
    g = { bi, cat: category, s: st, e: st - 1, st, w, prev: null }
    secs.set(bi, g)
    made.push(g)
    placed.add(g)
    return g
  }

  for (const i of order) {
    const row = rows[i],
      A = P.an[i],
      D = dur[i].D
    if (!A || !D) {
      se[i] = [0, 0]
      continue
    }
    const r = row.r,
      mode = r.jm == 'u' || r.jm == 'b' || r.jm == 'm' ? r.jm : 'a'
    const g = gOf(row.bi, cat[i]),
      p = g.prev,
      minor = isMinor(A, D)
    let s, text
    if (mode == 'm' && +r.s > 0) {
      s = Math.round(+r.s)
      text = 'manual'
    } else if (mode == 'b' && p) {
      s = p[0]
      text = 'bersamaan (manual)'
    } else if (mode == 'u') {
      s = p ? p[1] + 1 : g.st
      text = 'setelah sebelumnya (manual)'
    } else if (!p) {
      s = g.st
      text = 'awal kelompok: ' + g.w
    } else if (minor) {
      s = p[1]
      text = 'pekerjaan kecil, bersamaan akhir pekerjaan sebelumnya'
    } else if (D >= 3 && p[1] - p[0] + 1 >= 3) {
      s = Math.max(p[0] + up((p[1] - p[0] + 1) / 2), p[1] - D + 2)
      text = 'bertahap mengikuti pekerjaan sebelumnya (mulai saat 50%)'
    } else {
      s = p[1] + 1
      text = 'setelah pekerjaan sebelumnya'
    }

    if (mode == 'a')
      for (const [preds, type, lag, reason] of cons[i]) {
        const a = done[groups.id.get(preds)]
        if (!a.n) continue
        const day =
          type == 'FS' ? a.e + 1 + lag : type == 'SS' ? a.s + lag : type == 'SS70' ? a.s70 : a.e + lag - D + 1
        if (day > s) {
          s = day
          if (reason) text = reason
        }
      }
    s = Math.max(1, s)

    const persons = labLoad(A, +r.v, D)
    if (cap > 0) {
      if (mode != 'm') {
        const asked = s
        s = roomFrom(load, s, D, Math.min(persons, cap), cap)
        if (s > asked) text += FULL
      }
      load.add(s, D, persons)
    }
    const e = s + D - 1
    se[i] = [s, e]
    why[i] = text
    for (const g of groups.memberOf[i]) {
      const a = done[g]
      a.n++
      a.s = Math.max(a.s, s)
      a.e = Math.max(a.e, e)
      a.s70 = Math.max(a.s70, s + up(0.7 * D))
    }

    // Practical columns rise with the wall; they do not lengthen the section.
    if (!(roles[i].role == 'kpr' && mode == 'a')) {
      const keep = p && (mode == 'b' || mode == 'm' || (mode == 'a' && minor))
      if (!keep) g.prev = [s, e]
      widen(g, s, e)
    }
    T = Math.max(T, e)
    if (T > stopAfter) return { T, cut: true }
  }
  for (let i = 0; i < n; i++) if (!se[i]) se[i] = [0, 0]
  return { se, T, gs: made.sort((a, b) => a.bi - b.bi), why }
}

// The longest duration among the items a run places.
function longestPlaced(an, dur) {
  let longest = 0
  for (let i = 0; i < an.length; i++) if (an[i] && dur[i].D > longest) longest = dur[i].D
  return longest
}

// Pass 1 places without the site limit; with a limit, pass 2 places again
// in pass-1 start order, using pass-1 section durations for the SS rules.
// The end only grows while items are placed, so a run past stopAfter
// days may stop there; pass 1 may stop only when it is the last pass.
// Every placed item ends on or after day D, so one item longer than
// stopAfter settles it before anything is placed.
export function span(P, dur, cap, stopAfter = Infinity) {
  const longest = longestPlaced(P.an, dur)
  if (longest > stopAfter) return { T: longest, cut: true }
  const first = spanRun(P, dur, 0, P.order, null, cap ? Infinity : stopAfter)
  if (!cap) return first
  const start = first.se.map(x => x[0])
  const byStart = P.list.slice().sort((a, b) => start[a] - start[b] || P.pos[a] - P.pos[b])
  const prio = new Array(P.rows.length)
  byStart.forEach((i, rank) => {
    prio[i] = rank
  })
  const secDur = new Map(first.gs.map(g => [g.bi, spanOf(g)]))
  return spanRun(P, dur, cap, topo(P.cons, prio, P.groups), secDur, stopAfter)
}
