// Everything the sheet builders read, gathered from the estimate once per workbook.

import { S, hsdOf } from '../core/state.js'
import { calc, typ, unit, hsSrc, bulat } from '../core/calc.js'
import { num, numID, fq, ROM, terbilang } from '../../shared/format.js'
import { filled, bvLine } from '../core/sections.js'
import { planOf } from '../sched/plan-memo.js'
import { groupMat } from '../buy/groups.js'
import { longDate, noteLines } from '../report/rekap.js'
import { theme } from '../cover/themes.js'
import { ppr } from '../kit/paper.js'
import { isDraft, critCount } from '../report/latest.js'
import { vcode } from '../report/marks.js'
import { smkkOn, smkkSheetRows, smkkWhole } from '../cost/smkk.js'

const two = n => String(n).padStart(2, '0')
const dateShort = d => (d ? two(d.getDate()) + '/' + two(d.getMonth() + 1) + '/' + d.getFullYear() : '')
const setNum = (set, key, dflt) => (set[key] == null ? dflt : num(set[key]))

// The book's frame: theme colour, paper and the draft flag at the moment it is built.
export function bookMeta(draft) {
  const set = S.set || {}
  return { primary: theme(set.cvt)[0], paper: ppr().x, draft, set }
}

export function bookCtx({ draft = isDraft(), withPlan = true } = {}) {
  const set = S.set || {}
  const c = calc()
  const P = withPlan ? planOf(c) : null
  const ppn = setNum(set, 'ppn', 11)
  return {
    c,
    P,
    set,
    oh: setNum(set, 'oh', 10),
    ppn,
    rs: setNum(set, 'rhs', 0),
    draft,
    crit: critCount(),
    code: draft ? '' : vcode(c),
    now: new Date().toLocaleString('id-ID'),
    smkk: smkkOn() ? smkkSheetRows() : null,
    smkkWhole: smkkWhole(),
    num,
    numID,
    fq,
    ROM,
    terbilang,
    filled,
    bvLine,
    hsdOf,
    typ,
    unit,
    hsSrc,
    bulat,
    groupMat,
    longDate,
    noteLines,
    dateShort,
  }
}
