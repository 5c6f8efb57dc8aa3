import { describe, it } from 'node:test'
import assert from 'node:assert/strict'

import { plan } from '../../../../ui/legacy/plan/plan.js'
import { S } from '../../../../ui/legacy/core/state.js'
import { terCalc, thresholds, terEdit, TER } from '../../../../ui/legacy/sched/terms.js'
import { cashPeriods, secTer } from '../../../../ui/legacy/report/sections/ter.js'
import { cashSvg } from '../../../../ui/legacy/sched/cash.js'
import { gantt, ganttChunks } from '../../../../ui/legacy/sched/gantt.js'
import { kurvaSvg, barsSvg, curvePts } from '../../../../ui/legacy/sched/kurva.js'
import { tsSvg, tsRows, wrap2 } from '../../../../ui/legacy/sched/ts.js'
import { tgl, tglL, addDays, daysBetween, monthRuns } from '../../../../ui/legacy/sched/dates.js'
import { crewOptions, rowField, setField } from '../../../../ui/legacy/sched/jad-edit.js'
import { collect, fillAll, laterTable } from '../../../../ui/legacy/sched/lazy.js'
import { bill, A_PASANGAN } from '../../fixtures/plan-db.js'

const pad = n => String(n).padStart(2, '0')
const ymd = d => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`

// A plan stand-in whose weekly amounts sum to K; only what the drawings read.
function fakePlan(wk, extra = {}) {
  const W = wk.length
  return {
    W,
    T: W * 6,
    wk,
    wkTk: wk.map(() => 3),
    it: [],
    cal: false,
    wof: d => Math.ceil(d / 6),
    pos: d => (d - 1) / 6,
    posE: d => d / 6,
    wlab: () => null,
    dt: () => null,
    ...extra,
  }
}

// 25/50/75/100 % of 1.000.000.000 reached in weeks 5/9/13/16.
const WORKED = [...Array(5).fill(50e6), ...Array(8).fill(62.5e6), ...Array(3).fill(250e6 / 3)]

// The fixture's bill with sections and numbers as the estimator computes them.
function withSections(rows, opts) {
  const { c, env } = bill(rows, opts)
  const gs = []
  for (const row of c.rows) {
    let g = gs.find(x => x.bi === row.bi)
    if (!g) gs.push((g = { bi: row.bi, no: ['I', 'II', 'III', 'IV', 'V'][gs.length], n: row.g, rows: [] }))
    g.rows.push(row)
    row.no = g.no + '.' + g.rows.length
  }
  c.gs = gs
  return { c, P: plan(c, env) }
}

describe('payment terms', () => {
  it('pays the worked example in weeks 7/11/15/18 and releases retention in week 44', () => {
    const D = terCalc({ sub: 1e9 }, fakePlan(WORKED), { oh: 15 })
    assert.equal(D.T.bo, 87)
    assert.deepEqual(
      D.L.map(r => [r.p, r.w, r.pw, r.pr, r.pu, r.re, r.net]),
      [25, 50, 75, 100].map((p, k) => [
        p,
        [5, 9, 13, 16][k],
        [7, 11, 15, 18][k],
        250e6,
        50e6,
        12.5e6,
        187.5e6,
      ]),
    )
    assert.equal(D.um, 200e6)
    assert.equal(D.inn[0], 200e6)
    assert.equal(D.inn[6], 187.5e6)
    assert.equal(D.W, 18)
    assert.equal(D.ret, 50e6)
    assert.equal(D.rw, 44)
    assert.equal(D.out[0], 50e6 * 0.87)
    assert.equal(D.out[17], 0)
    assert.ok(Math.abs(D.bt - 130e6) < 1e-3)
    const low = Math.min(0, ...D.cum)
    assert.equal(D.mk, -low)
  })

  it('reads thresholds: drops out-of-range and repeated values, appends 100', () => {
    assert.deepEqual(thresholds('30; 60 60 , 120, 0'), [30, 60, 100])
    assert.deepEqual(thresholds(''), [100])
    assert.deepEqual(thresholds('50,100'), [50, 100])
    const D = terCalc({ sub: 1e9 }, fakePlan(WORKED), { ter: { tl: '30; 60 60 , 120, 0' } })
    assert.deepEqual(
      D.L.map(r => r.pr),
      [300e6, 300e6, 400e6],
    )
  })

  it('puts an unreached threshold in the last plan week and K = 0 in week 1', () => {
    const short = fakePlan([100, 100, 100])
    const D = terCalc({ sub: 1000 }, short, {})
    assert.equal(D.L[D.L.length - 1].w, 3)
    const Z = terCalc({ sub: 0 }, fakePlan([0, 0, 0]), {})
    assert.ok(Z.L.every(r => r.w === 1 && r.net === 0))
    assert.equal(Z.mk, 0)
  })

  it('leaves out the advance and retention rows when they are 0', () => {
    S.set = { ter: { um: 0, ret: 0 } }
    const P = fakePlan(WORKED)
    const html = secTer({ sub: 1e9 }, P)
    assert.ok(!html.includes('Uang muka<'))
    assert.ok(!html.includes('Pelepasan retensi'))
    assert.ok(html.includes('Termin 4'))
    S.set = {}
    const full = secTer({ sub: 1e9 }, P)
    assert.ok(full.includes('Pelepasan retensi (minggu 44)'))
    assert.ok(full.includes('Rp 187.500.000'))
  })

  it('keeps the balance non-negative when advance and terms cover the spending', () => {
    const D = terCalc({ sub: 1e9 }, fakePlan([10e6, 10e6]), { ter: { um: 30, lag: 0 } })
    assert.equal(D.mk, 0)
  })

  it('stores edits and lets empty or negative entries fall back to the default', () => {
    let t = terEdit(undefined, 'um', '12,5')
    assert.equal(t.um, 12.5)
    t = terEdit(t, 'um', '')
    assert.equal('um' in t, false)
    t = terEdit(t, 'ret', '-3')
    assert.equal('ret' in t, false)
    t = terEdit(t, 'tl', '30, 100')
    assert.equal(TER({ ter: t }).tl, '30, 100')
    assert.equal(TER({}).bo, 91)
  })
})

describe('calendar weeks across the daylight-saving change', () => {
  // Europe changes clocks on 29 March and 25 October 2026; Jakarta never does.
  for (const tm of ['2026-03-23', '2026-10-19']) {
    it('weeks start seven calendar days apart from ' + tm, () => {
      const rows = Array.from({ length: 6 }, () => ({ a: A_PASANGAN, v: 20 }))
      const { c, P } = withSections(rows, { jd: { v2: 1, tm } })
      assert.ok(P.cal)
      const starts = []
      for (let k = 1; k <= P.W + 4; k++) starts.push(P.wlab(k).a)
      assert.equal(ymd(starts[0]), tm)
      for (let k = 1; k < starts.length; k++) assert.equal(daysBetween(starts[k - 1], starts[k]), 7)
      for (let k = 0; k < starts.length; k++) assert.equal(ymd(starts[k]), ymd(addDays(starts[0], 7 * k)))
      // Every work day lies in the week whose dates hold it.
      for (let d = 1; d <= P.T; d++) {
        const w = P.wlab(P.wof(d))
        assert.ok(daysBetween(w.a, P.dt(d)) >= 0 && daysBetween(P.dt(d), w.b) >= 0, 'day ' + d)
      }
      const D = terCalc(c, P, { ter: { per: 'b' } })
      const months = cashPeriods(D, P)
      assert.equal(months.monthly, true)
      const runs = monthRuns(P, D.W)
      assert.equal(months.list.length, runs.length)
      assert.equal(runs[0].from, 1)
      assert.equal(runs[runs.length - 1].to, D.W)
    })
  }

  it('writes short and long dates from the date parts', () => {
    const d = new Date(2026, 7, 5)
    assert.equal(tgl(d), '5 Agu 2026')
    assert.equal(tglL(d), '5 Agustus 2026')
    assert.equal(tgl(null), '')
    assert.equal(ymd(addDays(new Date(2026, 2, 28), 1)), '2026-03-29')
    assert.equal(ymd(addDays(new Date(2026, 2, 29), 1)), '2026-03-30')
    assert.equal(daysBetween(new Date(2026, 2, 28), new Date(2026, 2, 30)), 2)
  })
})

const count = (s, re) => (s.match(re) || []).length

describe('charts', () => {
  it('sizes the Gantt chart by its rows and numbers every third week of 60', () => {
    const P = fakePlan(Array(60).fill(1))
    const items = Array.from({ length: 3 }, (_, k) => ({
      o: { no: 'I.' + k, u: 'x'.repeat(50) },
      s: 1,
      e: 6,
    }))
    const svg = gantt(P, items)
    assert.match(svg, /viewBox="0 0 760 90"/)
    assert.match(svg, /aria-label="Diagram jadwal"/)
    assert.equal(count(svg, /font-size="9" text-anchor="middle"/g), 20)
    assert.ok(svg.includes('>I.0 ' + 'x'.repeat(39) + '…<'))
    // A bar at least 2 wide; a week is (760 − 256) ÷ 60 wide.
    assert.match(svg, /<rect x="250" y="31" width="8.4" height="10"/)
  })

  it('keeps thirty items to a chart', () => {
    const P = fakePlan([1])
    P.it = Array.from({ length: 61 }, (_, k) => ({ o: { no: String(k), u: 'a', a: {} }, s: 1, e: 1 }))
    assert.equal(count(ganttChunks(P), /class="ah"/g), 3)
  })

  it('draws the S-curve with labels every fourth week of 60 and the largest bar at 45 %', () => {
    const wk = Array(60).fill(1)
    wk[10] = 5
    const { pts, svg } = kurvaSvg({ sub: 64 }, fakePlan(wk))
    assert.equal(pts.length, 60)
    assert.ok(Math.abs(pts[59].c - 100) < 1e-9)
    assert.equal(count(svg, /font-size="9" text-anchor="middle"/g), 15)
    // Plot height 248: the largest weekly bar is 111.6 high.
    assert.match(svg, /height="111.6"/)
    assert.match(svg, /aria-label="Kurva S"/)
  })

  it('draws weekly bars with a grid step of a quarter of the top value', () => {
    const svg = barsSvg([2, 8, 4], 'Minggu ke- (jumlah orang di lapangan)')
    assert.equal(count(svg, /<line /g), 5)
    assert.match(svg, /aria-label="Minggu ke- \(jumlah orang di lapangan\)"/)
    assert.ok(!barsSvg([], 'x').includes('NaN'))
  })

  it('draws the cash chart with bars red below zero and five labelled grid lines', () => {
    const D = terCalc({ sub: 1e9 }, fakePlan(WORKED), {})
    const svg = cashSvg(D)
    assert.equal(count(svg, / jt</g), 5)
    assert.ok(svg.includes('#c0392b'))
    assert.ok(!svg.includes('NaN'))
  })
})

describe('printable time schedule', () => {
  const hundred = () =>
    withSections(
      Array.from({ length: 100 }, (_, k) => ({
        a: A_PASANGAN,
        v: 5 + (k % 7),
        u: 'Pekerjaan nomor ' + (k + 1),
      })),
    )

  it('wraps descriptions into two lines of at most 52 characters', () => {
    assert.deepEqual(wrap2('pendek'), ['pendek'])
    const [a, b] = wrap2(
      'Pekerjaan lapis pondasi agregat kelas A tebal 15 cm dipadatkan dengan alat berat di seluruh ruas jalan provinsi dan kabupaten',
    )
    assert.ok(a.length <= 52 && !a.endsWith(' '))
    assert.ok(b.length <= 52)
    assert.equal(b.endsWith('…'), true)
    assert.deepEqual(wrap2('a'.repeat(60)), ['a'.repeat(52), 'a'.repeat(8)])
  })

  it('prints 100 rows on 3 portrait or 4 landscape pages', () => {
    const { c, P } = hundred()
    S.set = {}
    assert.equal(count(tsSvg(c, P, null), /class="ah tsw"/g), 3)
    S.set = { ori: 'l' }
    const land = tsSvg(c, P, null)
    assert.equal(count(land, /class="ah tsw"/g), 4)
    const ids = [...land.matchAll(/clipPath id="(tsc\w+)"/g)].map(m => m[1])
    assert.equal(new Set(ids).size, 4)
    S.set = {}
  })

  it('runs one curve over all pages: 50 % lies halfway down the combined bodies', () => {
    const { c, P } = hundred()
    S.set = {}
    const svg = tsSvg(c, P, null)
    const rows = tsRows(c, P)
    const total = rows.reduce((s, r) => s + r.hgt, 0)
    // Every page draws the stretch of one curve that crosses its body, shifted up by the
    // bodies before it: in page-0 coordinates all stretches agree.
    const pages = [...svg.matchAll(/<polyline points="([^"]+)"/g)].map(m =>
      m[1].split(' ').map(p => p.split(',').map(Number)),
    )
    assert.equal(pages.length, 3)
    const HH = 34
    const bodies = [rows.slice(0, 46), rows.slice(46, 92), rows.slice(92)].map(l =>
      l.reduce((s, r) => s + r.hgt, 0),
    )
    const global = new Map()
    pages.forEach((pts, k) => {
      const before = bodies.slice(0, k).reduce((s, h) => s + h, 0)
      for (const [x, y] of pts) {
        const g = y - HH + before
        if (global.has(x)) assert.ok(Math.abs(global.get(x) - g) < 0.02, 'x ' + x)
        global.set(x, g)
      }
    })
    const xs = [...global.keys()].sort((a, b) => a - b)
    // 0 % at the bottom of the last body, 100 % six below the top of the first.
    assert.ok(Math.abs(global.get(xs[0]) - total) < 0.01)
    assert.ok(Math.abs(global.get(xs[xs.length - 1]) - 6) < 0.01)
    // Each page holds the part of the curve that falls within it.
    pages.forEach((pts, k) => {
      const before = bodies.slice(0, k).reduce((s, h) => s + h, 0)
      assert.ok(
        pts.some(([, y]) => y - HH + before >= before - 0.01 && y - HH <= bodies[k] + 0.01),
        'page ' + k,
      )
    })
    assert.ok(!svg.includes('NaN'))
  })

  it('has a 34-high header without a calendar and a month band with one', () => {
    const plain = withSections([{ a: A_PASANGAN, v: 30 }])
    const svg = tsSvg(plain.c, plain.P, null)
    assert.match(svg, /<rect x="0" y="0" width="1120" height="34" fill="#b5470c"/)
    assert.ok(!/Januari|Februari|Maret/.test(svg))
    const dated = withSections([{ a: A_PASANGAN, v: 30 }], { jd: { v2: 1, tm: '2026-03-23' } })
    const svg2 = tsSvg(dated.c, dated.P, [10, 40])
    assert.match(svg2, /height="52" fill="#b5470c"/)
    assert.ok(svg2.includes('Maret 2026') || svg2.includes('>Mar<'))
    assert.ok(svg2.includes('Deviasi (%)'))
    assert.ok(svg2.includes('stroke-dasharray="5 3"'))
  })

  it('shows weight 0 when the bill sums to nothing', () => {
    const { c, P } = withSections([{ a: A_PASANGAN, v: 10 }])
    const zero = { ...c, sub: 0 }
    assert.deepEqual(
      tsRows(zero, P)
        .filter(r => !r.h)
        .map(r => r.w),
      [0],
    )
    assert.ok(curvePts(zero, P).every(q => q.p === 0 && q.c === 0))
    const svg = tsSvg(zero, P, null) + kurvaSvg(zero, P).svg
    assert.ok(!svg.includes('NaN') && !svg.includes('Infinity'))
    assert.ok(svg.includes('>0,00<'))
  })

  it('escapes descriptions and section names', () => {
    const { c, P } = withSections([{ a: A_PASANGAN, v: 10, u: '<b>"x"</b>' }], {
      bag: [{ id: 'g1', n: '<script>' }],
    })
    const svg = tsSvg(c, P, null) + gantt(P, P.it)
    assert.ok(!svg.includes('<b>') && !svg.includes('<script>'))
  })
})

describe('schedule inputs', () => {
  it('offers crews whose duration shrinks: oh 3,2 gives 1, 2 and 4', () => {
    assert.deepEqual(crewOptions(3.2), [
      { n: 1, D: 4 },
      { n: 2, D: 2 },
      { n: 4, D: 1 },
    ])
    assert.equal(crewOptions(1000).length, 14)
  })

  it('applies row fields as the table asks', () => {
    const cases = [
      [{ d: 4 }, 'n', '3', { n: 3 }],
      [{ n: 3 }, 'n', '0', {}],
      [{ n: 3 }, 'd', '5,4', { d: 5 }],
      [{ d: 5 }, 'd', '', {}],
      [{}, 'm', 'm', { jm: 'm', s: 17 }],
      [{ jm: 'm', s: 17 }, 'm', 'a', { s: 17 }],
      [{ s: 9 }, 'm', 'm', { jm: 'm', s: 9 }],
      [{}, 's', '-4', { s: 1 }],
      [{}, 'm', 'b', { jm: 'b' }],
    ]
    for (const [row, kind, raw, want] of cases) assert.deepEqual(rowField({ ...row }, kind, raw, 17), want)
  })

  it('rounds settings numbers and turns negatives to 0', () => {
    assert.equal(setField(undefined, 'ls', '14.000').ls, 14000)
    assert.equal(setField(undefined, 'kt', '-5').kt, 0)
    assert.equal(setField(undefined, 'pola', '5').hk, 5)
    assert.equal(setField(undefined, 'tm', '2026-08-05').tm, '2026-08-05')
  })
})

describe('long tables drawn in blocks', () => {
  const rowsOf = n => Array.from({ length: n }, (_, i) => '<tr><td>' + i + '</td><td>b&lt;/tr&gt;</td></tr>')
  const tableOf = n =>
    '<h2>x</h2><table class="jdt"><thead><tr><th>No</th><th class="n">B</th></tr></thead><tbody>' +
    rowsOf(n).join('') +
    '</tbody></table><p>after</p>'
  // Fills each placeholder the way the page does, by replacing it with its drawn markup.
  function fillString(html) {
    const els = [...html.matchAll(/<tbody class="lz" data-lz="(\d+)">[\s\S]*?<\/tbody>/g)].map(m => ({
      src: m[0],
      out: null,
      isConnected: true,
      getAttribute: () => m[1],
      set outerHTML(v) {
        this.out = v
      },
    }))
    fillAll({ querySelectorAll: () => els })
    return els.reduce((h, el) => h.replace(el.src, el.out), html)
  }

  it('keeps the first rows, defers the rest and gives every row back in order when filled', () => {
    const src = tableOf(130)
    const html = collect(() => laterTable(src, 'jdt', 50, 40))
    assert.equal((html.match(/<tr><td>\d+<\/td>/g) || []).length, 50)
    assert.equal((html.match(/class="lz"/g) || []).length, 2)
    assert.match(html, /colspan="2" style="height:1200px"/)
    assert.ok(html.endsWith('</table><p>after</p>'))
    const back = fillString(html).replace(/<\/tbody><tbody>/g, '')
    assert.equal(back, src)
  })

  it('leaves short tables and markup without the table as they are', () => {
    for (const src of [tableOf(10), tableOf(0), '<p>kosong</p>', tableOf(100).replace('jdt', 'kvw')])
      assert.equal(
        collect(() => laterTable(src, 'jdt', 60)),
        src,
      )
  })
})
