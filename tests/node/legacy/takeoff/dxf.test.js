import { test } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync, readdirSync, writeFileSync } from 'node:fs'
import { execFileSync } from 'node:child_process'
import { fileURLToPath } from 'node:url'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { dxfParse, dxfText, ERR_BIN, ERR_NOENT } from '../../../../ui/legacy/takeoff/dxf.js'

const SAMPLES = '/work/shared/samples/dxf/'
const REF = fileURLToPath(new URL('../../fixtures/dxf-reference.py', import.meta.url))
// Debian's python carries python3-ezdxf; a python of its own on PATH may not.
const PY = ['/usr/bin/python3', 'python3'].find(p => {
  try {
    execFileSync(p, ['-c', 'import ezdxf'], { stdio: 'ignore' })
    return true
  } catch {
    return false
  }
})

const near = (a, b, what) =>
  assert.ok(Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(b)), what + ': ' + a + ' ≠ ' + b)

// A drawing from (code, value) pairs, ENTITIES only unless a header is given.
const dxf = (ents, header = '') =>
  (header ? '0\nSECTION\n2\nHEADER\n' + header + '0\nENDSEC\n' : '') +
  '0\nSECTION\n2\nENTITIES\n' +
  ents.map(e => e.map(([c, v]) => c + '\n' + v + '\n').join('')).join('') +
  '0\nENDSEC\n0\nEOF\n'

function agrees(file, r) {
  const ref = JSON.parse(execFileSync(PY, [REF, file], { encoding: 'utf8' }))
  assert.deepEqual(
    r.L.map(l => l.n),
    Object.keys(ref).sort((a, b) => a.localeCompare(b)),
    file,
  )
  for (const l of r.L) {
    const x = ref[l.n]
    near(l.len, x.len, file + ' ' + l.n + ' length')
    near(l.area, x.area, file + ' ' + l.n + ' area')
    assert.equal(l.cnt, x.cnt, file + ' ' + l.n + ' objects')
    assert.equal(l.cl, x.cl, file + ' ' + l.n + ' closed')
    assert.deepEqual(l.blk, x.blk, file + ' ' + l.n + ' blocks')
  }
}

test('a drawing written by ezdxf: edge hatches with clockwise arcs and ellipses, islands, bulges, inserts', () => {
  assert.ok(PY, 'python3-ezdxf is missing: run scripts/setup.sh')
  const file = join(mkdtempSync(join(tmpdir(), 'dxf-')), 'made.dxf')
  execFileSync(PY, [REF, '--make', file])
  const r = dxfParse(readFileSync(file, 'utf8'))
  assert.deepEqual([r.ins, r.skip], [6, 1])
  agrees(file, r)
  const L = Object.fromEntries(r.L.map(l => [l.n, l]))
  // 20 × 10 with a half-disc of r 5 on top and a hole of r 2, plus half an ellipse 6 × 3.
  near(L['AC-WC'].area, 200 + 12.5 * Math.PI - 4 * Math.PI + 9 * Math.PI)
})

test('every sample drawing agrees with ezdxf per layer', () => {
  assert.ok(PY, 'python3-ezdxf is missing: run scripts/setup.sh')
  const files = readdirSync(SAMPLES).filter(f => f.endsWith('.dxf'))
  assert.ok(files.length >= 7)
  for (const f of files) {
    const text = readFileSync(SAMPLES + f, 'utf8')
    const r = dxfParse(text)
    if (f === 'bin_dxf_r12.dxf') {
      assert.equal(r.err, ERR_BIN)
      continue
    }
    assert.equal(r.err, undefined, f)
    agrees(SAMPLES + f, r)
  }
})

test('sample specifics: hatch areas, units, a drawing of block definitions only', () => {
  const h = dxfParse(readFileSync(SAMPLES + 'hatches_1.dxf', 'utf8'))
  assert.equal(h.ins, 1)
  assert.ok(h.L[0].area > 0)
  const b = dxfParse(readFileSync(SAMPLES + 'blocks.dxf', 'utf8'))
  assert.deepEqual([b.err, b.L.length, b.n], [undefined, 0, 0])
  assert.equal(dxfParse(readFileSync(SAMPLES + 'polylines.dxf', 'utf8')).ins, 0)
  assert.equal(dxfParse('just some text\n').err, ERR_NOENT)
  assert.equal(dxfParse('').err, ERR_NOENT)
})

