// The page's modules form no import cycle: actions announce changes and the
// views subscribe, so nothing below a view needs to import one.

import assert from 'node:assert/strict'
import { test } from 'node:test'
import { fileURLToPath } from 'node:url'

import { findCycles, importGraph, importsOf } from './lib/import-graph.js'

const UI = fileURLToPath(new URL('../../ui/', import.meta.url))

test('the scan reads every import form and skips comments', () => {
  const source = [
    "import { a } from './a.js'",
    "import * as b from '../b.js'",
    "import './c.js'",
    "export { d } from './d.js'",
    "const e = await import('./e.js')",
    "import {\n  f,\n  g,\n} from './fg.js'",
    "// import { x } from './commented.js'",
    "import { y } from 'node:fs'",
  ].join('\n')
  assert.deepEqual(importsOf(source), ['./a.js', '../b.js', './c.js', './d.js', './e.js', './fg.js'])
})

test('a cycle of any length is found, a diamond is not one', () => {
  const graph = new Map([
    ['a.js', ['b.js', 'c.js']],
    ['b.js', ['d.js']],
    ['c.js', ['d.js']],
    ['d.js', []],
  ])
  assert.deepEqual(findCycles(graph), [])
  graph.set('d.js', ['a.js'])
  assert.deepEqual(findCycles(graph), [['a.js', 'b.js', 'd.js', 'a.js']])
})

test('no import cycle in ui/', () => {
  const graph = importGraph(UI)
  assert.ok(graph.has('shell.js') && graph.has('legacy/app.js'), 'the scan sees the frame and the estimator')
  const cycles = findCycles(graph).map(c => c.join(' → '))
  assert.deepEqual(cycles, [])
})
