// The quantity calculators, the DXF reader and the volume hints behind the volume tab.

import { S, ahspOf } from '../core/state.js'
import { save } from '../persist/autosave.js'
import { vs } from '../kit/view-state.js'
import { redraw } from '../kit/drawn.js'
import { vgBox, vgExample } from '../takeoff/hints.js'
import { volTools } from './vol-tools.js'
import { openBesi } from './rebar.js'
import { openPm } from './section.js'
import { openBek } from './formwork.js'
import { openDxf } from './dxf.js'

function example(i) {
  const r = S.rab[i]
  if (!r || !vgExample(r, ahspOf(r.a))) return
  vs.vOpen.add(i)
  save()
  redraw()
}

Object.assign(volTools, {
  bs: openBesi,
  pm: openPm,
  bk: openBek,
  dxf: openDxf,
  guide: i => (S.rab[i] ? vgBox(i, ahspOf(S.rab[i].a), S.rab[i].u) : ''),
  example,
})
