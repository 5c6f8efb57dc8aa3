// The shared markup builders: whatever a value holds arrives escaped in cells, attributes
// and options; only markup marked as built passes through.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { attrs, cell, datalist, options, raw, row } from '../../../ui/shared/text.js'

const NASTY = 'a<b & "c"'
const SAFE = 'a&lt;b &amp; &quot;c&quot;'

test('cells and rows escape values, in text and attributes', () => {
  const cases = [
    [cell(NASTY), `<td>${SAFE}</td>`],
    [cell(12.5, { num: true }), '<td class="n">12.5</td>'],
    [cell('x', { num: true, cls: 'b' }), '<td class="n b">x</td>'],
    [cell('x', { colspan: 3, 'data-ck': NASTY }), `<td colspan="3" data-ck="${SAFE}">x</td>`],
    [cell(NASTY, { th: true, title: NASTY }), `<th title="${SAFE}">${SAFE}</th>`],
    [cell(null), '<td></td>'],
    [cell(0), '<td>0</td>'],
  ]
  for (const [got, want] of cases) assert.equal(String(got), want)

  assert.equal(
    row([NASTY, [NASTY, { num: true }], cell('z', { cls: 'c' })], { class: 'chg', 'data-i': NASTY }),
    `<tr class="chg" data-i="${SAFE}"><td>${SAFE}</td><td class="n">${SAFE}</td><td class="c">z</td></tr>`,
  )
  // A string that looks like a cell is still a value.
  assert.equal(row(['<td>x</td>']), '<tr><td>&lt;td&gt;x&lt;/td&gt;</td></tr>')
})

test('markup marked as built passes through; attributes leave out missing values', () => {
  assert.equal(String(cell('<b>1</b>', { raw: true })), '<td><b>1</b></td>')
  assert.equal(String(cell(raw('<i>x</i>'), { num: true })), '<td class="n"><i>x</i></td>')
  assert.equal(row([raw('<b>–</b>'), 'a']), '<tr><td><b>–</b></td><td>a</td></tr>')
  assert.equal(row([]), '<tr></tr>')
  assert.equal(attrs({ a: null, b: undefined, c: false, d: '', e: true, f: 0 }), ' d="" e f="0"')
  assert.equal(attrs(null), '')
})

test('options escape values and labels and mark the chosen one', () => {
  assert.equal(
    options(
      [
        [NASTY, NASTY],
        ['2', 'dua', { disabled: true }],
      ],
      NASTY,
    ),
    `<option value="${SAFE}" selected>${SAFE}</option><option value="2" disabled>dua</option>`,
  )
  assert.equal(options(['x', 'y'], 'y'), '<option value="x">x</option><option value="y" selected>y</option>')
  // Strict by default; a test compares however the caller needs.
  assert.equal(options([[1, 'satu']], '1'), '<option value="1">satu</option>')
  assert.equal(
    options([[1, 'satu']], v => String(v) === '1'),
    '<option value="1" selected>satu</option>',
  )
  assert.equal(options([], 'x'), '')
  assert.equal(options([['a', 'A', 'catatan']]), '<option value="a">A</option>')
})

test('a class given as an attribute keeps its place among the others', () => {
  assert.equal(String(cell('–', { colspan: 9, class: 'empty' })), '<td colspan="9" class="empty">–</td>')
  assert.equal(String(cell('1', { num: true, 'data-ck': 'x' })), '<td class="n" data-ck="x">1</td>')
})

test('a datalist escapes its id and suggestions', () => {
  assert.equal(
    datalist('d"1', [NASTY, 'm3']),
    `<datalist id="d&quot;1"><option value="${SAFE}"><option value="m3"></datalist>`,
  )
})
