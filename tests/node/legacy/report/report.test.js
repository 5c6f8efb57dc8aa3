// Report sections: what is selected, how the body is numbered, the check keys the final
// validation reads back, the source line of the analyses, and the S-curve figures.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, setDB, buildHM, touched } from '../../../../ui/legacy/core/state.js'
import { calc } from '../../../../ui/legacy/core/calc.js'
import { rp } from '../../../../ui/shared/format.js'
import { SEC, SECS } from '../../../../ui/legacy/report/registry.js'
import { lapSel, DOFF, tick, selectAll, selectNone, setLapOnly } from '../../../../ui/legacy/report/select.js'
import { lapBody, reportPlain } from '../../../../ui/legacy/report/body.js'
import '../../../../ui/legacy/assemble.js'
import { planOf } from '../../../../ui/legacy/sched/plan-memo.js'
import { SRC_MAN } from '../../../../ui/legacy/report/frame.js'
import { sgJoin, catN } from '../../../../ui/legacy/report/markup.js'
import { peakWeek, weights } from '../../../../ui/legacy/report/sections/kurva.js'
import { most } from '../../../../ui/legacy/report/sections/tk.js'
import { setLatest } from '../../../../ui/legacy/report/latest.js'
import { DB_NEW } from '../../fixtures/legacy-db.js'
import { HSD, GALIAN, BATU as PADAT } from '../../fixtures/small-bill.js'

setDB(DB_NEW)

const BATU = { ...PADAT, s: 'm3' }
const OWN = { k: 'A.9', n: 'Pasangan sendiri', s: 'm3', u: 1, c: [{ k: 'L01', q: 2 }] }

function bill({ set = {}, rab, ahsp = [GALIAN, BATU, OWN] } = {}) {
  replaceState({
    set: { oh: 10, ppn: 11, proyek: 'Jalan <Lingkar>', ...set },
    hsd: HSD.map(r => ({ ...r })),
    ahsp,
    bag: [
      { id: 'b1', n: 'Pekerjaan Persiapan' },
      { id: 'b2', n: 'Drainase' },
    ],
    rab: rab ?? [
      { id: 'r1', a: '3.1.(1)', v: 120, b: 'b1' },
      { id: 'r2', a: '2.2.(1)', v: 12.5, b: 'b1', sg: 'Hilir' },
      {
        id: 'r3',
        a: '2.2.(1)',
        v: 5,
        b: 'b2',
        vm: 'r',
        bv: [
          { d: 'Sisi kiri', n: '2', p: '3', l: '', t: '', v: '', k: 0 },
          { d: '', n: '', p: '', l: '', t: '', v: '1', k: 1 },
        ],
      },
    ],
  })
  buildHM()
  setLatest(null)
}

const secIds = html => [...html.matchAll(/data-sec="([^"]+)"/g)].map(m => m[1])
const badges = html => [...html.matchAll(/<span class="sn">(\d+)<\/span>/g)].map(m => +m[1])
const ck = (html, key) => {
  const m = new RegExp('data-ck="' + key.replace(/[.()]/g, '\\$&') + '">([^<]*)<').exec(html)
  return m && m[1]
}

test('selection: defaults, opt-in ticks, clearing, one section alone', () => {
  bill()
  const all = SECS.map(s => s[0])
  const dflt = all.filter(id => !DOFF.includes(id) && id !== 'belanja' && id !== 'mon')
  assert.deepEqual(lapSel(), dflt, 'belanja and mon excluded, opt-in sections off')

  tick('ter', true)
  tick('rab', false)
  assert.ok(lapSel().includes('ter'))
  assert.ok(!lapSel().includes('rab'))
  assert.deepEqual(S.set.li, ['ter'])
  assert.deepEqual(S.set.lx, ['belanja', 'mon', 'rab'])

  selectAll()
  assert.deepEqual(lapSel(), all)
  selectNone()
  assert.deepEqual(lapSel(), [])
  tick('rab', true)
  assert.deepEqual(lapSel(), ['rab'])
  const body = lapBody(lapSel())
  assert.deepEqual(secIds(body), ['rab'])
  assert.deepEqual(badges(body), [1], 'the only section is number 1')

  setLapOnly('hsp')
  assert.deepEqual(lapSel(), ['hsp'])
  setLapOnly(null)
})

test('body: missing renderers skipped, numbering over printed sections, empty bill prints the cover', () => {
  bill()
  const html = lapBody(lapSel())
  const printed = secIds(html)
  assert.equal(printed[0], 'cover')
  assert.deepEqual(printed.slice(1), [
    'rekap',
    'rab',
    'vol',
    'hsd',
    'hsp',
    'ahsp',
    'mat',
    'tk',
    'alat',
    'jadwal',
    'kurva',
  ])
  assert.deepEqual(
    badges(html),
    printed.slice(1).map((_, k) => k + 1),
  )
  assert.doesNotMatch(html, /undefined|NaN|Infinity/)
  assert.match(html, /<b>Jalan &lt;Lingkar&gt;<\/b>/, 'the header escapes the project name')

  bill({ rab: [] })
  assert.deepEqual(secIds(lapBody(lapSel())), ['cover'])
  assert.match(reportPlain(), /^<div class="hsw hs-pita"/)
  assert.doesNotMatch(reportPlain(), /data-draft/)
  setLatest({ k: 2 })
  assert.match(reportPlain(), /data-draft="1"/)
  setLatest(null)
})

