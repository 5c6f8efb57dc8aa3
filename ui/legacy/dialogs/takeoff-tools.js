// The quantity calculators and the DXF reader behind the volume tab's buttons.

import { volTools } from './vol-tools.js'
import { openBesi } from './besi.js'
import { openPm } from './penampang.js'
import { openBek } from './bekisting.js'
import { openDxf } from './dxf.js'

Object.assign(volTools, { bs: openBesi, pm: openPm, bk: openBek, dxf: openDxf })