test('measures of the basic shapes', () => {
  const sq = [
    [0, 'LWPOLYLINE'],
    [8, 'SQ'],
    [70, '1'],
    ...[
      [0, 0],
      [10, 0],
      [10, 10],
      [0, 10],
    ].flatMap(([x, y]) => [
      [10, x],
      [20, y],
    ]),
  ]
  const circ = [
    [0, 'LWPOLYLINE'],
    [8, 'C'],
    [70, '1'],
    [10, '0'],
    [20, '0'],
    [42, '1'],
    [10, '10'],
    [20, '0'],
    [42, '1'],
  ]
  const arc = [
    [0, 'ARC'],
    [8, 'A'],
    [40, '1'],
    [50, '350'],
    [51, '10'],
  ]
  const mesh = [
    [
      [0, 'POLYLINE'],
      [8, 'M'],
      [70, '16'],
    ],
    [
      [0, 'VERTEX'],
      [8, 'M'],
      [10, '0'],
      [20, '0'],
    ],
    [
      [0, 'VERTEX'],
      [8, 'M'],
      [10, '5'],
      [20, '0'],
    ],
    [
      [0, 'SEQEND'],
      [8, 'M'],
    ],
  ]
  const pline = [
    [
      [0, 'POLYLINE'],
      [8, 'P'],
      [70, '0'],
    ],
    [
      [0, 'VERTEX'],
      [8, 'P'],
      [10, '0'],
      [20, '0'],
    ],
    [
      [0, 'VERTEX'],
      [8, 'P'],
      [10, '3'],
      [20, '4'],
    ],
    [
      [0, 'SEQEND'],
      [8, 'P'],
    ],
  ]
  const paper = [
    [0, 'LINE'],
    [8, 'SQ'],
    [67, '1'],
    [10, '0'],
    [20, '0'],
    [11, '100'],
    [21, '0'],
  ]
  const ins = b => [[0, 'INSERT'], [8, 'RAMBU'], ...(b ? [[2, b]] : [])]
  const r = dxfParse(
    dxf(
      [
        sq,
        circ,
        arc,
        ...mesh,
        ...pline,
        paper,
        ins('R1'),
        ins('R1'),
        ins(''),
        [
          [0, 'TEXT'],
          [1, 'x'],
        ],
      ],
      '9\n$INSUNITS\n70\n4\n',
    ),
  )
  assert.equal(r.ins, 4)
  assert.equal(r.skip, 1)
  // Vertices and the end record of an old-style polyline are parts of it, not objects.
  assert.equal(r.n, 10)
  const L = Object.fromEntries(r.L.map(l => [l.n, l]))
  near(L.SQ.len, 40, 'square length')
  near(L.SQ.area, 100, 'square area')
  assert.deepEqual([L.SQ.cnt, L.SQ.cl], [1, 1])
  near(L.C.len, 10 * Math.PI, 'bulge circle length')
  near(L.C.area, 25 * Math.PI, 'bulge circle area')
  near(L.A.len, (20 * Math.PI) / 180, 'arc across 0°')
  assert.equal(L.M, undefined, 'a mesh is not measured')
  near(L.P.len, 5, 'old-style polyline')
  assert.deepEqual(L.RAMBU.blk, { R1: 2, '?': 1 })
  assert.equal(L.RAMBU.cnt, 0)
})

test('unreadable numbers read as 0, CR LF lines, entities without a layer', () => {
  const r = dxfParse(
    dxf([
      [
        [0, 'LINE'],
        [10, 'abc'],
        [20, '0'],
        [11, '3'],
        [21, '4'],
      ],
      [
        [0, 'CIRCLE'],
        [40, 'x'],
      ],
    ]).replace(/\n/g, '\r\n'),
  )
  assert.equal(r.L.length, 1)
  assert.equal(r.L[0].n, '0')
  near(r.L[0].len, 5, 'line from 0')
  assert.ok(Number.isFinite(r.L[0].area))
  assert.equal(r.L[0].cnt, 2)
})

