// The execution and contract sections in the report, and the realisation series the
// S-curve section prints.

import { S } from '../../core/state.js'
import { SEC } from '../registry.js'
import { later } from '../hooks.js'
import { secMon } from './mon.js'
import { secLh } from './lh.js'
import { secRevc, secCco } from './rev.js'
import { secBq, secPen } from './bq.js'
import { secTkdn } from './tkdn.js'
import { monData, monLast } from '../../exec/mon.js'

SEC.mon = secMon
SEC.lh = secLh
SEC.revc = secRevc
SEC.cco = secCco
SEC.bq = secBq
SEC.pen = secPen
SEC.tkdn = secTkdn

later.monReal = (c, P) => (P && monLast(S.mon) ? monData(c, P, monLast(S.mon), S.mon).real : [])