test('check keys carry the figures the validation reads back', () => {
  bill()
  const c = calc(),
    P = planOf(c)
  const rekap = SEC.rekap(c, P),
    rab = SEC.rab(c, P),
    kurva = SEC.kurva(c, P)
  for (const g of c.gs) {
    assert.equal(ck(rekap, 'g' + g.id), rp(g.sum))
    assert.equal(ck(rab, 's' + g.id), rp(g.sum))
  }
  for (const row of c.rows) assert.equal(ck(rab, 'j' + row.r.id), rp(row.j))
  assert.equal(ck(rekap, 'sub'), rp(c.sub))
  assert.equal(ck(rekap, 'ppn'), rp(c.ppn))
  assert.equal(ck(rekap, 'tot'), rp(c.total))
  assert.equal(ck(rab, 'rsub'), rp(c.sub))
  assert.equal(ck(rab, 'rtot'), rp(c.total))
  assert.equal(ck(kurva, 'kc'), '100.00', 'the plan reaches 100 % in its last week')
  assert.equal((kurva.match(/data-ck="kc"/g) || []).length, 1)
  assert.equal((rab.match(/class="sgh"/g) || []).length, 1, 'one sub-group heading')
})

test('recap pass line only on a final estimate after a full validation', () => {
  bill()
  const c = calc()
  const cases = [
    [null, false],
    [{ k: 0, full: false }, false],
    [{ k: 1, full: true }, false],
    [{ k: 0, full: true }, true],
  ]
  for (const [v, shown] of cases) {
    setLatest(v)
    assert.equal(/Lolos pemeriksaan otomatis/.test(SEC.rekap(c)), shown, JSON.stringify(v))
  }
  setLatest(null)
})

test('the manual-analysis remark stands on the ahsp and hsp sections only', () => {
  bill()
  const remark = html => html.includes(SRC_MAN)
  const sections = html =>
    Object.fromEntries([...html.split('<section').slice(1)].map(s => [/data-sec="([^"]+)"/.exec(s)[1], s]))

  let parts = sections(lapBody(lapSel()))
  assert.ok(!remark(parts.ahsp) && !remark(parts.hsp), 'no manual analysis in the bill')
  assert.match(parts.ahsp, /Sumber: AHSP Bidang Jalantara/)

  S.rab.push({ id: 'r4', a: 'A.9', v: 2, b: 'b2' })
  touched() // what the edit's save counts
  parts = sections(lapBody(lapSel()))
  for (const [id, html] of Object.entries(parts))
    assert.equal(remark(html), id === 'ahsp' || id === 'hsp', id)
  assert.match(parts.ahsp, /\[Manual\]/)
  assert.doesNotMatch(parts.rab, /Sumber: AHSP/)
})

test('volume backup: lines with factors, direct volumes and deductions', () => {
  bill()
  const html = SEC.vol(calc())
  assert.match(html, /Sisi kiri/)
  assert.match(html, /\(−\) -/, 'a deduction without description')
  assert.match(html, /volume langsung/)
  assert.match(html, /−1</)
  assert.match(html, /Total volume/)
  assert.match(html, /Volume langsung/, 'rows typed directly')
})

test('S-curve figures: no weeks gives "-", never -Infinity', () => {
  assert.equal(peakWeek([]), '-')
  assert.equal(peakWeek([0, 0]), '-')
  assert.equal(peakWeek([10, 52.5, 37.5]), '52,50% pada minggu ke-2')
  assert.equal(most([]), 0)

  // Nothing priced: nothing scheduled carries weight, and no figure breaks.
  bill({ rab: [{ id: 'r1', a: 'nope', v: 3, b: 'b1' }] })
  const c = calc(),
    P = planOf(c)
  assert.deepEqual(weights(c, P).w, [])
  const html = SEC.kurva(c, P) + SEC.tk(c, P) + SEC.alat(c, P) + SEC.jadwal(c, P)
  assert.match(html, /Bobot mingguan terbesar<\/td><td>-</)
  assert.doesNotMatch(html, /Infinity|NaN|undefined/)
  assert.match(html, /Belum ada kebutuhan tenaga kerja\./)
  assert.match(html, /Belum ada kebutuhan peralatan\./)
})

test('sub-group headings and numbered notes', () => {
  const rows = [{ sg: 'A' }, { sg: 'A' }, { sg: '' }, { sg: 'B' }, { sg: 'A' }]
  const out = sgJoin(
    rows,
    (_, i) => String(i),
    sg => '[' + sg + ']',
  )
  assert.equal(out, '[A]012[B]3[A]4')
  assert.equal(catN(['', '  ']), '')
  assert.equal(
    catN(['satu', '', '<dua>']),
    '<div class="ctn"><b>Catatan:</b><ol><li>satu</li><li>&lt;dua&gt;</li></ol></div>',
  )
})