test('hatch boundaries: edges of lines and arcs, islands subtracted', () => {
  // A 10 × 10 square of line edges with a round hole of radius 1 as two arc edges.
  const line = (x0, y0, x1, y1) => [
    [72, '1'],
    [10, x0],
    [20, y0],
    [11, x1],
    [21, y1],
  ]
  const hatch = [
    [0, 'HATCH'],
    [8, 'AC'],
    [10, '0'],
    [20, '0'],
    [2, 'SOLID'],
    [70, '1'],
    [91, '2'],
    [92, '1'],
    [93, '4'],
    ...line(0, 0, 10, 0),
    ...line(10, 0, 10, 10),
    ...line(10, 10, 0, 10),
    ...line(0, 10, 0, 0),
    [97, '0'],
    [92, '16'],
    [93, '2'],
    [72, '2'],
    [10, '5'],
    [20, '5'],
    [40, '1'],
    [50, '0'],
    [51, '180'],
    [73, '1'],
    [72, '2'],
    [10, '5'],
    [20, '5'],
    [40, '1'],
    [50, '180'],
    [51, '360'],
    [73, '1'],
    [97, '0'],
    [75, '0'],
    [76, '1'],
    [98, '1'],
    [10, '1'],
    [20, '1'],
  ]
  const r = dxfParse(dxf([hatch]))
  near(r.L[0].area, 100 - Math.PI, 'square minus hole')
  assert.deepEqual([r.L[0].cnt, r.L[0].cl, r.L[0].len], [1, 1, 0])
})

test('angles of any size and figures out of range: the reader returns, nothing is NaN', () => {
  const arc = (a0, a1, r = 1) => [
    [0, 'ARC'],
    [8, 'A'],
    [40, r],
    [50, a0],
    [51, a1],
  ]
  const hatchArc = a0 => [
    [0, 'HATCH'],
    [8, 'H'],
    [91, '1'],
    [92, '1'],
    [93, '1'],
    [72, '2'],
    [10, '0'],
    [20, '0'],
    [40, '1'],
    [50, a0],
    [51, a0],
    [73, '1'],
    [97, '0'],
    [75, '0'],
  ]
  const far = [
    [0, 'LWPOLYLINE'],
    [8, 'F'],
    [70, '1'],
    [10, '-1e308'],
    [20, '-1e308'],
    [10, '1e308'],
    [20, '-1e308'],
    [10, '1e308'],
    [20, '1e308'],
  ]
  const farLine = [
    [0, 'LINE'],
    [8, 'F'],
    [10, '-1e308'],
    [20, '0'],
    [11, '1e308'],
    [21, '0'],
  ]
  const ok = [
    [0, 'LINE'],
    [8, 'F'],
    [10, '0'],
    [20, '0'],
    [11, '3'],
    [21, '4'],
  ]
  const r = dxfParse(
    dxf([arc('1e20', '1e20'), arc('-1e20', '10'), arc('710', '20'), hatchArc('1e20'), far, farLine, ok]),
  )
  const L = Object.fromEntries(r.L.map(l => [l.n, l]))
  // Equal angles: a full circle; 10 − (−1e20) is 1e20, which is 280 modulo 360.
  near(L.A.len, 2 * Math.PI + (280 * Math.PI) / 180 + (30 * Math.PI) / 180, 'arcs')
  assert.equal(L.A.cnt, 3)
  near(L.H.area, Math.PI, 'a full-circle hatch edge')
  assert.deepEqual([L.F.len, L.F.area, L.F.cnt, L.F.cl, r.bad], [5, 0, 1, 0, 2])
  for (const l of r.L) for (const k of ['len', 'area']) assert.ok(Number.isFinite(l[k]), l.n + ' ' + k)
})

test('layer and block names as written: R12 escapes and the code page the header names', () => {
  assert.ok(PY, 'python3-ezdxf is missing: run scripts/setup.sh')
  const dir = mkdtempSync(join(tmpdir(), 'dxf-'))
  // ezdxf writes an R12 drawing in Windows-1252 with \\U+ escapes for the Greek letters.
  execFileSync(PY, [
    '-c',
    `import ezdxf, sys
doc = ezdxf.new('R12')
doc.modelspace().add_line((0, 0), (3, 4), dxfattribs={'layer': 'ΛΑΓΕΡÄÜÖ'})
doc.saveas(sys.argv[1])`,
    join(dir, 'r12.dxf'),
  ])
  const bytes = readFileSync(join(dir, 'r12.dxf'))
  assert.ok(bytes.includes('ANSI_1252') && bytes.includes('\\U+039'))
  assert.deepEqual(
    dxfParse(dxfText(bytes)).L.map(l => l.n),
    ['ΛΑΓΕΡÄÜÖ'],
  )
  // The same name in a Greek drawing: the letters as Windows-1253 bytes, the umlauts escaped.
  const latin = s => Buffer.from(s, 'latin1')
  const greek = Buffer.concat([
    latin('0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\nANSI_1253\n0\nENDSEC\n'),
    latin('0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n'),
    Buffer.from([0xcb, 0xc1, 0xc3, 0xc5, 0xd1]),
    latin('\\U+00C4\\U+00DC\\U+00D6\n2\n'),
    Buffer.from([0xd3, 0xc7, 0xcc, 0xc1]),
    latin('\n0\nENDSEC\n0\nEOF\n'),
  ])
  const g = dxfParse(dxfText(greek))
  assert.deepEqual(
    g.L.map(l => [l.n, l.blk]),
    [['ΛΑΓΕΡÄÜÖ', { ΣΗΜΑ: 1 }]],
  )
  // Block names that are names of object members are counted like any other.
  const own = dxfParse(
    dxf(
      ['__proto__', 'constructor', 'constructor'].map(b => [
        [0, 'INSERT'],
        [2, b],
      ]),
    ),
  )
  assert.deepEqual(Object.entries(own.L[0].blk), [
    ['__proto__', 1],
    ['constructor', 2],
  ])
})

