// What an import stores, to the byte: the records and the blob of every sample
// file and of generated models, against digests taken from the module before
// its elements were kept in columns (tests/node/fixtures/bim-stored.json).
// Run with BIM_STORED_WRITE=1 to write the digests anew from the code at hand.
import assert from 'node:assert/strict'
import { createHash } from 'node:crypto'
import { readFileSync, readdirSync, writeFileSync } from 'node:fs'
import { describe, it } from 'node:test'

import { manyElements, roadModel } from '../../../../bench/bim/model-gen.js'
import { SAMPLES, bimInNode, importFile, sample } from '../../lib/bim-module.js'

const FIXTURE = new URL('../../fixtures/bim-stored.json', import.meta.url)
const RECORDS = ['model', 'storeys', 'elements', 'diff', 'sel']
const digest = bytes => createHash('sha256').update(bytes).digest('hex')

// Each case: the files imported one after the other into one project (the second
// compares itself with the first).
const CASES = [
  ...readdirSync(SAMPLES)
    .filter(f => f.endsWith('.ifc'))
    .sort()
    .map(f => [f, [[f, () => sample(f)]]]),
  ['jalan-2mb.ifc', [['jalan-2mb.ifc', () => roadModel(2).bytes]]],
  // a larger model, several mesh batches
  ['jalan-5mb.ifc', [['jalan-5mb.ifc', () => roadModel(5).bytes]]],
  ['kereb-1mb.ifc', [['kereb-1mb.ifc', () => manyElements(1).bytes]]],
  [
    'MCON-2.ifc, then jalan-1mb.ifc',
    [
      ['MCON-2.ifc', () => sample('MCON-2.ifc')],
      ['jalan-1mb.ifc', () => roadModel(1).bytes],
    ],
  ],
]

async function stored(files) {
  const bytes = Object.fromEntries(files.map(([name, make]) => ['/m/' + name, make()]))
  const t = bimInNode({ files: bytes, answers: files.map(() => true), env: { now: () => 1767225600000 } })
  for (const [name] of files) await importFile(t, '/m/' + name)
  assert.deepEqual(t.seen.alerts, [])
  const out = { blob: digest(t.project.blob) }
  for (const k of RECORDS) out[k] = t.project.rows.has(k) ? digest(t.project.rows.get(k)) : null
  return out
}

describe('the stored records and blob of an import', () => {
  const want = process.env.BIM_STORED_WRITE ? null : JSON.parse(readFileSync(FIXTURE, 'utf8'))
  const got = {}
  for (const [name, files] of CASES)
    it(`are those of before, byte for byte: ${name}`, async () => {
      got[name] = await stored(files)
      if (want) assert.deepEqual(got[name], want[name])
    })
  if (!want) it('written anew', () => writeFileSync(FIXTURE, JSON.stringify(got, null, 2) + '\n'))
})
