// Reading a 50 MB ASCII DXF of lines, bulged polylines, arcs and hatches. Goals: parsed
// in ≤ 3 s, memory while parsing ≤ 3 × the file (the text itself included).
// Run: node bench/dxf-bench.js

import { writeFileSync, unlinkSync } from 'node:fs'
import { execFileSync } from 'node:child_process'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

const TARGET = 50 * 1024 * 1024

function drawing() {
  const out = ['  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$INSUNITS\r\n 70\r\n     4\r\n  0\r\nENDSEC\r\n']
  out.push('  0\r\nSECTION\r\n  2\r\nENTITIES\r\n')
  let size = 0,
    k = 0
  const p = (c, v) => c + '\r\n' + v + '\r\n'
  while (size < TARGET) {
    let e
    const x = (k % 1000) * 10.5,
      y = Math.floor(k / 1000) * 7.25
    if (k % 4 === 0)
      e =
        p('  0', 'LINE') +
        p('  8', 'MARKA-' + (k % 7)) +
        p(' 10', x) +
        p(' 20', y) +
        p(' 30', 0) +
        p(' 11', x + 3.5) +
        p(' 21', y + 1.25) +
        p(' 31', 0)
    else if (k % 4 === 1)
      e =
        p('  0', 'LWPOLYLINE') +
        p('  8', 'SALURAN') +
        p(' 90', 4) +
        p(' 70', 1) +
        p(' 10', x) +
        p(' 20', y) +
        p(' 42', 0.25) +
        p(' 10', x + 5) +
        p(' 20', y) +
        p(' 10', x + 5) +
        p(' 20', y + 5) +
        p(' 10', x) +
        p(' 20', y + 5)
    else if (k % 4 === 2)
      e =
        p('  0', 'ARC') +
        p('  8', 'AS-JALAN') +
        p(' 10', x) +
        p(' 20', y) +
        p(' 40', 12.5) +
        p(' 50', 350) +
        p(' 51', 20)
    else
      e =
        p('  0', 'HATCH') +
        p('  8', 'AC-WC') +
        p(' 10', 0) +
        p(' 20', 0) +
        p('  2', 'SOLID') +
        p(' 70', 1) +
        p(' 91', 1) +
        p(' 92', 3) +
        p(' 72', 0) +
        p(' 73', 1) +
        p(' 93', 3) +
        p(' 10', x) +
        p(' 20', y) +
        p(' 10', x + 4) +
        p(' 20', y) +
        p(' 10', x) +
        p(' 20', y + 3) +
        p(' 97', 0) +
        p(' 75', 0) +
        p(' 76', 1) +
        p(' 98', 0)
    out.push(e)
    size += e.length
    k++
  }
  out.push('  0\r\nENDSEC\r\n  0\r\nEOF\r\n')
  return { text: out.join(''), k }
}

// Memory is measured in a fresh process that reads the file and parses it: its peak
// resident size less that of a process that only starts.
const { text, k } = drawing()
const mb = text.length / 1048576
const file = join(tmpdir(), 'dxf-bench.dxf')
writeFileSync(file, text)
const child = code =>
  JSON.parse(
    execFileSync(process.execPath, ['--input-type=module', '-e', code], {
      encoding: 'utf8',
      maxBuffer: 1 << 20,
    }),
  )
const idle = child('console.log(JSON.stringify({ rss: process.resourceUsage().maxRSS }))')
const parse = child(`
  import { readFileSync } from 'node:fs'
  import { dxfParse } from ${JSON.stringify(new URL('../ui/legacy/takeoff/dxf.js', import.meta.url).href)}
  const text = readFileSync(${JSON.stringify(file)}, 'utf8')
  const times = []
  let r
  for (let run = 0; run < 3; run++) {
    const t0 = performance.now()
    r = dxfParse(text)
    times.push(performance.now() - t0)
  }
  times.sort((a, b) => a - b)
  console.log(JSON.stringify({ rss: process.resourceUsage().maxRSS, t: times[1], n: r.n, layers: r.L.length }))
`)
unlinkSync(file)
const used = (parse.rss - idle.rss) / 1024
console.log(
  `dxf: ${mb.toFixed(1)} MB, ${k} entities, ${parse.layers} layers; parse median ${(parse.t / 1000).toFixed(2)} s (goal ≤ 3 s); peak memory ${used.toFixed(0)} MB = ${(used / mb).toFixed(2)} × file (goal ≤ 3 ×)`,
)
if (parse.n !== k) throw new Error('entities lost: ' + parse.n + ' of ' + k)
