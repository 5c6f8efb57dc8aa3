// The drawings the printed sections leave to the schedule views; while the schedule tab
// collects, the large ones wait until they come into view.

import { later } from '../hooks.js'
import { gantt, ganttHeight } from '../../sched/gantt.js'
import { barsSvg } from '../../sched/kurva.js'
import { tsLayout, tsPage, WIDTH } from '../../sched/ts.js'
import { collecting, later as defer } from '../../sched/lazy.js'

later.tkBars = (c, P, label) => (P ? barsSvg(P.wkTk, label) : '')

later.jadwalBars = (c, P, items) => {
  const drawn = (items || []).filter(x => x.o.a)
  if (!drawn.length) return ''
  const draw = () => '<div class="ah">' + gantt(P, drawn) + '</div>'
  return collecting() ? defer(draw, 760, ganttHeight(drawn.length)) : draw()
}

later.kurvaTs = (c, P, real) => {
  if (!P) return ''
  const L = tsLayout(c, P, Array.isArray(real) && real.length ? real : null)
  return L.pages
    .map((_, pi) => (collecting() ? defer(() => tsPage(L, pi), WIDTH, L.H[pi]) : tsPage(L, pi)))
    .join('')
}
