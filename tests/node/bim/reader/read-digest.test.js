// The reader's output held byte for byte to what it was before its speed work:
// the digests below were taken from that reader, on every public sample and on
// generated models large enough for several mesh batches.
import { describe, it } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'

import { manyElements, roadModel } from '../../../../bench/bim/model-gen.js'
import { SAMPLES } from '../../lib/bim-module.js'
import { readDigests } from '../../lib/read-digest.js'

const DIGESTS = {
  'Alignment-12d-1.ifc': ['4ac913b8c08e8ac0b5e0f508', '6472b6919760751d75419926'],
  'DrainageSystem-1-1.ifc': ['cc5cec04f848c52fa0369130', '5f620c2c0204d486e0ce3b9a'],
  'Earthworks-12d-1.ifc': ['2a625ec03e862ee84ad8b924', 'ed53454e73c712e98d490f21'],
  'LinearPlacement-3.ifc': ['47fc35bbdd64307a70e37efa', '28a9aace1927ed144efe076e'],
  'MCON-2.ifc': ['b897d8c005eae7f3cd7f1058', '33dbbfe7efe8c832085cf352'],
  'Properties-1.ifc': ['5e3c88d3c18104355c27f6dd', '2d52b83c7a2ab5f889ee7e0b'],
  'SpatialStructure-4.ifc': ['1b5d47412e0987d37acc43ba', '96ffb9ca847edb14f2e94c08'],
  'UT-Earthworks-01.ifc': ['ff3dc1850fcdc7dff0cce1ae', '89da1fdcee83d4225461dd04'],
  'road 6 MB': ['2e0b3ef531f0dd2001852532', '9d42dda9873d0448aa5b4bcb'],
  'kerbs 1 MB': ['ddc00774c4129972ab9de230', '2713a9bb84eb78332ce836a5'],
}

const bytesOf = name =>
  name === 'road 6 MB'
    ? roadModel(6).bytes
    : name === 'kerbs 1 MB'
      ? manyElements(1).bytes
      : new Uint8Array(readFileSync(SAMPLES + name))

describe('the reader hands over exactly what it did: messages, records, meshes, measures', () => {
  for (const [name, [compact, plain]] of Object.entries(DIGESTS)) {
    it(name, async () => {
      const d = await readDigests(bytesOf(name))
      assert.deepEqual(d, { compact, plain })
    })
  }
})
