// No print or export leaves the page without passing the validation gate. A static scan:
// every call of a print or file primitive is followed up through the functions that hold it
// until one of them calls the gate, or it reaches a user action that is on the short list
// of outputs that are not documents of the estimate.

import assert from 'node:assert/strict'
import { test } from 'node:test'
import { readFileSync, readdirSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import { join } from 'node:path'

const UI = fileURLToPath(new URL('../../../ui/', import.meta.url))

// Where a document or a file leaves the page.
const PRIMITIVES = ['print', 'printNow', 'download', 'saveDownload', 'exportXlsx', 'exportBq', 'reportHTML']

// [file, holding function, why it needs no gate]
const UNGATED = [
  ['legacy/tabs/cov.js', 'bindCover', 'the cover carries no figures'],
  ['legacy/audit/csv.js', '*', 'the audit history is a record of changes, not a document of the estimate'],
  ['legacy/persist/files.js', '*', 'project files and backups: the estimate itself, not a document of it'],
  ['legacy/tabs/aman.js', '*', 'backups, versions and the rescued raw text of damaged data'],
  ['legacy/tabs/ahsp.js', 'CLICKS', 'the empty import template'],
  ['legacy/tabs/hsd.js', '*', 'the basic-price list for re-import, a data file'],
  ['frame/screens/report.js', '*', 'the problem report for support'],
  [
    'frame/screens/help-view.js',
    '*',
    'the user guide, a manual of the application, not a document of the estimate',
  ],
  [
    'shared/module-kit.js',
    '*',
    "the frame modules' own reports and workbooks, not documents of the estimate",
  ],
  // A folder (ending in "/") covers every file below it.
  ...['bim/', 'docs/', 'kon/', 'hrg/', 'ukur/', 'kal/', 'nil/'].map(dir => [
    dir,
    '*',
    "a frame module's own outputs, not documents of the estimate",
  ]),
  ['frame/screens/bridge-shell.js', '*', 'the host channel every download goes through'],
  ['frame/bridge/legacy-bridge.js', '*', 'the host channel every download goes through'],
]

const COMMENT = /\/\*[\s\S]*?\*\/|(^|[^:'"\\])\/\/.*$/gm

function sources() {
  return readdirSync(UI, { recursive: true })
    .map(String)
    .filter(
      f => f.endsWith('.js') && !f.split('/').includes('vendor') && !/ahsp-db\.js$|ikk-data\.js$/.test(f),
    )
    .map(f => {
      const text = readFileSync(join(UI, f), 'utf8').replace(COMMENT, '$1')
      return { f, lines: text.split('\n') }
    })
}

// The top-level declaration a line belongs to: [name, first line].
const TOP =
  /^(?:export\s+)?(?:default\s+)?(?:async\s+)?(?:function\s*\*?\s*(\w+)|(?:const|let|var)\s+(\w+)\s*=)/
function holder(lines, at) {
  for (let i = at; i >= 0; i--) {
    const m = TOP.exec(lines[i])
    if (m) return [m[1] || m[2], i]
  }
  return ['(module)', 0]
}

const callsOf = name => new RegExp('(?<![\\w$])' + name + '\\s*\\(', 'g')
const isDefinition = (line, name) => new RegExp('function\\s*\\*?\\s*' + name + '\\s*\\(').test(line)

// Every call path from a primitive up to where it is gated, allowed or left open. A holder
// that is never called (a handler, a table entry) is where its path ends: open.
function trace(files) {
  const open = [],
    gated = [],
    allowed = []
  const seen = new Set()
  const queue = PRIMITIVES.map(name => [name, null])
  while (queue.length) {
    const [name, from] = queue.shift()
    if (seen.has(name)) continue
    seen.add(name)
    let calls = 0
    for (const { f, lines } of files)
      lines.forEach((line, i) => {
        if (!callsOf(name).test(line) || isDefinition(line, name)) return
        calls++
        const [fn, start] = holder(lines, i)
        const site = f + ':' + (i + 1) + ' ' + fn + ' → ' + name
        const body = lines.slice(start, i + 1).join('\n')
        if (/(?<![\w$])gate\s*\(/.test(body)) return gated.push(site)
        const ok = UNGATED.find(
          ([file, holds]) =>
            (file.endsWith('/') ? f.startsWith(file) : file === f) && (holds === '*' || holds === fn),
        )
        if (ok) return allowed.push(site)
        if (fn === '(module)') return open.push(site)
        // A holder already traced has its own callers followed.
        if (!seen.has(fn)) queue.push([fn, site])
      })
    if (!calls && from) open.push(from)
  }
  return { open, gated, allowed, followed: [...seen] }
}

test('every print and export of the estimator passes the gate, or is a listed non-document', () => {
  const { open, gated, allowed, followed } = trace(sources())
  assert.deepEqual(open, [], 'print or export paths that bypass the gate')
  // The scan reaches the paths it is meant to see.
  for (const want of ['tabs/rab.js', 'tabs/rek.js'])
    assert.ok(
      gated.some(s => s.startsWith('legacy/' + want)),
      want + ' is gated: ' + gated.join('\n'),
    )
  assert.ok(allowed.some(s => s.includes('bindCover')))
  assert.ok(followed.includes('printNow') && followed.includes('download'))
})

test('the scan follows a primitive through its holders and stops only at the gate', () => {
  const files = [
    {
      f: 'legacy/x/make.js',
      lines: [
        'export function makeIt() {',
        "  return download('a.csv', 'x')",
        '}',
        'async function clickIt() {',
        '  makeIt()',
        '}',
        'export const book = () => exportXlsx({ draft: false })',
      ],
    },
    {
      f: 'legacy/x/button.js',
      lines: [
        'export async function onClick() {',
        "  if (!(await gate('ekspor CSV'))) return",
        '  makeIt()',
        '}',
      ],
    },
  ]
  const { open, gated } = trace(files)
  assert.deepEqual(open.sort(), [
    'legacy/x/make.js:5 clickIt → makeIt',
    'legacy/x/make.js:7 book → exportXlsx',
  ])
  assert.deepEqual(gated, ['legacy/x/button.js:3 onClick → makeIt'])
})
