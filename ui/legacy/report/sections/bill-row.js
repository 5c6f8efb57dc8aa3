// One bill item as the bill and the offer print it, and the sum lines under them.

import { row, NUM } from '../../../shared/text.js'
import { fq } from '../../../shared/format.js'

// Number, description, analysis code (with `code`), unit, volume, then the unit price `hs`
// and the amount `j` as text; `ck` is the amount's check key.
export const billRow = (x, { code = false, hs, j, ck }) =>
  row([
    x.k,
    x.u,
    ...(code ? [x.r.a || '-'] : []),
    x.a?.s || '',
    [fq(x.r.v), NUM],
    [hs, NUM],
    [j, { num: true, 'data-ck': ck }],
  ])

// A sum line of a table of `cols` columns: its label across all but the number and amount.
export const billSum = (cols, cls, label, value, ck) =>
  row(['', [label, { colspan: cols - 2 }], [value, { num: true, 'data-ck': ck }]], { class: cls })
