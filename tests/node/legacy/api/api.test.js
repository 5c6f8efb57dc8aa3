import { test, mock, beforeEach } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, setDB, seed, hooks } from '../../../../ui/legacy/core/state.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import { makeTKS } from '../../../../ui/legacy/api/tks.js'
import { undoRing } from '../../../../ui/legacy/api/undo.js'
import { vs } from '../../../../ui/legacy/kit/view-state.js'
import '../../../../ui/legacy/assemble.js'

const DB = {
  v: 'T-1',
  h: [
    ['L01', 'Pekerja', 'jam', 'A'],
    ['M10', 'Aspal', 'kg', 'B'],
    ['E10', 'Excavator', 'jam', 'C'],
  ],
  d: ['Divisi 3 · 3.1 Galian', 'Divisi 6 · 6.3 Campuran Beraspal Panas', 'Divisi 10 · 10.6 Pemeliharaan'],
  a: [
    [
      '3.1.(1)',
      'Galian Biasa',
      'm3',
      0,
      '',
      [
        [0, 0.03],
        [2, 0.01],
      ],
      0,
      2,
      0,
    ],
    ['6.3', 'Campuran beraspal panas', 'ton', 1, '', [[1, 1]], 0, 2, 0],
    [
      '6.3.(5a1)',
      'Laston Lapis Antara (AC-BC)',
      'ton',
      1,
      '',
      [
        [0, 0.1],
        [1, 55],
      ],
      0,
      2,
      0,
    ],
    ['6.31.(1)', 'Bukan dari 6.3', 'm2', 1, '', [[0, 0.1]], 0, 2, 0],
    [
      '6.3.(4a1)',
      'Laston Lapis Aus (AC-WC)',
      'ton',
      1,
      '',
      [
        [0, 0.1],
        [1, 58],
      ],
      0,
      2,
      0,
    ],
    ['10.6.3', 'Pemeliharaan galian', 'm3', 2, '', [[0, 0.5]], 0, 2, 0],
  ],
}

const MEMBERS = [
  'version',
  'undoRec',
  'undoReset',
  'undo',
  'redo',
  'undoState',
  'tabs',
  'groups',
  'cmds',
  'tab',
  'go',
  'run',
  'find',
  'hsdAuto',
  'newProject',
  'ahspInfo',
  'ahspFind',
  'ifcRows',
  'addRab',
  'ikk',
  'rabRow',
  'rabRows',
  'removeIfcRows',
  'templates',
  'project',
  'setProject',
  'summary',
  'flush',
  'docData',
  'hsdList',
  'hsdUsed',
  'hsdSet',
  'lockInfo',
  'lock',
  'lockDiff',
  'srcInfo',
  'photos',
  'printSec',
  'video',
  'revAdd',
]

let calls
function page(extra = {}) {
  calls = { render: 0, verSave: [], revAdd: [] }
  return makeTKS({
    render: () => calls.render++,
    scrollTop() {},
    doc: { querySelector: () => null },
    storage: new Map(),
    saveNow: () => true,
    verSave: async (kind, label) => {
      calls.verSave.push([kind, label])
    },
    photos: { get: async () => null },
    revAdd: note => {
      calls.revAdd.push(note)
      return { n: 'Rev.' + calls.revAdd.length }
    },
    ...extra,
  })
}

beforeEach(() => {
  setDB(DB)
  replaceState(seed())
  hooks.save = () => {}
  initDB()
  for (const r of S.hsd) r.h = 1000
  vs.tab = 'set'
})

test('TKS is frozen and has exactly its members, in order', () => {
  const tks = page()
  assert.ok(Object.isFrozen(tks))
  assert.deepEqual(Object.keys(tks), MEMBERS)
  assert.equal(tks.version, 1)
  assert.throws(() => {
    'use strict'
    tks.extra = 1
  }, TypeError)
  // copies: a caller cannot change the page's tables
  tks.tabs()[0][1] = 'x'
  tks.groups()[0][1].push('x')
  assert.equal(tks.tabs()[0][1], 'Proyek & pengaturan')
  assert.deepEqual(tks.groups()[0], ['Perencanaan', ['set', 'rek', 'rab', 'ahsp', 'hsp', 'hsd', 'vol']])
  assert.equal(tks.tabs().length, 23)
  assert.equal(tks.go('nope'), false)
  assert.equal(tks.tab(), 'set')
  assert.equal(tks.go('rab'), true)
  assert.equal(tks.tab(), 'rab')
})

