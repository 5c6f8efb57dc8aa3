// The nine project templates: their data, a new project made from each (priced by
// location, with its safety-cost and mobilisation breakdowns) and the question and safety
// version before the open content is replaced.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { IDBFactory } from 'fake-indexeddb'
import { DB } from '../../../ui/legacy/ahsp-db.js'
import { S, replaceState, setDB, seed, hooks, hsdOf, ahspOf, touched } from '../../../ui/legacy/core/state.js'
import { initDB } from '../../../ui/legacy/core/db-merge.js'
import { calc } from '../../../ui/legacy/core/calc.js'
import { rp } from '../../../ui/shared/format.js'
import { persistInit } from '../../../ui/legacy/persist/env.js'
import { vDo } from '../../../ui/legacy/persist/versions.js'
import { plGet } from '../../../ui/legacy/persist/files.js'
import { installAuto, applyAuto } from '../../../ui/legacy/price/auto.js'
import { installCost } from '../../../ui/legacy/cost/install.js'
import {
  makeProjects,
  REPLACE_Q,
  EMPTY_PRICES_Q,
  NO_SAFETY,
  emptyPricesQ,
} from '../../../ui/legacy/page/projects.js'
import { TPL, templates } from '../../../ui/legacy/plan/templates.js'
import { validate } from '../../../ui/legacy/valid/validate.js'
import '../../../ui/legacy/assemble.js'
import { writeTpl } from '../../../tools/data/gen-tpl.js'
import { fakeStorage } from '../lib/fake-storage.js'

setDB(DB)
installAuto()
installCost()
hooks.save = () => {}

// key, sections, items, contract days, work area
const TABLE = [
  ['jbl', 7, 31, 180, 14000],
  ['ovl', 6, 17, 120, 18000],
  ['rgd', 6, 16, 150, 10000],
  ['jmb', 7, 37, 210, 2500],
  ['grg', 5, 19, 120, 3000],
  ['pmr', 5, 21, 365, 60000],
  ['prv', 3, 10, 90, 30000],
  ['lgs', 5, 13, 120, 1500],
  ['kot', 6, 11, 150, 3000],
]

const items = t => t.bag.reduce((n, [, list]) => n + list.length, 0)

// A fresh page with the shipped database. The replacement question is answered from
// `replace` in turn, the price question with `fill`.
function page({ desk = false, replace = [], fill = false, idb = new IDBFactory() } = {}) {
  replaceState(seed())
  initDB()
  const log = { asked: [], shown: [], toasts: [], tabs: [], auto: 0 }
  persistInit({ ls: fakeStorage(), idb, toast: m => log.toasts.push(m), audit: () => {} })
  const projects = makeProjects({
    render() {},
    save() {},
    go: t => log.tabs.push(t),
    toast: m => log.toasts.push(m),
    ask: async (q, opts) => {
      log.asked.push([q, opts.ok])
      // The total the bill shows while the question is open.
      log.shown.push(calc().total)
      return q === REPLACE_Q ? !!replace.shift() : fill
    },
    desk: () => desk,
    openAuto: () => log.auto++,
  })
  return { projects, log }
}

test('the generated template module is what the tables give', () => {
  const out = mkdtempSync(join(tmpdir(), 'tpl-'))
  writeTpl(DB, out)
  const want = readFileSync(new URL('../../../ui/legacy/tpl-data.js', import.meta.url), 'utf8')
  assert.equal(readFileSync(join(out, 'tpl-data.js'), 'utf8'), want)
  assert.deepEqual(
    templates().map(([k]) => k),
    TABLE.map(r => r[0]),
  )
  assert.equal(
    Object.values(TPL).reduce((n, t) => n + items(t), 0),
    175,
  )
  const jbl = TPL.jbl.bag.find(([n]) => n === 'Divisi 6 – Perkerasan Aspal')[1]
  assert.deepEqual(
    jbl.map(([k, v]) => [k, v]),
    [
      ['6.1.(1)', 4800],
      ['6.3.(5a1)', 828],
      ['6.1.(2a)', 990],
      ['6.3.(4a1)', 555.6],
      ['6.3.(7a)', 77215],
      ['6.3.(8)', 232],
    ],
  )
})

