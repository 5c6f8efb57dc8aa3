import { test } from 'node:test'
import assert from 'node:assert/strict'
import { blankParts, newPid } from '../../../../ui/legacy/page/projects.js'

test('a blank project keeps prices and chosen settings, drops the bill and its history', () => {
  const pt = {
    main: {
      set: { proyek: 'Jalan A', oh: 12, ppn: 11, pj: 'Budi', nomor: 'SPK-1', loc: { p: 'JB' } },
      recent: ['3.1.(1)'],
      acu: { x: 1 },
    },
    hsd: { p: { L01: 15000 }, c: [], au: [] },
    ahsp: { a: [{ k: 'AM.1', n: 'Manual', s: 'm3', u: 1, c: [] }] },
    rab: {
      r: [{ id: 'r1', a: '3.1.(1)', v: 2 }],
      b: [{ id: 'b0', n: 'Umum' }],
      mon: { a: 1 },
      buy: { b: 1 },
      sewa: { c: 1 },
    },
    rev: { L: [{ n: 1 }] },
    log: { L: [1] },
    aud: { L: [1], s: 2 },
    foto: { u: 'data:x' },
    logo: { u: 'data:logo' },
  }
  const b = blankParts(pt)
  assert.deepEqual(b.main.set, { proyek: 'Proyek baru', oh: 12, ppn: 11, pj: 'Budi', loc: { p: 'JB' } })
  assert.deepEqual(b.rab, { r: [], b: [], mon: {}, buy: { b: 1 }, sewa: { c: 1 } })
  assert.deepEqual([b.rev.L, b.log.L, b.aud.L, b.foto.u], [[], [], [], ''])
  assert.equal(b.hsd, pt.hsd)
  assert.equal(b.ahsp, pt.ahsp)
  assert.deepEqual(b.logo, { u: 'data:logo' })
  assert.deepEqual(b.main.recent, ['3.1.(1)'])
  b.main.set.loc.p = 'changed'
  assert.equal(pt.main.set.loc.p, 'JB', 'settings are copied, not shared')
})

test('project ids are p + the time in base 36', () => {
  assert.equal(newPid(0), 'p0')
  assert.equal(newPid(1700000000000), 'p' + (1700000000000).toString(36))
})
