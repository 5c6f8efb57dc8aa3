// The snapshot comparison: what it reports for files on one side only, for a
// change deep in a long one-line file and in a binary file, and its exit status.
import assert from 'node:assert/strict'
import { spawnSync } from 'node:child_process'
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { dirname, join } from 'node:path'
import { after, test } from 'node:test'
import { fileURLToPath } from 'node:url'

import { compareBytes, compareTrees, describe } from '../../tools/ui-snapshot/lib/diff.js'

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..')
const tmp = mkdtempSync(join(tmpdir(), 'tj-snap-diff-'))
after(() => rmSync(tmp, { recursive: true, force: true }))

function tree(name, files) {
  const root = join(tmp, name)
  for (const [path, data] of Object.entries(files)) {
    mkdirSync(dirname(join(root, path)), { recursive: true })
    writeFileSync(join(root, path), data)
  }
  return root
}

const compare = (a, b) =>
  spawnSync(process.execPath, [join(ROOT, 'tools/ui-snapshot/compare.js'), a, b], { encoding: 'utf8' })

test('equal folders are identical; a missing, an extra and a changed file are each listed', () => {
  const files = { 'view/a.html': '<p>1</p>\n', 'export/x/zip/xl/styles.xml': '<s/>' }
  const a = tree('a', files)
  assert.equal(compare(a, tree('a2', files)).status, 0)

  const b = tree('b', {
    'view/a.html': '<p>1</p>\n',
    'view/new.html': '',
    'export/x/zip/xl/styles.xml': '<s/ >',
  })
  const { files: n, differences } = compareTrees(a, b)
  assert.equal(n, 3)
  assert.deepEqual(
    differences.map(d => [d.path, d.only || 'differs']),
    [
      ['export/x/zip/xl/styles.xml', 'differs'],
      ['view/new.html', 'b'],
    ],
  )
  const res = compare(a, b)
  assert.equal(res.status, 1)
  assert.match(res.stdout, /only in b: view\/new\.html/)
  assert.match(res.stdout, /differs: export\/x\/zip\/xl\/styles\.xml at line 1, column 4/)
  assert.match(res.stdout, /2 of 3 files differ/)
  assert.equal(compare(a, join(tmp, 'none')).status, 2)
})

test('a change deep in a long line is shown where it is, on both sides', () => {
  const head = 'line one\nline two\n'
  const long = '<td>' + 'x'.repeat(5000)
  const a = Buffer.from(head + long + '&amp;' + 'y'.repeat(5000) + '\nend\n')
  const b = Buffer.from(head + long + '&' + 'y'.repeat(5000) + '\nend\n')
  const d = compareBytes(a, b)
  assert.equal(d.line, 3)
  assert.equal(d.column, long.length + 2)
  assert.equal(d.offset, head.length + long.length + 1)
  assert.ok(d.a.length < 200 && d.a.startsWith('…') && d.a.endsWith('…'))
  assert.match(d.a, /x&amp;y/)
  assert.match(d.b, /x&yy/)
  // One side longer than the other: the difference is where the shorter ends.
  assert.equal(compareBytes(Buffer.from('abc'), Buffer.from('abcd')).offset, 3)
  assert.equal(compareBytes(Buffer.from('same'), Buffer.from('same')), null)
})

test('a binary file is shown as bytes', () => {
  const d = compareBytes(Buffer.from([0, 1, 2, 3]), Buffer.from([0, 1, 9, 3]))
  assert.equal(d.offset, 2)
  assert.equal(d.a, '00 01 02 03')
  assert.match(
    describe({ path: 'p.png', diff: d }),
    /differs: p\.png at byte 2\n {2}a: 00 01 02 03\n {2}b: 00 01 09 03/,
  )
})
