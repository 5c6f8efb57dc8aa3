import { test } from 'node:test'
import assert from 'node:assert/strict'
import {
  num,
  rpNum,
  numID,
  fq,
  rp,
  fmtRp,
  money,
  fmtIn,
  fmtWhole,
  fmtCoef,
  rpLiveText,
  rpLive,
  terbilang,
  ROM,
  roundStep,
  roundDp,
} from '../../../ui/shared/format.js'

test('number readers', () => {
  const cases = [
    // text, num, rpNum, numID
    ['1.250', 1.25, 1250, 1250],
    ['Rp 1.250,75', 1250.75, 1250.75, 1250.75],
    ['12.50 m3', 12.5, 12.5, 12.5],
    ['12,5', 12.5, 12.5, 12.5],
    ['1.234.567', 1234567, 1234567, 1234567],
    ['1.234,5', 1234.5, 1234.5, 1234.5],
    ['150.000', 150, 150000, 150000],
    ['1.250.000,5', 1250000.5, 1250000.5, 1250000.5],
    ['rp. 150.000', 150, 150000, 150],
    ['-1.250', -1.25, -1.25, -1250],
    ['1,234,567', 1234567, 1234567, 1234567],
    ['1,234.5', 1234.5, 1234.5, 1234.5],
    ['tidak ada', 0, 0, 0],
    ['', 0, 0, 0],
  ]
  for (const [t, n, r, i] of cases) {
    assert.equal(num(t), n, `num(${t})`)
    assert.equal(rpNum(t), r, `rpNum(${t})`)
    assert.equal(numID(t), i, `numID(${t})`)
  }
  assert.equal(num(12.75), 12.75)
  assert.equal(num(NaN), 0)
  assert.equal(num(null), 0)
})

test('number writers', () => {
  assert.equal(fq(1234.56789), '1.234,5679')
  assert.equal(fq(-0.00001), '0')
  assert.equal(rp(1250000), 'Rp 1.250.000')
  assert.equal(rp(1249.5), 'Rp 1.250')
  for (const [v, whole] of [
    [1249.5, '1.250'],
    [-1250.6, '-1.251'],
    ['65000', '65.000'],
    [1e15, '1.000.000.000.000.000'],
    ['abc', '0'],
    [undefined, '0'],
  ])
    assert.equal(fmtWhole(v), whole, `fmtWhole(${v})`)
  for (const [v, money, vol] of [
    [1250000, '1.250.000', '1250000'],
    [1250.5, '1.250,5', '1250,5'],
    [0.123456, '0,12', '0,1235'],
    ['', '', ''],
    [null, '', ''],
    [undefined, '', ''],
    ['abc', '', ''],
    [NaN, '', ''],
  ]) {
    assert.equal(fmtRp(v), money, `fmtRp(${v})`)
    assert.equal(fmtIn(v), vol, `fmtIn(${v})`)
  }
})

test('coefficients keep every decimal, with a comma, and read back to the same number', () => {
  for (const [q, shown] of [
    [0.000125, '0,000125'],
    [1.03, '1,03'],
    [1.3333333, '1,3333333'],
    [15000, '15000'],
    [0, '0'],
  ]) {
    assert.equal(fmtCoef(q), shown)
    assert.equal(num(shown), q)
  }
  assert.equal(fmtCoef('0,5'), '0,5', 'text being typed stays as typed')
})

