// The merge and the search over the shipped database.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { DB } from '../../../../ui/legacy/ahsp-db.js'
import { S, replaceState, setDB, seed } from '../../../../ui/legacy/core/state.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import { calc, typ } from '../../../../ui/legacy/core/calc.js'
import { search, rank } from '../../../../ui/legacy/core/search.js'

setDB(DB)
replaceState(seed())
const res = initDB()

test('the seed merged with the shipped database', () => {
  assert.equal(res.notice, '')
  assert.equal(S.dbv, DB.v)
  assert.deepEqual(S.set, { oh: 10, ppn: 11, proyek: 'Proyek contoh' })
  assert.equal(S.hsd.length, 815)
  assert.ok(S.hsd.every(r => r.h === 0))
  assert.equal(S.ahsp.length, 1136)
  assert.equal(
    S.ahsp.reduce((n, a) => n + a.c.length, 0),
    9619,
  )
  assert.deepEqual(S.rab, [])
  assert.deepEqual(
    S.bag.map(b => b.n),
    ['Pekerjaan Persiapan'],
  )
  assert.equal(calc().total, 0)

  const galian = S.ahsp.find(a => a.k === '3.1.(1)')
  assert.deepEqual(galian.c, [
    { k: 'L01', q: 0.0286092 },
    { k: 'L03', q: 0.0143045 },
    { k: 'E10', q: 0.0143045 },
    { k: 'E35', q: 0.0393227 },
  ])
  assert.equal(galian.g, 'Informatif')
  assert.equal(S.ahsp.find(a => a.k === '9.1.(2)').g, 'Normatif (pekerjaan harian)')
  const mob = S.ahsp.find(a => a.k === '1.2')
  assert.deepEqual([mob.g, mob.c], ['Informatif · lump sum / harga paket', [{ k: 'LS.1.2', q: 1 }]])
  assert.deepEqual(['L01', 'E10', 'M12', 'ALB'].map(typ), ['A', 'C', 'B', 'C'])
})

test('searching the shipped analyses', () => {
  assert.equal(search('beton k-300')[0].n, "Beton struktur, fc'25 MPa")
  const top = rank('galian').slice(0, 3)
  assert.deepEqual(
    top.map(h => h.a.n),
    ['Galian Batu', 'Galian Biasa', 'Galian Batu Lunak'],
  )
  assert.ok(top.every(h => Math.abs(h.sc - 1.7) < 1e-9))
})
