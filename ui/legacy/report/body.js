// The report body: the selected sections that have something to show, numbered in print
// order, the cover first when selected.

import { S, hsdOf } from '../core/state.js'
import { calc } from '../core/calc.js'
import { planOf } from '../sched/plan-memo.js'
import { coverHTML } from '../cover/cover.js'
import { isDraft } from './latest.js'
import { SEC, SECS } from './registry.js'
import { lapSel } from './select.js'
import { sec, hsAttr, needRows } from './frame.js'

const rowsWith = key => (S.rab || []).some(r => r[key] && (r[key].rows || []).length)
const analysisCodes = () => new Set((S.ahsp || []).map(a => a.k))

// Sections that print only when their data exist.
const HAS = {
  besi: () => rowsWith('bs'),
  pot: () => rowsWith('pm'),
  bek: () => rowsWith('bk'),
  mob: () => (S.set?.mob?.rows || []).length > 0,
  prod: () => {
    const codes = analysisCodes()
    return (S.set?.prdL || []).some(p => codes.has(p.k))
  },
  hlok: () => Object.keys(S.set?.hlok || {}).some(k => hsdOf(k)),
  revc: () => (S.revs || []).length > 0,
  cco: () => !!S.set?.krev,
  lh: () => (S.log || []).length > 0,
  smkk: () => !!S.set?.smkk?.on,
}

export const hasData = id => !HAS[id] || HAS[id]()

// ids → markup; a section whose renderer has not arrived yet is left out.
export function lapBody(ids, c = calc(), P = planOf(c)) {
  let n = 0,
    out = ''
  for (const id of ids) {
    if (!hasData(id)) continue
    if (id === 'cover') {
      out += '<section class="rep cvsec" data-sec="cover">' + coverHTML() + '</section>'
      continue
    }
    if (!c.rows.length || typeof SEC[id] !== 'function') continue
    out += sec(id, SEC[id](c, P), ++n, c)
  }
  return out
}

export const draftAttr = () => (isDraft() ? ' data-draft="1"' : '')

// The bare report of the current selection inside the heading-style wrapper.
export const reportPlain = () => '<div ' + hsAttr() + draftAttr() + '>' + lapBody(lapSel()) + '</div>'

// The number a section carries in the report as selected; an unselected one its place
// in the full list.
export function secNo(id) {
  const printed = ids => ids.filter(x => x !== 'cover' && hasData(x) && typeof SEC[x] === 'function')
  const sel = printed(lapSel())
  const k = sel.indexOf(id)
  if (k >= 0) return k + 1
  return printed(SECS.map(s => s[0])).indexOf(id) + 1
}

// One section on its own tab, framed as it prints; the bill empty, the placeholder.
export function secScreen(id, c = calc(), P = planOf(c)) {
  if (!c.rows.length) return needRows(c)
  return '<div ' + hsAttr() + draftAttr() + '>' + sec(id, SEC[id](c, P), secNo(id), c) + '</div>'
}
