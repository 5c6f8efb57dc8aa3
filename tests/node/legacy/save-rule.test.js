// One save rule in the estimator: a function below the page's actions changes the state and
// answers whether it did; the action that called it (a tab's or dialog's handler, a member of
// the programming interface, the start-up in app.js) saves once. A save anywhere else happens
// behind its caller's back.

import assert from 'node:assert/strict'
import { readdirSync, readFileSync } from 'node:fs'
import { join, relative, sep } from 'node:path'
import { test } from 'node:test'
import { fileURLToPath } from 'node:url'

const LEGACY = fileURLToPath(new URL('../../../ui/legacy/', import.meta.url))

// The folders of the page's actions, and app.js.
const ACTIONS = ['tabs/', 'dialogs/', 'api/']

// Files outside them that save, each with why.
const ALLOWED = new Map([
  [
    'page/projects.js',
    'switching the open project replaces the whole state and saves it in one step, with the save the page hands to makeProjects',
  ],
  ['cost/hire-view.js', 'the hire-rate view, drawn by its tab'],
  ['price/acu-dialog.js', 'the reference-price dialog'],
  ['sched/ana-dialog.js', 'the schedule analysis dialog'],
])

const files = dir =>
  readdirSync(dir, { withFileTypes: true }).flatMap(e =>
    e.isDirectory() ? files(join(dir, e.name)) : e.name.endsWith('.js') ? [join(dir, e.name)] : [],
  )

// Calls of the change hook: `save()`, `hooks.save()`, a handed-in `p.save()`; not its
// definition, not a method of that name, not a call with arguments (the host's file dialog).
function saveCalls(source) {
  const code = source.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:'"`\\])\/\/.*$/gm, '$1')
  return (code.match(/(?<!function )\bsave\(\)(?!\s*\{)/g) || []).length
}

test('the scan counts calls of the change hook, not its definition, methods or comments', () => {
  const cases = [
    ['save()', 1],
    ['hooks.save()\n  p.save()', 2],
    ['if (n) save()', 1],
    ['export function save() {', 0],
    ['const hooks = { save() {}, x: 1 }', 0],
    ['cfg.save(rows, on)', 0],
    ['await host.save(name, data)', 0],
    ['// the caller calls save() once', 0],
    ['/* save() */ x()', 0],
    ["const u = 'http://x' ; save()", 1],
  ]
  for (const [source, n] of cases) assert.equal(saveCalls(source), n, source)
})

test('only the page actions save, and every allowed exception still does', () => {
  const saving = new Set()
  const behind = []
  for (const path of files(LEGACY)) {
    const rel = relative(LEGACY, path).split(sep).join('/')
    if (rel === 'persist/autosave.js' || !saveCalls(readFileSync(path, 'utf8'))) continue
    saving.add(rel)
    if (rel === 'app.js' || ACTIONS.some(d => rel.startsWith(d)) || ALLOWED.has(rel)) continue
    behind.push(rel)
  }
  assert.deepEqual(
    behind,
    [],
    'these save behind their callers: return whether anything changed, let the caller save',
  )
  for (const rel of ALLOWED.keys()) assert.ok(saving.has(rel), rel + ' no longer saves: take it off the list')
})
