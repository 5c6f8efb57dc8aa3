// One markup and one money layer for the whole page: markup is built by the
// builders and `html` of ui/shared/text.js, which escape every value; Rupiah
// are written by ui/shared/format.js. A hand-joined table, a copy of the
// escaper or a private Rupiah writer elsewhere is reported with its place.

import assert from 'node:assert/strict'
import { readFileSync, readdirSync } from 'node:fs'
import { test } from 'node:test'
import { fileURLToPath } from 'node:url'

const UI = fileURLToPath(new URL('../../ui/', import.meta.url))

const sources = () =>
  readdirSync(UI, { recursive: true })
    .map(String)
    .filter(f => f.endsWith('.js') && !f.split('/').includes('vendor'))
    .sort()

// [what, test of a line, the one file allowed to do it]
const RULES = [
  ['a hand-joined table cell', line => line.includes('</td><td'), null],
  [
    'an escaper of its own',
    // a character class of & with < or >, "&" replaced by "&amp;", or a table of them
    line =>
      /replace\(\s*\/\[[^\]]*&[^\]]*\]|replace\(\s*\/&\/g\s*,\s*['"]&amp;|['"]&['"]\s*:\s*['"]&amp;/.test(
        line,
      ),
    'shared/text.js',
  ],
  [
    'a Rupiah writer of its own',
    line => /['"`]Rp ['"`]|Rp \$\{|['"`]Rp['"`]\s*\+/.test(line),
    'shared/format.js',
  ],
]

// Every line that breaks a rule, as "file:line what".
export function breaks(files, read) {
  const found = []
  for (const f of files) {
    const lines = read(f).split('\n')
    lines.forEach((line, i) => {
      for (const [what, hit, home] of RULES) if (f !== home && hit(line)) found.push(`${f}:${i + 1} ${what}`)
    })
  }
  return found
}

test('the rules find each kind of break and spare the shared layer', () => {
  const files = {
    'kon/a.js': "const t = '<td>' + a + '</td><td>' + b + '</td>'",
    'hrg/b.js': "const esc = s => s.replace(/[&<>]/g, c => T[c])\nconst e2 = s => s.replace(/&/g, '&amp;')",
    'legacy/x.js':
      "const un = t => t.replace(/&(#\\d+|[a-z]+);/g, f)\nconst foot = t => t.replace(/&/g, '&&')",
    'nil/c.js': "const rp = v => 'Rp ' + v\nconst r2 = v => `Rp ${v}`",
    'shared/text.js':
      "const ESC = { '&': '&amp;' }\nexport const esc = v => v.replace(/[&<>\"']/g, c => ESC[c])",
    'shared/format.js': "export const rp = x => 'Rp ' + x",
    'docs/d.js': "const label = 'Harga (Rp)'",
  }
  assert.deepEqual(
    breaks(Object.keys(files), f => files[f]),
    [
      'kon/a.js:1 a hand-joined table cell',
      'hrg/b.js:1 an escaper of its own',
      'hrg/b.js:2 an escaper of its own',
      'nil/c.js:1 a Rupiah writer of its own',
      'nil/c.js:2 a Rupiah writer of its own',
    ],
  )
})

test('ui/ builds markup and writes Rupiah only through the shared layer', () => {
  const found = breaks(sources(), f => readFileSync(UI + f, 'utf8'))
  assert.deepEqual(found, [], 'breaks of the shared layer:\n' + found.join('\n'))
})