test('ahspFind: a code query takes the code and its children, never a mere prefix of characters', () => {
  const tks = page()
  const codes = q => tks.ahspFind(q).map(a => a.k)
  assert.deepEqual(codes('6.3'), ['6.3', '6.3.(5a1)', '6.3.(4a1)'])
  assert.deepEqual(codes(' 6.3. '), ['6.3', '6.3.(5a1)', '6.3.(4a1)'])
  assert.deepEqual(codes('laston aus'), ['6.3.(4a1)'])
  assert.deepEqual(codes('GALIAN'), ['3.1.(1)', '10.6.3'])
  const [hit] = tks.ahspFind('6.3.(5a1)')
  assert.deepEqual(hit, { k: '6.3.(5a1)', n: 'Laston Lapis Antara (AC-BC)', s: 'ton', hs: 60610 })
})

test('ahspFind puts the work-list matcher first and lists every analysis once', () => {
  const tks = page({
    ahspMatch: (q, unit) => (unit === 'ton' ? S.ahsp.filter(a => a.k === '6.3.(4a1)') : []),
  })
  assert.deepEqual(
    tks.ahspFind('laston', 'ton').map(a => a.k),
    ['6.3.(4a1)', '6.3.(5a1)'],
  )
})

const item = (ifk, a, v, more = {}) => ({ ifk, a, v, u: 'Model ' + ifk, ...more })

test('sending the same items twice updates the rows; a revision is made only on a real change', async () => {
  const tks = page()
  S.set.krev = 'v1'
  const send = [item('g::1', '6.3.(5a1)', 12.3456, { bag: 'Divisi 6 (BIM)' }), item('g::2', '3.1.(1)', 40)]
  const first = await tks.addRab(send)
  assert.deepEqual(first, { added: 2, updated: 0, skipped: 0, removed: 0, rev: '' })
  assert.equal(S.rab.find(r => r.ifk === 'g::1').v, 12.346)
  assert.deepEqual(calls.revAdd, []) // no model row existed yet

  const again = await tks.addRab(send)
  assert.deepEqual(again, { added: 0, updated: 2, skipped: 0, removed: 0, rev: '' })
  assert.equal(S.rab.length, 2)
  assert.deepEqual(calls.revAdd, [])

  const moved = await tks.addRab([item('g::1', '6.3.(5a1)', 12.35, { bag: 'Divisi 6 (BIM)' })])
  assert.equal(moved.rev, 'Rev.1')
  assert.deepEqual(calls.revAdd, ['Otomatis sebelum pembaruan model IFC'])

  const bad = await tks.addRab([
    item('g::3', 'X.9', 1),
    item('g::4', '3.1.(1)', -1),
    item('g::5', '3.1.(1)', NaN),
  ])
  assert.deepEqual([bad.added, bad.skipped, bad.rev], [0, 3, ''])
  assert.equal(calls.revAdd.length, 1)
})

test('a re-send replaces the volume source a module wrote and keeps one written by hand', async () => {
  const tks = page()
  const src = n => 'Data ukur penampang STA 0+000 – 0+300 (' + n + ' potongan), metode luas rata-rata'
  await tks.addRab([
    item('ukur::gal', '3.1.(1)', 10, { vs: src(13) }),
    item('g::1', '3.1.(1)', 1, { vs: 'Model IFC a' }),
  ])
  S.rab.find(r => r.ifk === 'g::1').vs = 'Diukur ulang di lapangan'
  const again = await tks.addRab([
    item('ukur::gal', '3.1.(1)', 0, { vs: src(9) }),
    item('g::1', '3.1.(1)', 2, { vs: 'Model IFC b' }),
  ])
  assert.deepEqual([again.added, again.updated], [0, 2])
  const gal = S.rab.find(r => r.ifk === 'ukur::gal')
  assert.deepEqual([gal.vs, gal.v], [src(9), 0])
  assert.equal(S.rab.find(r => r.ifk === 'g::1').vs, 'Diukur ulang di lapangan')
})

