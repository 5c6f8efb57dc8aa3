// The drawings the printed sections leave to the schedule views.

import { later } from '../report/hooks.js'
import { gantt } from './gantt.js'
import { barsSvg } from './kurva.js'
import { tsSvg } from './ts.js'

later.tkBars = (c, P, label) => (P ? barsSvg(P.wkTk, label) : '')
later.jadwalBars = (c, P, items) => {
  const drawn = (items || []).filter(x => x.o.a)
  return drawn.length ? '<div class="ah">' + gantt(P, drawn) + '</div>' : ''
}
later.kurvaTs = (c, P, real) => tsSvg(c, P, Array.isArray(real) && real.length ? real : null)
