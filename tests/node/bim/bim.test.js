// The members the frame calls on the BIM module, as the module kit assembles
// them: the getters read the state at each call, load and clear go through.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { bimInNode, importFile, sample } from '../lib/bim-module.js'

test('hasModel, busy and state follow the model through import, load and clear', async () => {
  const t = bimInNode({ files: { '/a.ifc': sample('Properties-1.ifc') } })
  assert.equal(t.bim.hasModel, false)
  await importFile(t, '/a.ifc')
  assert.equal(t.bim.hasModel, true)
  assert.equal(t.bim.busy, false)
  assert.equal(t.bim.state.model.file, 'a.ifc')
  assert.equal(t.bim._state, t.bim.state, 'one state record')

  const other = bimInNode()
  other.bim.load(t.project.entries())
  assert.equal(other.bim.hasModel, true)
  assert.equal(other.bim.state.groups.length, t.bim.state.groups.length)
  other.bim.clear()
  assert.equal(other.bim.hasModel, false)
  assert.equal(other.bim.state, other.bim._state)
})