test('a drawing before 2007 is read in its code page even where its bytes pass for UTF-8', () => {
  assert.ok(PY, 'python3-ezdxf is missing: run scripts/setup.sh')
  const dir = mkdtempSync(join(tmpdir(), 'dxf-'))
  const made = join(dir, 'r12.dxf')
  // "Ø½" is D8 BD in Windows-1252, which is also one UTF-8 letter.
  execFileSync(PY, [
    '-c',
    `import ezdxf, sys
doc = ezdxf.new('R12')
msp = doc.modelspace()
msp.add_line((0, 0), (3, 4), dxfattribs={'layer': 'ΛΑΓΕΡ'})
msp.add_line((0, 0), (6, 8), dxfattribs={'layer': 'PIPA-Ø½'})
doc.saveas(sys.argv[1])`,
    made,
  ])
  // Without the header variable, as older writers leave it out.
  const file = join(dir, 'r12-tanpa-codepage.dxf')
  const bytes = Buffer.from(
    readFileSync(made, 'latin1').replace(/ {2}9\r?\n\$DWGCODEPAGE\r?\n {2}3\r?\n[^\r\n]*\r?\n/, ''),
    'latin1',
  )
  writeFileSync(file, bytes)
  assert.ok(!bytes.includes('$DWGCODEPAGE') && bytes.includes('AC1009'))
  const r = dxfParse(dxfText(bytes))
  agrees(file, r)
  assert.deepEqual(
    r.L.map(l => l.n),
    ['PIPA-Ø½', 'ΛΑΓΕΡ'],
  )
})

test('a drawing from 2007 on is UTF-8; bytes that are not are read in its code page', () => {
  const latin = s => Buffer.from(s, 'latin1')
  const drawing = (ver, cp, layers) =>
    Buffer.concat([
      latin('0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n' + ver + '\n'),
      latin(cp ? '9\n$DWGCODEPAGE\n3\n' + cp + '\n' : ''),
      latin('0\nENDSEC\n0\nSECTION\n2\nENTITIES\n'),
      ...layers.map(name =>
        Buffer.concat([latin('0\nLINE\n8\n'), name, latin('\n10\n0\n20\n0\n11\n3\n21\n4\n')]),
      ),
      latin('0\nENDSEC\n0\nEOF\n'),
    ])
  const cases = [
    // [version, code page, layer bytes, names]
    ['AC1021', null, [Buffer.from('ΛΑΓΕΡ'), latin('SALURAN ÄÜÖ')], ['SALURAN ÄÜÖ', 'ΛΑΓΕΡ']],
    [
      'AC1024',
      'ANSI_1253',
      [Buffer.from('MARKA ÄÜÖ'), Buffer.from([0xd3, 0xc7, 0xcc, 0xc1])],
      ['MARKA ÄÜÖ', 'ΣΗΜΑ'],
    ],
    ['AC1032', 'ANSI_1252', [Buffer.from('PIPA-Ø½')], ['PIPA-Ø½']],
    // No version: UTF-8 when the whole text is, else the code page.
    ['', null, [Buffer.from('ΛΑΓΕΡ Ø½')], ['ΛΑΓΕΡ Ø½']],
    ['', null, [latin('Ø½ ÄÜÖ')], ['Ø½ ÄÜÖ']],
  ]
  for (const [ver, cp, layers, names] of cases) {
    const bytes = ver
      ? drawing(ver, cp, layers)
      : Buffer.concat([latin('0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n'), layers[0], latin('\n0\nENDSEC\n')])
    assert.deepEqual(
      dxfParse(dxfText(bytes)).L.map(l => l.n),
      names,
      ver || 'tanpa versi',
    )
  }
})
