// Technical rules of road and bridge work: concrete elements, asphalt layers and their
// binders, earthwork, bridge items, lump sums and the price links of the cost helpers.
// Word rules match whole words: "kerja" is not found inside "pekerjaan".

import { S } from '../core/state.js'
import { word, matchAny, lower, textMemo } from '../plan/words.js'
import { unz } from '../price/auto.js'
import { item, finding } from './rules-data.js'
import { TECH } from './tech/common.js'
import { elements } from './tech/concrete.js'
import { road } from './tech/road.js'
import { lumpAndLinks } from './tech/lump.js'

export { gradeOf } from './tech/concrete.js'
export { setSiteCalc } from './tech/common.js'

const SAFETY = ['smkk', word('k3'), 'keselamatan']
const unitOf = textMemo(unz)

// Rules on the technique of the work; rows without an analysis are left out.
export function techRules(I, c, state = S) {
  const rows = []
  for (const row of c.rows)
    if (row.a)
      rows.push({ row, text: lower(row.u) + ' ' + lower(String(row.a.n ?? '')), unit: unitOf(row.a.s) })
  elements(I, rows)
  road(I, rows)
  lumpAndLinks(I, c, state)
  // The texts of the rows with an analysis are lower-cased above already.
  const safe =
    rows.some(r => matchAny(r.text, SAFETY)) || c.rows.some(row => !row.a && matchAny(lower(row.u), SAFETY))
  if (!safe)
    I.push(
      finding(
        1,
        'p',
        TECH,
        'Belum ada item biaya penerapan SMKK. Untuk pekerjaan konstruksi pemerintah, biaya SMKK wajib dicantumkan sebagai item tersendiri (Permen PUPR No. 10 Tahun 2021; contoh analisa lampiran V A.7): klik tombol “Biaya SMKK” di tab RAB. Abaikan bila proyek swasta/perorangan.',
        'rab',
      ),
    )
}
