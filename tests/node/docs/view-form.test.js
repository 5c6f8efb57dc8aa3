// The form pane and what a change of its fields stores, over a small fixture.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { emptyExtras } from '../../../ui/docs/doc-state.js'
import { ENTRIES } from '../../../ui/docs/registry.js'
import { formChange, formPane } from '../../../ui/docs/view-form.js'

const X = `<i>&"x'</i>`
const field = (dataset, value = '', more = {}) => ({ dataset, value, ...more })

test('a field change stores where its data attributes say; other elements store nothing', () => {
  const S = { f: {}, x: { ...emptyExtras(), reg: [{ no: 'A', sel: false }] } }
  const cases = [
    [field({ k: 'nomor', s: 'ba_lap' }, X), 'f', () => S.f.ba_lap.nomor === X],
    [field({ k: 'nomor', s: 'ba_lap' }, X), '', () => true],
    [field({ mc: 'r1' }, '1.250,5'), 'x', () => S.x.mc.r1 === 1250.5],
    [field({ mc: 'r1' }, ' '), 'x', () => !('r1' in S.x.mc)],
    [field({ esk: 'o_upah' }, '105,25'), 'x', () => S.x.esk.o_upah === 105.25],
    [field({ r: '0', rf: 'sel' }, '', { checked: true }), 'x', () => S.x.reg[0].sel === true],
    [field({ r: '0', rf: 'ke' }, 'PPK'), 'x', () => S.x.reg[0].ke === 'PPK'],
    [field({ r: '4', rf: 'ke' }, 'PPK'), null, () => S.x.reg.length === 1],
    [field({}, 'x'), null, () => true],
  ]
  for (const [t, part, check] of cases) {
    assert.equal(formChange(S, t), part, JSON.stringify(t.dataset))
    assert.ok(check(), JSON.stringify(t.dataset))
  }
})

test('the form escapes every value it shows and marks the chosen options', () => {
  const entry = ENTRIES.find(e => e.id === 'reg')
  const tpl = {
    desc: X,
    fields: [
      { k: 'a', l: X, ph: X },
      { k: 'b', l: 'B', type: 'sel', opt: ['x', X] },
      { k: 'c', l: 'C', type: 'row' },
    ],
  }
  const D = { rows: [{ id: 'r"1', no: '1', u: X }] }
  const x = { ...emptyExtras(), reg: [{ no: X, t: 'T', st: 'Dikirim', sel: true }] }
  const html = String(formPane({ entry, tpl, F: { a: X, b: X, c: 'r"1' }, values: {}, D, x }))
  const SAFE = '&lt;i&gt;&amp;&quot;x&#39;&lt;/i&gt;'
  assert.ok(!html.includes(X))
  assert.match(
    html,
    new RegExp(`<div class="dc-form-head"><h2>Register dokumen &amp; transmittal</h2><p>${SAFE}</p></div>`),
  )
  assert.ok(
    html.includes(
      `<label class="dc-f"><span>${SAFE}</span><input type="text" data-k="a" data-s="reg" value="${SAFE}" placeholder="${SAFE}"></label>`,
    ),
  )
  assert.ok(html.includes(`<option>x</option><option selected>${SAFE}</option>`))
  assert.ok(html.includes(`<option value="r&quot;1" selected>1 ${SAFE}</option>`))
  assert.ok(
    html.includes(
      `<td><input type="checkbox" data-r="0" data-rf="sel" checked aria-label="Pilih untuk transmittal"></td>`,
    ),
  )
  assert.ok(html.includes(`<td><input type="text" data-r="0" data-rf="no" value="${SAFE}"></td>`))
  assert.ok(html.includes(`<option selected>Dikirim</option>`))
})
