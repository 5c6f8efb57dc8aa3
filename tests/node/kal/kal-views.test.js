// The field calculators' views as markup over small documents: every text
// escaped where it lands (fields, cells, drawing labels), and what each view
// draws from the survey and the schedule it is given.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { mergeKal } from '../../../ui/kal/kal-core.js'
import { haulView } from '../../../ui/kal/kal-view-haul.js'
import { qryView } from '../../../ui/kal/kal-view-qry.js'
import { scheduledRows, tlView } from '../../../ui/kal/kal-view-tl.js'

const X = `<i>&"x'</i>`
const X_ESC = '&lt;i&gt;&amp;&quot;x&#39;&lt;/i&gt;'
const count = (text, part) => String(text).split(part).length - 1

describe('field calculator views', () => {
  test('quarries: names escaped in fields and drawing, one row per quarry, distances in km', () => {
    const D = mergeKal({
      qry: {
        a: 0,
        b: 1000,
        L: [
          { n: X, mat: X, s: 0, off: 2 },
          { n: 'B', s: 500, off: 0 },
        ],
      },
    })
    const out = String(qryView(D))
    assert.equal(count(out, X), 0)
    assert.equal(count(out, `value="${X_ESC}"`), 2)
    assert.match(out, new RegExp(`<text [^>]*>${X_ESC} \\(2,0 km\\)</text>`))
    assert.equal(count(out, 'data-del='), 2)
    // 2 km to the access point plus a mean 0,5 km along the road; from the middle 0,25 km.
    assert.match(out, /<b>2,50 km<\/b>.*<b>0,25 km<\/b>/)
  })

  test('haul: without a survey the way to one, with it the loops and the overhaul', () => {
    const D = mergeKal({ fh: 50 })
    assert.match(String(haulView(D, null)), /data-act="ukur">Buka Penampang &amp; STA</)
    const ord = [0, 100, 0].map((m, i) => ({ sta: i * 100, m }))
    const out = String(haulView(D, { vol: { ord, buang: 0, borrow: 0 } }))
    // One loop over 200 m: 100 m³ moved a mean 100 m, 50 m of it beyond the free haul.
    assert.equal(count(out, '<tr><td>0+000 – 0+200</td>'), 1)
    assert.equal(count(out, '<td class="n">100 m</td>'), 1)
    assert.match(out, /<small>Angkutan lebih \(overhaul\)<\/small><b>5,0 m³·km<\/b>/)
    assert.match(out, /dengan <b>0,10 km<\/b>/)
  })

  test('time–location: scheduled rows only, own stations over the road, text escaped', () => {
    const D = mergeKal({ tl: { a: 100, b: 900, r: { r1: { a: 300 } } } })
    const dd = {
      rows: [
        { id: 'r1', no: '1', u: X, g: X, w0: 2, w1: 4 },
        { id: 'r2', no: '2', n: 'tanpa uraian', w0: 1 },
        { id: 'r3', no: '3', u: 'tidak dijadwalkan', w0: 0 },
      ],
    }
    assert.deepEqual(
      scheduledRows(D.tl, dd).map(r => [r.id, r.u, r.w0, r.w1, r.a, r.b]),
      [
        ['r1', X, 2, 4, 300, 900],
        ['r2', 'tanpa uraian', 1, 1, 100, 900],
      ],
    )
    const out = String(tlView(D, dd))
    assert.equal(count(out, X), 0)
    assert.equal(count(out, '<input data-tl='), 4)
    assert.equal(count(out, `<td>${X_ESC}</td>`), 1)
    assert.equal(count(out, '<td>M2–M4</td>'), 1)
    assert.equal(count(out, '<span><i style="background:'), 2)
    assert.match(String(tlView(D, null)), /Belum ada jadwal/)
  })
})
