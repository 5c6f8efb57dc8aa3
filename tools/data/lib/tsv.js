// Reading the source tables of tools/data: tab-separated text, one record per line.
// The first line names the columns; lines starting with "#" and empty lines are comments.

import { readFileSync } from 'node:fs'

export function readTsv(path) {
  const lines = readFileSync(path, 'utf8').replace(/\r/g, '').split('\n')
  let head = null
  const rows = []
  lines.forEach((line, i) => {
    if (!line.trim() || line.startsWith('#')) return
    const cells = line.split('\t')
    if (!head) {
      head = cells.map(c => c.trim())
      return
    }
    const row = { _line: i + 1 }
    head.forEach((h, j) => {
      row[h] = (cells[j] ?? '').trim()
    })
    rows.push(row)
  })
  return rows
}

// "k=v;k=v" -> {k: v}; values that read as numbers become numbers.
export function parseParams(text) {
  const out = {}
  if (!text) return out
  for (const part of text.split(';')) {
    if (!part.trim()) continue
    const eq = part.indexOf('=')
    if (eq < 0) throw new Error('parameter without "=": ' + part)
    const k = part.slice(0, eq).trim()
    const v = part.slice(eq + 1).trim()
    out[k] = /^-?\d+(\.\d+)?(e-?\d+)?$/.test(v) ? Number(v) : v
  }
  return out
}

// "k=v;k=v" keeping the order of the keys, values as numbers (used by the recipe "fixed").
export function parsePairs(text) {
  return text
    .split(';')
    .filter(s => s.trim())
    .map(s => {
      const eq = s.lastIndexOf('=')
      return [s.slice(0, eq).trim(), Number(s.slice(eq + 1))]
    })
}
