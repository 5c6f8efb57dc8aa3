// Comparing two snapshot folders: every file present on one side only, and for
// every file whose bytes differ the first differing byte, its line and column,
// and that line on both sides.
import { readFileSync, readdirSync } from 'node:fs'
import { join } from 'node:path'

const WIDTH = 160
const BEFORE = 60

// Relative paths of every file below root, sorted.
export function listFiles(root) {
  const out = []
  const walk = rel => {
    for (const d of readdirSync(join(root, rel), { withFileTypes: true })) {
      const path = rel ? rel + '/' + d.name : d.name
      if (d.isDirectory()) walk(path)
      else out.push(path)
    }
  }
  walk('')
  return out.sort()
}

// The offset of the first byte that differs, or -1 when both are equal.
export function firstDifference(a, b) {
  const n = Math.min(a.length, b.length)
  for (let i = 0; i < n; i++) if (a[i] !== b[i]) return i
  return a.length === b.length ? -1 : n
}

const isBinary = buf => buf.subarray(0, 8000).includes(0)

// The line holding `offset` (1-based number, 1-based column), cut to a window
// around the offset when long, with control characters made visible.
export function lineAt(buf, offset) {
  let start = offset
  while (start > 0 && buf[start - 1] !== 0x0a) start--
  let end = offset
  while (end < buf.length && buf[end] !== 0x0a) end++
  let line = 1
  for (let i = 0; i < start; i++) if (buf[i] === 0x0a) line++
  const column = offset - start + 1
  let from = start
  let to = end
  if (to - from > WIDTH) {
    from = Math.max(start, offset - BEFORE)
    to = Math.min(end, from + WIDTH)
  }
  const text = buf
    .subarray(from, to)
    .toString('utf8')
    .replace(/[\x00-\x1f\x7f]/g, c => '\\x' + c.charCodeAt(0).toString(16).padStart(2, '0'))
  return { line, column, text: (from > start ? '…' : '') + text + (to < end ? '…' : '') }
}

const hexAt = (buf, offset) =>
  buf
    .subarray(Math.max(0, offset - 16), offset + 32)
    .toString('hex')
    .replace(/(..)/g, '$1 ')
    .trim()

// One difference of two files' bytes, or null when they are equal.
export function compareBytes(a, b) {
  const at = firstDifference(a, b)
  if (at < 0) return null
  if (isBinary(a) || isBinary(b)) return { offset: at, binary: true, a: hexAt(a, at), b: hexAt(b, at) }
  const la = lineAt(a, at)
  const lb = lineAt(b, at)
  return { offset: at, line: la.line, column: la.column, a: la.text, b: lb.text, sizes: [a.length, b.length] }
}

// → [{path, only: 'a' | 'b'} | {path, diff}] in path order.
export function compareTrees(rootA, rootB) {
  const a = new Set(listFiles(rootA))
  const b = new Set(listFiles(rootB))
  const all = [...new Set([...a, ...b])].sort()
  const out = []
  for (const path of all) {
    if (!b.has(path)) out.push({ path, only: 'a' })
    else if (!a.has(path)) out.push({ path, only: 'b' })
    else {
      const diff = compareBytes(readFileSync(join(rootA, path)), readFileSync(join(rootB, path)))
      if (diff) out.push({ path, diff })
    }
  }
  return { files: all.length, differences: out }
}

export function describe({ path, only, diff }) {
  if (only) return `only in ${only}: ${path}`
  const where = diff.binary
    ? `byte ${diff.offset}`
    : `line ${diff.line}, column ${diff.column} (byte ${diff.offset}; ${diff.sizes[0]} and ${diff.sizes[1]} bytes)`
  return `differs: ${path} at ${where}\n  a: ${diff.a}\n  b: ${diff.b}`
}