test('new sections go before the first higher-ranked one; hand-made rows stay ahead of model rows', async () => {
  const tks = page()
  S.bag = [
    { id: 'b1', n: 'Divisi 1 – Umum' },
    { id: 'b5', n: 'Divisi 5 – Perkerasan' },
  ]
  S.rab = [{ id: 'rhand01', a: '3.1.(1)', v: 5, b: 'b5', u: '' }]
  const rank = { 'Divisi 1 – Umum': 1, 'Divisi 3 – Tanah': 3, 'Divisi 5 – Perkerasan': 5 }
  await tks.addRab(
    [
      item('k::a', '3.1.(1)', 1, { bag: 'Divisi 5 – Perkerasan', ro: [2] }),
      item('k::b', '3.1.(1)', 1, { bag: 'Divisi 5 – Perkerasan' }),
      item('k::c', '3.1.(1)', 1, { bag: 'Divisi 5 – Perkerasan', ro: [1, 5] }),
      item('k::d', '3.1.(1)', 1, { bag: 'Divisi 5 – Perkerasan', ro: [1] }),
      item('k::e', '3.1.(1)', 1, { bag: 'Divisi 3 – Tanah' }),
      item('k::f', '3.1.(1)', 1, { bag: 'Tanpa peringkat' }),
      item('k::g', '3.1.(1)', 1),
    ],
    { rank },
  )
  assert.deepEqual(
    S.bag.map(b => b.n),
    [
      'Divisi 1 – Umum',
      'Divisi 3 – Tanah',
      'Divisi 5 – Perkerasan',
      'Tanpa peringkat',
      'Pekerjaan Lain-lain',
    ],
  )
  const b5 = S.rab.filter(r => r.b === 'b5').map(r => (r.id === 'rhand01' ? 'hand' : r.ifk))
  assert.deepEqual(b5, ['hand', 'k::d', 'k::c', 'k::a', 'k::b'])
  assert.match(S.bag[1].id, /^bim[0-9a-z]+$/)
})

test('drops: a safety version first, emptied and empty "(BIM)" sections removed', async () => {
  const tks = page()
  S.bag = [
    { id: 'b1', n: 'Divisi 1 – Umum' },
    { id: 'b2', n: 'Galian (BIM)' },
    { id: 'b3', n: 'Saluran (BIM)' },
    { id: 'b4', n: 'Kosong sejak awal' },
  ]
  S.rab = [
    { id: 'rkeep01', a: '3.1.(1)', v: 1, b: 'b1' },
    { id: 'rdrop01', a: '3.1.(1)', v: 1, b: 'b4' },
    { id: 'rmod001', a: '3.1.(1)', v: 1, b: 'b2', ifk: 'm::1' },
  ]
  const res = await tks.addRab([], { drop: ['rdrop01', 'rkeep02'], dropIfk: ['m::1'] })
  assert.deepEqual(calls.verSave, [['bim', 'Otomatis sebelum kirim dari model BIM']])
  assert.equal(res.removed, 2)
  assert.deepEqual(
    S.rab.map(r => r.id),
    ['rkeep01'],
  )
  assert.deepEqual(
    S.bag.map(b => b.n),
    ['Divisi 1 – Umum'],
  )
  assert.equal(tks.removeIfcRows(['none']), 0)
})

