// Compares two snapshot folders written by run.js and lists every difference:
// a file on one side only, or the first differing line of a file (the byte,
// for binary files) with that line on both sides.
//
//   node tools/ui-snapshot/compare.js <folder a> <folder b>
//
// Exit status: 0 identical, 1 different, 2 not comparable.
import { statSync } from 'node:fs'

import { compareTrees, describe } from './lib/diff.js'

const [a, b] = process.argv.slice(2)
const isDir = p => {
  try {
    return statSync(p).isDirectory()
  } catch {
    return false
  }
}
if (!a || !b || !isDir(a) || !isDir(b)) {
  console.error('usage: node tools/ui-snapshot/compare.js <folder a> <folder b>')
  process.exit(2)
}

const { files, differences } = compareTrees(a, b)
for (const d of differences) console.log(describe(d))
console.log(
  differences.length
    ? `${differences.length} of ${files} files differ (a: ${a}, b: ${b})`
    : `identical: ${files} files`,
)
process.exit(differences.length ? 1 : 0)
