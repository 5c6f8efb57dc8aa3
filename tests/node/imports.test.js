// The page's modules form no import cycle: actions announce changes and the
// views subscribe, so nothing below a view needs to import one. Folders are
// layers at every level: ui/ itself (what all share, the estimator, the frame
// modules, the frame), the estimator's, the frame's and the BIM module's
// folders; each imports only its own folder and the ones below it.

import assert from 'node:assert/strict'
import { test } from 'node:test'
import { fileURLToPath } from 'node:url'

import { findCycles, importGraph, importsOf, layerBreaks } from './lib/import-graph.js'

const UI = fileURLToPath(new URL('../../ui/', import.meta.url))

// The estimator's folders (and its root files), lowest first. A file imports from its own
// folder, from lower layers and from ui/shared/ (text.js, percent.js); the folders
// of one layer are peers and import nothing of each other. The registries (report
// sections, tab views, the areas' hooks) sit low and empty; assemble.js fills them.
const ESTIMATOR_LAYERS = [
  ['ahsp-db.js', 'ikk-data.js', 'tpl-data.js'], // data
  ['core'], // the state, the calculation, formats
  ['plan'], // planning settings, categories, templates
  ['persist'], // saving, project files, versions
  ['kit'], // page services: toasts, dialog overlay, downloads, paper, view state
  ['price', 'cover', 'video', 'audit'],
  ['sched'],
  ['cost', 'takeoff'],
  ['buy', 'exec'],
  ['report'], // the printed report: registry, markup, every section
  ['valid'],
  ['xlsx'],
  ['imp'],
  ['page'], // the draw cycle, the workspace, projects, print and download actions
  ['dialogs'],
  ['tabs'],
  ['api'],
  ['assemble.js'],
  ['app.js'],
]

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

test('an import against the layers is reported with its file and its target', () => {
  const layers = [['core'], ['price', 'cost'], ['page'], ['app.js']]
  const graph = new Map([
    ['legacy/core/state.js', ['text.js']],
    ['legacy/core/calc.js', ['legacy/core/state.js', 'legacy/page/toast.js']],
    ['legacy/cost/mob.js', ['legacy/core/calc.js', 'legacy/price/auto.js']],
    ['legacy/price/auto.js', ['legacy/core/state.js', 'bim/kinds.js']],
    ['legacy/page/toast.js', ['legacy/core/state.js', 'legacy/cost/mob.js']],
    ['legacy/app.js', ['legacy/page/toast.js', 'legacy/core/state.js']],
    ['legacy/misc/x.js', []],
    ['shell.js', ['legacy/app.js']],
  ])
  assert.deepEqual(layerBreaks(graph, layers, 'legacy/'), [
    'legacy/core/calc.js → legacy/page/toast.js: core is below page',
    'legacy/cost/mob.js → legacy/price/auto.js: cost and price are peers',
    'legacy/misc/x.js: misc has no place in the layers',
    'legacy/price/auto.js → bim/kinds.js: outside legacy/ only the root files',
  ])
})

test('every import in ui/legacy/ follows the folder layers', () => {
  const graph = importGraph(UI)
  assert.ok(graph.has('legacy/assemble.js'), 'the scan sees the assembly point')
  assert.deepEqual(layerBreaks(graph, ESTIMATOR_LAYERS, 'legacy/', ['shared/']), [])
})

// ui/ itself: the frame modules are peers and share only what ui/shared/ holds; the frame
// hosts them and the estimator; shell.js starts the frame.
const MODULES = ['bim', 'docs', 'hrg', 'kal', 'kon', 'nil', 'ukur']
// `vendor` holds the libraries the build copies out of node_modules.
const UI_LAYERS = [['vendor'], ['shared'], ['legacy'], MODULES, ['frame'], ['shell.js']]

// The frame's folders: the native host's edge and the dialogs, the frame's state and its
// persistence, the estimator's bridge, the module registry, the commands and the views
// they switch, and the screens drawn of them all.
const FRAME_LAYERS = [['host'], ['state'], ['bridge'], ['modules'], ['commands'], ['screens']]

// The BIM module: the model's columns, groups and lines; the file reader (in its worker);
// the 3D viewer; the view; a model into the project and groups into the bill; the files
// made of it; bim.js assembles the module.
const BIM_LAYERS = [['model'], ['reader'], ['viewer'], ['view'], ['transfer'], ['exports'], ['bim.js']]

test('every import in ui/ follows the layers of ui/, the frame and the BIM module', () => {
  const graph = importGraph(UI)
  assert.ok(
    graph.has('frame/screens/layout.js') && graph.has('bim/model/model-state.js'),
    'the scan sees the folders',
  )
  assert.deepEqual(
    [
      ...layerBreaks(graph, UI_LAYERS, ''),
      ...layerBreaks(graph, FRAME_LAYERS, 'frame/', ['shared/', 'legacy/', ...MODULES.map(m => m + '/')]),
      ...layerBreaks(graph, BIM_LAYERS, 'bim/', ['shared/', 'vendor/']),
    ],
    [],
  )
})