// Each template on a fresh project, then priced for Surabaya as the user would.
for (const [key, sections, count, kt, ls] of TABLE)
  test(
    'template ' + key + ': a complete priced estimate that validates without critical findings',
    async () => {
      const t = TPL[key]
      assert.deepEqual([t.bag.length, items(t), t.kt, t.ls], [sections, count, kt, ls])
      const { projects, log } = page()
      assert.equal(await projects.newProj(key), true)
      assert.equal(log.asked.length, 1, 'no prices yet: the question, nothing else')
      const [question, ok] = log.asked[0]
      const shown = log.shown[0]
      assert.equal(ok, 'Isi harga')
      // The breakdowns' lump sums are priced already: the question names the total the bill
      // shows behind it, and what becomes of it.
      assert.ok(shown > 0)
      assert.equal(
        question,
        'Harga dasar proyek ini masih kosong. Total RAB ' +
          rp(shown) +
          ' sekarang hanya berasal dari “Mobilisasi dan demobilisasi” dan “Biaya penerapan SMKK”; ' +
          (count - 1) +
          ' pekerjaan lainnya masih Rp 0. Isi harga otomatis berdasarkan lokasi sekarang? Setelah harga diterapkan, semua pekerjaan berharga dan rincian mobilisasi serta SMKK dihitung ulang menurut lokasi.',
      )
      assert.deepEqual(log.tabs, ['rab'])
      assert.equal(S.set.proyek, t.n)
      assert.equal(S.set.oh, 10)
      assert.deepEqual(
        [S.set.jd.mode, S.set.jd.kt, S.set.jd.ls, S.set.jd.mx, S.set.jd.v2],
        ['kontrak', kt, ls, 0, 1],
      )
      assert.deepEqual(
        S.bag.map(b => b.n),
        t.bag.map(([n]) => n),
      )
      assert.deepEqual(
        [S.set.smkk.on, S.set.smkk.bk, S.set.smkk.auto, S.set.mob.add, S.set.mob.auto],
        [true, false, true, true, true],
      )
      const bpjs = () => S.set.smkk.rows.find(r => r[1].startsWith('Kepesertaan BPJS'))[4]
      assert.equal(bpjs(), 0, 'no prices yet, no other work')
      // The items, plus the safety-cost row in the first section; pay item 1.2 is an item.
      assert.equal(S.rab.length, count + 1)
      assert.equal(S.rab.filter(r => r.a === '1.2').length, 1)
      assert.equal(S.rab.find(r => r.a === 'SMKK').b, S.bag[0].id)

      S.set.loc = 'Kota Surabaya'
      applyAuto(true)
      touched() // what the panel's save counts
      const c = calc()
      for (const row of c.rows) {
        assert.ok(row.a, row.r.a + ' names an analysis')
        for (const comp of row.a.c)
          assert.ok(hsdOf(comp.k)?.h > 0, row.r.a + ': component ' + comp.k + ' has a price')
        assert.ok(row.j > 0, row.r.a + ' has an amount')
      }
      assert.ok(hsdOf('LS.1.2').h > 0 && hsdOf('SMKK').h > 0)
      // Both breakdowns followed the prices: the insurance is a share of the priced work.
      const other = c.rows.filter(r => r.r.a !== 'SMKK').reduce((s, r) => s + r.j, 0)
      assert.ok(Math.abs(bpjs() - other * 0.0021) <= 50, 'insurance follows the priced work')
      const v = validate(true)
      assert.deepEqual(
        v.I.filter(f => f.sv === 'k').map(f => f.m),
        [],
      )
    },
  )

