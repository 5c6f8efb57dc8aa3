// The road-condition views as markup over small documents: long tables in
// blocks (every row when drawn whole), texts escaped in fields and cells, and
// the money text the lots are paid in.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { mergeNil } from '../../../ui/nil/nil-core.js'
import { rp } from '../../../ui/nil/nil-markup.js'
import { jalanView } from '../../../ui/nil/nil-view-jalan.js'
import { mutuView } from '../../../ui/nil/nil-view-mutu.js'

const X = `<i>&"x'</i>`
const X_ESC = '&lt;i&gt;&amp;&quot;x&#39;&lt;/i&gt;'
const count = (text, part) => String(text).split(part).length - 1
const stateOf = doc => ({ D: mergeNil(doc), view: 'jalan', shown: {} })

describe('road condition views', () => {
  test('segments: a block of rows and the rest behind a button; whole, every row', () => {
    const jl = Array.from({ length: 130 }, (_, i) => ({ a: i * 100, b: i * 100 + 100, iri: 2 + (i % 12) }))
    const st = stateOf({ jl })
    const shown = String(jalanView(st))
    assert.equal(count(shown, 'data-del="jl.'), 100)
    assert.match(
      shown,
      /100 dari 130 baris ditampilkan · <button[^>]* data-a="more" data-k="jl">tampilkan 30 lagi/,
    )
    const whole = String(jalanView(st, true))
    assert.equal(count(whole, 'data-del="jl.'), 130)
    assert.equal(count(whole, 'data-a="more"'), 0)
    assert.match(String(jalanView(stateOf({}))), /<details class="dc-com" open>[^]*Belum ada segmen\./)
  })

  test('lots: names escaped, the bill link only with a bill, a concrete lot asks its strength shortfall', () => {
    const lot = [
      { nm: X, jenis: 'acwc', tr: 40, ta: 40, kp: 98, v: 10, h: 1000 },
      { nm: 'B', jenis: 'beton', tr: 250, ta: 240, kp: '', kl: 0.2, v: 2, h: 500 },
    ]
    const st = stateOf({ lot })
    const out = String(mutuView(st, false))
    assert.equal(count(out, X), 0)
    assert.equal(count(out, `value="${X_ESC}"`), 1)
    assert.equal(count(out, 'data-rab='), 0)
    assert.equal(count(out, 'aria-label="Kekurangan kuat lentur"'), 1)
    assert.equal(count(String(mutuView(st, true)), 'data-rab='), 2)
    // 10 × 1000 paid whole; the concrete lot 10 mm thin is paid 0,72, its strength not
    // entered counting whole.
    assert.match(out, /<small>Nilai pekerjaan diperiksa<\/small><b>Rp 11\.000<\/b>/)
    assert.match(
      out,
      /<td class="n warn">0,720<\/td><td class="n">Rp 720<\/td><td class="n bad">Rp 280<\/td>/,
    )
  })

  test('whole rupiah, halves rounded up as Math.round does', () => {
    for (const [v, text] of [
      [0, 'Rp 0'],
      [1234567.5, 'Rp 1.234.568'],
      [-2.5, 'Rp -2'],
      [-0.4, 'Rp 0'],
      [0.49999999999999994, 'Rp 0'],
      [NaN, 'Rp 0'],
      [1e14 + 0.5, 'Rp 100.000.000.000.001'],
    ])
      assert.equal(rp(v), text, String(v))
  })
})
