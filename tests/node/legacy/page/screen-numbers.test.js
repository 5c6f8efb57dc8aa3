// What every estimator tab shows of a priced template whose rates have decimals: numbers with
// the Indonesian decimal comma and no date in the ISO form, as the printed reports write them.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { templateDocData } from '../../lib/template-doc-data.js'
import '../../../../ui/legacy/assemble.js'
import { viewOf } from '../../../../ui/legacy/page/views.js'
import { TABS } from '../../../../ui/legacy/page/tab-ids.js'
import { vs } from '../../../../ui/legacy/kit/view-state.js'

// The monitoring table's figures keep the point the monitoring report prescribes; the
// schedule's holiday field describes its own input form.
const ALLOWED = [/<table class="ts mont">[^]*?<\/table>/g, /format TTTT-BB-HH[^<]*/g]

// Visible text of a view's markup: no styles, no tags, no attribute values.
const shown = html => {
  let t = html.replace(/<style[^]*?<\/style>/g, '')
  for (const re of ALLOWED) t = t.replace(re, '')
  return t.replace(/<[^>]+>/g, '\n').replace(/&nbsp;/g, ' ')
}

test('every tab writes decimals with a comma and dates in Indonesian', async () => {
  await templateDocData('jbl', { oh: 12.5, ppn: 11.5, ohp: 13.25, pf: -2.5, ttdT: '2026-12-16' })
  const faults = []
  for (const [tab] of TABS) {
    vs.tab = tab
    for (const line of shown(viewOf(tab).html()).split('\n')) {
      // A decimal point before a percent or a unit: 12.5%, 1.03 m3.
      if (/(?<![\d.,])\d+\.(\d{1,2}|\d{4,})(?![\d.,])\s?(%|m3|m2|m'|kg|ton|liter|hari|jam)/.test(line))
        faults.push(tab + ': ' + line.trim())
      if (/\b20\d\d-\d\d-\d\d\b/.test(line)) faults.push(tab + ': ' + line.trim())
    }
  }
  assert.deepEqual(faults, [])
})
