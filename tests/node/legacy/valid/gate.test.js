import { test } from 'node:test'
import assert from 'node:assert/strict'
import { replaceState } from '../../../../ui/legacy/core/state.js'
import { latest, setLatest, setQuick, keepFinal, isDraft } from '../../../../ui/legacy/report/latest.js'
import { vcode, vBanner, draftBar, MARKS_CSS } from '../../../../ui/legacy/report/marks.js'
import { gate, gateMarkup, checkKey } from '../../../../ui/legacy/valid/gate.js'
import { onTyped, onChanged, NEG, NEG_LINE } from '../../../../ui/legacy/valid/guards.js'
import '../../../../ui/legacy/assemble.js'

// A computed bill as `calc` returns it, reduced to what the code reads.
const bill = (rows, total) => ({ rows: rows.map(([id, j]) => ({ r: { id }, j })), total })
const find = (lv, sv, go = 'rab', m = 'temuan') => ({ lv, sv, cat: 'Uji', m, go })
const result = (I, { full = false, rows = [['r1', 1]] } = {}) => ({
  I,
  c: bill(rows, 1),
  k: I.filter(f => f.sv === 'k').length,
  p: I.filter(f => f.sv !== 'k').length,
  full,
  ig: [],
  rep: [],
  t: 0,
})

test('verification codes: the documented vector, and a change of any amount, the total or the order', () => {
  // Expected codes computed apart from the page (FNV-1a over UTF-16 units, base 36).
  const cases = [
    [bill([['r1', 1000.4]], 1110.44), '1KIT-2AM'],
    [bill([['r1', 1000.5]], 1110.44), '13P1-QG3'], // halves round up: r1:1001
    [bill([['r1', 1000.4]], 1110.5), '1KSS-NZL'],
    [
      bill(
        [
          ['r2', 500],
          ['r1', 1000],
        ],
        1665,
      ),
      '0G09-MK6',
    ], // padded to seven characters
    [
      bill(
        [
          ['r1', 1000],
          ['r2', 500],
        ],
        1665,
      ),
      '106A-XEU',
    ],
    [bill([], 0), '0716-8UP'],
    [bill([['rü', 1]], 1), '0XE7-9RX'],
  ]
  for (const [c, want] of cases) assert.equal(vcode(c), want, JSON.stringify(c))
})

test('a full result keeps its final-level findings across the next draw while the estimate is unchanged', () => {
  const readBack = find(3, 'k', 'lap', 'Hasil laporan berbeda')
  const full = result([find(1, 'p'), readBack, find(3, 'p', 'set')], { full: true })
  const quick = result([find(1, 'p'), find(2, 'k')])

  setLatest(full, 'A')
  setQuick(quick, 'A')
  const kept = latest()
  assert.equal(kept.full, true)
  assert.deepEqual(
    kept.I.map(f => [f.lv, f.sv]),
    [
      [1, 'p'],
      [2, 'k'],
      [3, 'k'],
      [3, 'p'],
    ],
  )
  assert.equal(kept.k, 2)
  assert.equal(kept.p, 2)
  // A second draw keeps them once, not twice.
  setQuick(quick, 'A')
  assert.equal(latest().I.filter(f => f.lv === 3).length, 2)

  // Once the estimate changes, levels 1 and 2 alone speak.
  setQuick(result([find(1, 'p')]), 'B')
  assert.equal(latest().full, false)
  assert.equal(isDraft(), false)

  // A full result replaces a full one; a quick one without a key never inherits.
  assert.equal(keepFinal(full, full), full)
  setLatest(full, 'A')
  setQuick(quick, '')
  assert.deepEqual(latest(), { I: quick.I, rep: [], k: 1, p: 1, full: false, t: 0, n: 1 })
  // The latest result keeps its findings, not the bill, schedule and totals it checked.
  setLatest({ ...full, P: { it: [] }, D: {} })
  assert.deepEqual(Object.keys(latest()).sort(), ['I', 'full', 'k', 'n', 'p', 'rep', 't'])
  setLatest(null)
})

test('the gate answers without a dialog when nothing is found, else asks; the audit point comes first', async () => {
  const calls = []
  const dep = V => ({
    record: () => calls.push('audit'),
    check: () => (calls.push('check'), V),
    choose: (R, what) => (calls.push('dialog:' + what), Promise.resolve('draft')),
    fail: () => (calls.push('fail'), null),
  })
  assert.equal(await gate('ekspor CSV', dep(result([]))), 'ok')
  assert.deepEqual(calls, ['audit', 'check'])

  calls.length = 0
  assert.equal(await gate('mencetak', dep(result([find(1, 'p')]))), 'draft')
  assert.deepEqual(calls, ['audit', 'check', 'dialog:mencetak'])

  // A failing audit point does not hold the document up; a failing check stops it.
  const broken = {
    record: () => {
      throw new Error('audit')
    },
    check: () => {
      throw new Error('rusak')
    },
    fail: e => e.message,
  }
  assert.equal(await gate('mencetak', broken), 'rusak')
})

