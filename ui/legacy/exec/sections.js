// The execution and contract sections in the report, and the realisation series the
// S-curve section prints.

import { S } from '../core/state.js'
import { SEC } from '../report/registry.js'
import { later } from '../report/hooks.js'
import { secMon } from './sec-mon.js'
import { secLh } from './sec-lh.js'
import { secRevc, secCco } from './sec-rev.js'
import { secBq, secPen } from './sec-bq.js'
import { secTkdn } from './sec-tkdn.js'
import { monData, monLast } from './mon.js'

SEC.mon = secMon
SEC.lh = secLh
SEC.revc = secRevc
SEC.cco = secCco
SEC.bq = secBq
SEC.pen = secPen
SEC.tkdn = secTkdn

later.monReal = (c, P) => (P && monLast(S.mon) ? monData(c, P, monLast(S.mon), S.mon).real : [])