test('setProject stores every given key: oh and ppn as numbers, the rest as text', () => {
  const tks = page()
  const cases = [
    ['oh', '12,5', 12.5],
    ['oh', '12.5', 12.5],
    ['ppn', 11, 11],
    ['ppn', 150, 150],
    ['ppn', '120', 120],
    ['oh', 'dua belas', 0],
    ['oh', null, 0],
    ['ta', 2026, '2026'],
    ['proyek', null, ''],
    ['lok', undefined, ''],
    ['rhs', 100, '100'],
    ['catatan', 'dari modul', 'dari modul'],
    ['kodePaket', 7, '7'],
  ]
  for (const [key, given, want] of cases) {
    tks.setProject({ [key]: given })
    assert.equal(S.set[key], want, `${key} ${given}`)
  }
})

test("setProject redraws only on a change and leaves the areas' records whole", () => {
  const tks = page()
  tks.setProject({ oh: 12, ta: '2026' })
  const before = calls.render
  tks.setProject({ oh: '12', ta: 2026 })
  assert.equal(calls.render, before) // equal values: nothing stored, nothing redrawn
  tks.setProject({ oh: 15 })
  assert.equal(calls.render, before + 1)
  S.set.jd = { v2: 1, hk: 5 }
  tks.setProject({ jd: 'x' })
  assert.deepEqual(S.set.jd, { v2: 1, hk: 5 })
  const copy = tks.project()
  copy.jd.hk = 6
  assert.equal(S.set.jd.hk, 5)
})

test('hsdSet stores valid prices rounded to cents with the source note', () => {
  const tks = page()
  S.hsd.find(r => r.k === 'M10').a = 1
  const n = tks.hsdSet([
    { k: 'M10', h: 12345.678, src: 'SSH 2026 ' + 'x'.repeat(300) },
    { k: 'L01', h: -5 },
    { k: 'NOPE', h: 10 },
    { k: 'E10', h: '900' },
  ])
  assert.equal(n, 1)
  const m = S.hsd.find(r => r.k === 'M10')
  assert.equal(m.h, 12345.68)
  assert.equal(m.a, undefined)
  assert.equal(S.set.src.M10.length, 200)
  assert.equal(tks.hsdList().find(r => r.k === 'M10').src, S.set.src.M10)
  tks.hsdSet([{ k: 'M10', h: 1, src: 'x'.repeat(199) + '😀' }])
  assert.equal(S.set.src.M10, 'x'.repeat(199))
})

test('run looks for its element 40 times, 50 ms apart', async () => {
  mock.timers.enable({ apis: ['setTimeout'] })
  try {
    let asked = 0
    const none = page({
      doc: {
        querySelector: () => {
          asked++
          return null
        },
      },
    })
    const miss = none.run('lap', '#prn')
    for (let i = 0; i < 40; i++) {
      await Promise.resolve()
      mock.timers.tick(50)
    }
    assert.equal(await miss, false)
    assert.equal(asked, 40)
    assert.equal(none.tab(), 'lap')

    let clicked = 0,
      tries = 0
    const el = { scrollIntoView() {}, click: () => clicked++ }
    const some = page({ doc: { querySelector: () => (++tries >= 3 ? el : null) } })
    const hit = some.run('', '#addb')
    for (let i = 0; i < 3; i++) {
      await Promise.resolve()
      mock.timers.tick(50)
    }
    assert.equal(await hit, true)
    assert.equal(clicked, 1)
    assert.equal(await some.run('nope', '#x'), false)
  } finally {
    mock.timers.reset()
  }
})

test('the undo ring keeps 40 snapshots', () => {
  let state = 0
  const ring = undoRing(
    () => String(state),
    t => {
      state = +t
    },
  )
  for (let i = 1; i <= 41; i++) {
    state = i
    ring.rec()
  }
  assert.equal(ring.rec(), false) // unchanged
  let steps = 0
  while (ring.undo()) steps++
  assert.equal(steps, 39)
  assert.equal(state, 2)
  assert.deepEqual(ring.state(), { undo: false, redo: true })
})