test('the gate dialog offers a draft only with critical findings and lists eight of each kind', () => {
  const warn = gateMarkup(result([find(1, 'p'), find(2, 'p')]))
  assert.match(warn.body, /✓ Tidak ada kesalahan kritis\./)
  assert.match(warn.body, /⚠ 2 peringatan/)
  assert.match(warn.foot, /data-vg="fix">Lihat dan perbaiki/)
  assert.match(warn.foot, /data-vg="ok">Lanjutkan/)
  assert.doesNotMatch(warn.foot, /DRAF/)

  const crit = Array.from({ length: 11 }, (_, i) =>
    find(i % 3 === 2 ? 3 : 1, 'k', 'rab', 'salah <' + i + '>'),
  )
  const both = gateMarkup(result(crit.concat(find(2, 'p'))))
  assert.match(both.body, /⛔ 11 kesalahan kritis\. Dokumen final diblokir\./)
  assert.match(both.body, /<b>DRAF – BELUM TERVALIDASI<\/b>\./)
  assert.match(both.body, /… dan 3 lainnya/)
  assert.match(both.body, /<span class="vlt">T3<\/span> salah &lt;2&gt;/)
  assert.doesNotMatch(both.body, /salah &lt;8&gt;/)
  assert.match(both.body, /⚠ 1 peringatan/)
  assert.match(both.foot, /Lihat dan perbaiki.*data-vg="draft">Lanjut sebagai DRAF/)
  assert.doesNotMatch(both.foot, /Lanjutkan/)
})

test('the invalid-results banner counts the critical findings of its own tab, only on banner tabs', () => {
  const banner = (tab, V) => (setLatest(V), vBanner(tab))
  const V = result([find(1, 'k', 'rab'), find(2, 'k', 'rab'), find(1, 'k', 'hsd'), find(1, 'p', 'rab')])
  assert.match(banner('rab', V), /Ada 3 kesalahan kritis \(2 di tab ini\), sehingga angka/)
  assert.match(banner('rek', V), /Ada 3 kesalahan kritis di data sebelumnya, sehingga/)
  assert.match(banner('rek', V), /data-go="val">Lihat dan perbaiki/)
  assert.equal(banner('hsd', V), '') // not a banner tab
  assert.equal(banner('rab', result([find(1, 'p')])), '')
  assert.equal(banner('rab', result([find(1, 'k')], { rows: [] })), '') // empty bill
  assert.equal(banner('rab', null), '')
})

test('draft banner and watermark follow the latest result', () => {
  setLatest(result([find(1, 'k'), find(2, 'k')]))
  assert.equal(
    draftBar(),
    '<div class="drb">DRAF – BELUM TERVALIDASI: masih ada 2 kesalahan kritis. Jangan dipakai sebagai dokumen final.</div>',
  )
  setLatest(result([find(1, 'p')]))
  assert.equal(draftBar(), '')
  setLatest(null)
  const svg = decodeURIComponent(/data:image\/svg\+xml,([^"]+)"/.exec(MARKS_CSS)[1])
  assert.match(svg, /width='560' height='380'/)
  assert.match(svg, /rotate\(-28 280 190\)'>DRAF - BELUM TERVALIDASI</)
  assert.match(MARKS_CSS, /z-index:4;pointer-events:none/)
})

test('what the final level depends on: amounts, settings and durations, not descriptions', () => {
  const c = bill([['r1', 10]], 11)
  replaceState({ set: { proyek: 'A' }, rab: [{ id: 'r1', u: 'x', d: 3 }] })
  const k = checkKey(c)
  replaceState({ set: { proyek: 'A' }, rab: [{ id: 'r1', u: 'y', d: 3 }] })
  assert.equal(checkKey(c), k)
  replaceState({ set: { proyek: 'B' }, rab: [{ id: 'r1', u: 'y', d: 3 }] })
  assert.notEqual(checkKey(c), k)
  replaceState({ set: { proyek: 'A' }, rab: [{ id: 'r1', u: 'y', d: 4 }] })
  assert.notEqual(checkKey(c), k)
  assert.notEqual(checkKey(bill([['r1', 11]], 12)), checkKey(c))
})

test('input guards: a minus is dropped while typing, a value without a digit is refused on change', () => {
  assert.deepEqual(onTyped('-5', 'other'), { value: '5', msg: NEG })
  assert.deepEqual(onTyped('1-2-', 'line'), { value: '12', msg: NEG_LINE })
  assert.deepEqual(onTyped('12,5', 'other'), { value: '12,5', msg: '' })
  assert.equal(onChanged('7,5', '3'), null)
  assert.equal(onChanged('  ', '3'), null) // emptied fields are the fields' own business
  assert.equal(onChanged('5 m', '3'), null)
  assert.deepEqual(onChanged(' abc ', '3'), {
    value: '3',
    msg: '“abc” bukan angka. Nilai sebelumnya dipertahankan.',
  })
  assert.deepEqual(onChanged('x', undefined), {
    value: '',
    msg: '“x” bukan angka. Nilai sebelumnya dipertahankan.',
  })
})