test('halves round upward despite binary fractions', () => {
  assert.equal(roundStep(13579.5, 100), 13600)
  assert.equal(roundStep(13549.999999, 100), 13500)
  assert.equal(roundStep(3000 * 1.15, 100), 3500) // 3449.9999999999995
  assert.equal(roundStep(50 * 1.15, 1), 58) // 57.49999999999999
  assert.equal(roundStep(2500, 1000), 3000)
  assert.equal(roundStep(0.1 + 0.2 + 0.2, 1), 1) // 0.5000000000000001 / 0.49999...
  assert.equal(roundDp(1.00005 + 1.00004, 4), 2.0001)
  assert.equal(roundDp(1.005, 2), 1.01) // 1.00499999999999989...
  assert.equal(roundDp(0.285, 2), 0.29)
  assert.equal(roundStep(-2500, 1000), -2000)
  // Road contracts of hundreds of billions: the rupiah stays where it is.
  for (const [x, step, want] of [
    [242709446408.46, 1, 242709446408],
    [999999999999.2, 1, 999999999999],
    [999999999999.5, 1, 1000000000000],
    [242709446408.5, 1, 242709446409],
    [4999999999999.4, 1, 4999999999999],
    [242709446499.99, 1000, 242709446000],
    [242709446500, 1000, 242709447000],
    [8.5e14, 1000, 8.5e14],
    [280000000000000.25, 1, 280000000000000],
    [4503599627370495.5, 1, 4503599627370496],
  ])
    assert.equal(roundStep(x, step), want, x + ' to ' + step)
  // Whole figures past 10¹¹ written to decimals come back whole.
  assert.equal(fq(1e12), '1.000.000.000.000')
  assert.equal(roundDp(123456789012.5, 2), 123456789012.5)
  assert.equal(rp(280000000000000.25), 'Rp 280.000.000.000.000')
})

test('money input while typing', () => {
  const cases = [
    ['0012345,678', '12.345,67'],
    ['1250000', '1.250.000'],
    ['000', '0'],
    ['12,3,4', '12,34'],
    ['Rp 5.000.000', '5.000.000'],
    [',5', ',5'],
    ['', ''],
  ]
  for (const [typed, shown] of cases) assert.equal(rpLiveText(typed).text, shown, typed)
  // the caret follows the digits: after "1234" of "12345" is after "1.234"
  assert.deepEqual(rpLiveText('12345', 4), { text: '12.345', caret: 5 })

  const el = {
    value: '0012345,678',
    selectionStart: 11,
    hasAttribute: a => a === 'data-rpf',
    setSelectionRange(a) {
      this.caret = a
    },
  }
  rpLive({ target: el })
  assert.equal(el.value, '12.345,67')
  assert.equal(el.caret, 9)
  const other = { value: '0012', hasAttribute: () => false }
  rpLive({ target: other })
  assert.equal(other.value, '0012')
})

test('amount in words', () => {
  const cases = [
    [0, 'Nol rupiah'],
    [1000, 'Seribu rupiah'],
    [1999, 'Seribu sembilan ratus sembilan puluh sembilan rupiah'],
    [11000, 'Sebelas ribu rupiah'],
    [1250000, 'Satu juta dua ratus lima puluh ribu rupiah'],
    [1000000, 'Satu juta rupiah'],
    [115, 'Seratus lima belas rupiah'],
    [2000000000001, 'Dua triliun satu rupiah'],
    [3500000000, 'Tiga miliar lima ratus juta rupiah'],
    [1250.99, 'Seribu dua ratus lima puluh rupiah'],
  ]
  for (const [n, words] of cases) assert.equal(terbilang(n), words, String(n))
})

test('Roman numerals', () => {
  assert.deepEqual([1, 4, 9, 14, 40, 90, 400, 1994].map(ROM), [
    'I',
    'IV',
    'IX',
    'XIV',
    'XL',
    'XC',
    'CD',
    'MCMXCIV',
  ])
})

test('one money text: whole rupiah, bare, with cents, or rounded as the validation does', () => {
  const values = [
    0,
    -0.4,
    2.5,
    -2.5,
    1249999.5,
    1234.567,
    -98765.4321,
    '1.250.000',
    'x',
    NaN,
    3449.9999999999995,
  ]
  for (const x of values) {
    assert.equal(money(x), rp(x), String(x))
    assert.equal(money(x, { bare: true }), rp(x).replace(/^Rp /, ''), String(x))
    assert.equal(money(x, { cents: true }), 'Rp ' + fmtRp(num(x)), String(x))
    if (typeof x === 'number')
      assert.equal(money(x, { round: Math.round }), 'Rp ' + fq(Math.round(x)), String(x))
  }
  assert.equal(money(1234.567, { cents: true }), 'Rp 1.234,57')
  assert.equal(money(-1250000, { bare: true }), '-1.250.000')
})