// The page's timers as they run: the autosave 500 ms after a change, the bridge's undo
// record 450 ms after a write, and the audit point 2 s after a change, which writes too.
// Mock timers run only what is due when a tick starts, so time goes by in small steps.
const wait = ms => {
  for (let t = 0; t < ms; t += 50) mock.timers.tick(50)
}

function pageTimers(tks) {
  let saveT, auditT, undoT
  const written = () => {
    clearTimeout(undoT)
    undoT = setTimeout(() => tks.undoRec(), 450)
  }
  const write = () => {
    clearTimeout(saveT)
    saveT = setTimeout(written, 500)
  }
  hooks.save = () => {
    write()
    clearTimeout(auditT)
    auditT = setTimeout(() => {
      S.aud.L.push({ t: Date.now(), oh: S.set.oh })
      write()
    }, 2000)
  }
}

test('undo and redo across an audit point keep the redo steps and the audit trail', () => {
  mock.timers.enable({ apis: ['setTimeout', 'Date'] })
  try {
    const tks = page()
    pageTimers(tks)
    tks.undoReset()
    tks.setProject({ oh: 12 })
    wait(5000)
    tks.setProject({ oh: 15 })
    wait(5000)
    assert.equal(S.aud.L.length, 2)

    assert.equal(tks.undo(), true)
    assert.equal(S.set.oh, 12)
    wait(5000) // the restore's write and the audit point it causes
    assert.equal(S.aud.L.length, 3, 'the audit trail is not rolled back')
    assert.deepEqual(tks.undoState(), { undo: true, redo: true })

    assert.equal(tks.redo(), true)
    assert.equal(S.set.oh, 15)
    wait(5000)
    assert.equal(tks.undo(), true)
    assert.equal(tks.undo(), true)
    assert.equal(S.set.oh, 10)
    assert.equal(tks.undo(), false)
  } finally {
    mock.timers.reset()
    hooks.save = () => {}
  }
})

test('docData: costs per unit by type, carried realisation, revision totals, newest field reports', () => {
  const tks = page()
  assert.equal(tks.docData().plan, null)
  S.hsd.find(r => r.k === 'L01').h = 20000
  S.hsd.find(r => r.k === 'E10').h = 500000
  S.rab = [{ id: 'rgal001', a: '3.1.(1)', v: 100, b: S.bag[0].id }]
  S.mon = { 2: { rgal001: 30 }, 5: { rgal001: 80 }, 6: {} }
  S.revs = [
    {
      id: 'v1',
      n: 'Rev.0',
      t: 1,
      oh: 10,
      ppn: 10,
      d: [['rgal001', '3.1.(1)', 'Galian', 'm3', 100, 5500, 'I']],
    },
  ]
  S.log = Array.from({ length: 65 }, (_, i) => ({
    d: '2026-03-' + String(1 + (i % 28)).padStart(2, '0'),
    tk: { Pekerja: 3, Mandor: 1 },
    jh: '',
    cu: 'Cerah',
  }))
  const d = tks.docData()
  const [row] = d.rows
  assert.equal(row.up, 0.03 * 20000)
  assert.equal(row.al, 0.01 * 500000)
  assert.equal(row.bh, 0)
  assert.equal(row.hs, 6160)
  assert.equal(d.monL, 6)
  assert.deepEqual(row.mon, [0, 30, 30, 30, 80, 80])
  assert.ok(d.plan.T > 0 && row.d0 === 1 && row.w0 === 1 && row.crew.length > 0)
  // The plan of each of its weeks, as the monitoring tab has it: all of it done by its last.
  assert.equal(row.pl.length, row.w1 - row.w0 + 1)
  assert.equal(row.pl.at(-1), 100)
  assert.equal(d.revs[0].total, 100 * 5500 * 1.1)
  assert.equal(d.log.length, 60)
  assert.equal(d.log[0].d, '2026-03-28')
  assert.deepEqual([d.log[0].tk, d.log[0].jh], [4, 0])
  assert.deepEqual(d.ter, { um: 20, ret: 5, lag: 14, mp: 180, tl: '25, 50, 75, 100', bo: 91, per: 'm' })
})