test('a template on a priced project: the toast, no question; prices, manual analyses and logo remain', async () => {
  const { projects, log } = page()
  S.set.loc = 'Kota Surabaya'
  applyAuto(true)
  S.ahsp.push({ k: 'M.1', n: 'Manual', s: 'm3', d: '', u: 1, c: [{ k: 'L01', q: 1 }] })
  S.img.logo = 'data:logo'
  const l01 = hsdOf('L01').h
  await projects.newProj('jbl')
  assert.deepEqual(log.asked, [])
  assert.deepEqual(log.toasts, [
    'Template “' + TPL.jbl.n + '” dibuat. Volume adalah contoh, sesuaikan dengan gambar kerja Anda.',
  ])
  assert.equal(hsdOf('L01').h, l01)
  assert.ok(ahspOf('M.1'))
  assert.equal(S.img.logo, 'data:logo')
})

test('the price question says what the bill holds: Rp 0 only when nothing is priced', () => {
  const row = (u, j) => ({ u, j })
  const cases = [
    // [rows, breakdowns following the prices, question]
    [[row('Galian', 0)], {}, EMPTY_PRICES_Q],
    [
      [row('Papan nama proyek', 1500000), row('Galian', 0), row('Timbunan', 0)],
      {},
      'Harga dasar proyek ini masih kosong. Total RAB Rp 1.665.000 sekarang hanya berasal dari “Papan nama proyek”; 2 pekerjaan lainnya masih Rp 0. Isi harga otomatis berdasarkan lokasi sekarang? Setelah harga diterapkan, semua pekerjaan berharga.',
    ],
    [
      [row('A', 10), row('B', 20), row('C', 30)],
      { smkk: { auto: true } },
      'Harga dasar proyek ini masih kosong. Total RAB Rp 67 sekarang hanya berasal dari “A”, “B” dan “C”. Isi harga otomatis berdasarkan lokasi sekarang? Setelah harga diterapkan, semua pekerjaan berharga dan rincian SMKK dihitung ulang menurut lokasi.',
    ],
  ]
  for (const [rows, set, want] of cases) {
    replaceState({ ...seed(), set })
    const total = rows.reduce((s, r) => s + r.j, 0) * 1.11
    assert.equal(emptyPricesQ({ rows, total }), want)
  }
})

test('the price question opens the automatic-price panel when answered yes', async () => {
  const { projects, log } = page({ fill: true })
  await projects.newProj('jmb')
  assert.equal(log.auto, 1)
})

test('replacing a bill asks first and keeps a safety version; without one nothing is replaced', async () => {
  const { projects, log } = page({ desk: true, replace: [false, true] })
  await projects.newProj('prv')
  const rows = S.rab.length
  const pid = S.pid
  const reset = () => {
    for (const k of ['asked', 'toasts', 'tabs']) log[k].length = 0
  }

  reset()
  assert.equal(await projects.newProj('blank'), false, 'refused')
  assert.deepEqual(log.asked, [[REPLACE_Q, 'Ganti isi']])
  assert.deepEqual([S.rab.length, S.pid], [rows, pid])

  reset()
  assert.equal(await projects.newProj('blank'), true)
  assert.deepEqual(log.tabs, ['set'])
  assert.deepEqual(log.toasts, ['Proyek baru dibuat.'])
  assert.deepEqual([S.rab.length, S.set.proyek], [0, 'Proyek baru'])
  const versions = (await vDo('getAll')).filter(v => v.pid === pid)
  assert.deepEqual(
    versions.map(v => [v.kind, v.label, v.ni]),
    [['reset', 'Otomatis sebelum isi proyek diganti', rows]],
  )
  assert.deepEqual(
    plGet().map(m => m.id),
    [S.pid],
    'the list holds the open project alone',
  )

  // The safety version cannot be written: the content stays.
  const broken = {
    open() {
      throw new Error('penyimpanan penuh')
    },
  }
  const third = page({ desk: true, idb: broken, replace: [true] })
  S.rab = [{ id: 'r1', a: '3.1.(1)', v: 5, b: S.bag[0].id, u: '' }]
  assert.equal(await third.projects.newProj('jbl'), false)
  assert.deepEqual(third.log.toasts, [NO_SAFETY])
  assert.deepEqual(
    S.rab.map(r => r.id),
    ['r1'],
  )
})

test('an unknown kind is refused in Indonesian', async () => {
  const { projects } = page()
  await assert.rejects(projects.newProj('xyz'), /Template proyek “xyz” tidak dikenal\./)
})
