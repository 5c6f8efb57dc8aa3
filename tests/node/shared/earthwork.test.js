import { test } from 'node:test'
import assert from 'node:assert/strict'
import { fmtSta, nf, nf3, parseSta, surveyNum as num } from '../../../ui/shared/format.js'
import {
  areas,
  parseText,
  readSurvey,
  sample,
  sections,
  survey,
  surveyKeeper,
  surveyReader,
  volumes,
} from '../../../ui/shared/earthwork.js'

const near = (a, b, eps = 1e-9) => assert.ok(Math.abs(a - b) <= eps, a + ' ≠ ' + b)

test('station text and station reading', () => {
  for (const [m, text] of [
    [0, '0+000'],
    [50, '0+050'],
    [1012.5, '1+012.50'],
    [-50, '-1+950'],
    [2300, '2+300'],
    // Rounded before the split: the fraction carries into the kilometre.
    [999.996, '1+000.00'],
    [1999.999, '2+000.00'],
    [12.345, '0+012.35'],
  ])
    assert.equal(fmtSta(m), text, String(m))
  // 1e308 is finite, but its centimetres are not: no station to write.
  for (const v of [NaN, Infinity, undefined, null, '50', 1e308, -1e308])
    assert.equal(fmtSta(v), '', String(v))
  for (const [text, m] of [
    ['0+050', 50],
    ['50', 50],
    ['50,5', 50.5],
    ['1+012,5', 1012.5],
    [' 1 + 200.25 ', 1200.25],
    ['-1+950', -50],
  ])
    assert.equal(parseSta(text), m, text)
  for (const text of ['', '  ', 'STA', '1+', '1+2+3', '1' + '0'.repeat(400) + '+000', '1e999'])
    assert.ok(Number.isNaN(parseSta(text)), text)
})

test('figures in Indonesian form, and no minus sign before a zero', () => {
  assert.deepEqual(
    [nf(1234.567), nf(-0.001), nf(-0.005), nf(1070.4, 0), nf(NaN), nf3(1.2)],
    ['1.234,57', '0', '-0,01', '1.070', '0', '1,200'],
  )
})

test('survey numbers: a lone point is always decimal', () => {
  for (const [text, v] of [
    ['101.234', 101.234],
    ['100,35', 100.35],
    ['1,234', 1.234],
    ['1.234.567', 1234567],
    ['1.234,5', 1234.5],
    ['-1.234,5', -1234.5],
    ['1,234.5', 1234.5],
    ['-4,5', -4.5],
    ['+3.5', 3.5],
    [' 7 ', 7],
    ['.5', 0.5],
  ])
    assert.equal(num(text), v, text)
  for (const text of [
    '',
    'abc',
    '1.2.3',
    '0x10',
    'Infinity',
    '1,2,3a',
    ',',
    '1e999',
    '-1e400',
    '9'.repeat(400),
  ])
    assert.ok(Number.isNaN(num(text)), text)
})

test('survey text: separators, header, comments and bad lines by their line number', () => {
  const text = [
    'STA;offset;tanah;rencana',
    '# a comment',
    '0+000;-5;101;100',
    '',
    '0+000\t5\t99\t100',
    '0+050,-4.5,100.35,100.31',
    '0+050,-4.5,100,35,100,31',
    'STA;offset;tanah;rencana',
    '0+050;4,5;;100,2',
    '0+075;1;;',
    'x;1;2;3',
  ].join('\r\n')
  const { pts, bad } = parseText('\uFEFF' + text)
  assert.deepEqual(bad, [7, 8, 10, 11])
  assert.deepEqual(pts, [
    { sta: 0, x: -5, g: 101, d: 100 },
    { sta: 0, x: 5, g: 99, d: 100 },
    { sta: 50, x: -4.5, g: 100.35, d: 100.31 },
    { sta: 50, x: 4.5, g: null, d: 100.2 },
  ])
  // A first line with digits in it is no header: it is reported.
  assert.deepEqual(parseText('1;2\n0;0;1;1').bad, [1])
})

test('cut and fill areas split where the lines cross', () => {
  const cases = [
    // ground, design → cut, fill, ok, w
    [
      [
        [-5, 101],
        [5, 99],
      ],
      [
        [-5, 100],
        [5, 100],
      ],
      2.5,
      2.5,
      true,
      10,
    ],
    [
      [
        [-5, 101],
        [5, 101],
      ],
      [
        [-5, 100],
        [5, 100],
      ],
      10,
      0,
      true,
      10,
    ],
    [
      [
        [-5, 99],
        [5, 99],
      ],
      [
        [-5, 100],
        [5, 100],
      ],
      0,
      10,
      true,
      10,
    ],
    // Only the common range counts.
    [
      [
        [-8, 101],
        [8, 101],
      ],
      [
        [-4.5, 100],
        [4.5, 100],
      ],
      9,
      0,
      true,
      9,
    ],
    // A ground break inside the design range.
    [
      [
        [-4, 100],
        [0, 102],
        [4, 100],
      ],
      [
        [-4, 100],
        [4, 100],
      ],
      8,
      0,
      true,
      8,
    ],
    // Lines touching without crossing.
    [
      [
        [-2, 100],
        [0, 101],
        [2, 100],
      ],
      [
        [-2, 100],
        [2, 100],
      ],
      2,
      0,
      true,
      4,
    ],
    [
      [[0, 100]],
      [
        [0, 100],
        [1, 100],
      ],
      0,
      0,
      false,
      0,
    ],
    [
      [
        [0, 100],
        [1, 100],
      ],
      [
        [2, 100],
        [3, 100],
      ],
      0,
      0,
      false,
      0,
    ],
  ]
  for (const [g, d, cut, fill, ok, w] of cases) {
    const r = areas({ g, d })
    near(r.cut, cut)
    near(r.fill, fill)
    assert.equal(r.ok, ok)
    near(r.w, w)
  }
})

test('sections group by station; one with only ground points is listed but left out of volumes', () => {
  const pts = parseText('0;-5;101;100\n0;5;101;100\n20;-5;101;100\n20;5;101;100\n10;-5;100;\n10;5;100;').pts
  const secs = sections(pts)
  assert.deepEqual(
    secs.map(s => [s.sta, s.ok]),
    [
      [0, true],
      [10, false],
      [20, true],
    ],
  )
  const v = volumes(secs)
  assert.equal(v.seg.length, 1)
  near(v.cut, 200)
  assert.equal(v.len, 20)
})

const flat = (sta, cut, fill) => ({ sta, cut, fill, ok: true })

test('average end areas, mass ordinates, waste and borrow', () => {
  near(volumes([flat(0, 10, 0), flat(20, 6, 0)]).cut, 160)
  const v = volumes([flat(0, 10, 0), flat(20, 0, 4), flat(50, 0, 8)], 1.2)
  assert.deepEqual(
    v.seg.map(s => [s.a, s.b, s.L]),
    [
      [0, 20, 20],
      [20, 50, 30],
    ],
  )
  near(v.cut, 100)
  near(v.fill, 40 + 180)
  // Factor applies to ordinates, waste and borrow; totals stay geometric.
  near(v.ord[1].m, 100 - 40 * 1.2)
  near(v.ord[2].m, 100 - 220 * 1.2)
  near(v.borrow, 220 * 1.2 - 100)
  assert.equal(v.buang, 0)
  const none = volumes([])
  assert.deepEqual([none.len, none.cut, none.ord.length, none.bal.length], [0, 0, 0, 0])
})

test('balance points: sign changes and ordinates touching zero', () => {
  const bal = ords => {
    // One section every 20 m whose end areas give each segment its step.
    const stations = ords.map((_, i) => i * 20)
    const secs = [flat(0, 0, 0)]
    let prevCut = 0,
      prevFill = 0
    for (let i = 1; i < ords.length; i++) {
      const step = ords[i] - ords[i - 1]
      // (prev + next) / 2 × 20 = step → next = step / 10 − prev
      let cut = 0,
        fill = 0
      const want = step / 10
      if (want - prevCut + prevFill >= 0) cut = want - prevCut + prevFill
      else fill = -(want - prevCut + prevFill)
      secs.push(flat(stations[i], cut, fill))
      prevCut = cut
      prevFill = fill
    }
    const v = volumes(secs)
    v.ord.forEach((o, i) => near(o.m, ords[i], 1e-9))
    return v.bal
  }
  const b1 = bal([0, 100, -50])
  assert.equal(b1.length, 1)
  near(b1[0], 33.333333333, 1e-6)
  assert.deepEqual(bal([0, 50, 0, -30]), [40])
  assert.deepEqual(bal([0, 50, 0, 0, 30]), [40])
  assert.deepEqual(bal([0, 0, 50]), [])
  assert.deepEqual(bal([0, 50, 80]), [])
})

test('the sample survey: 13 usable stations from 0+000 to 0+300 with its header comment', () => {
  const text = sample()
  const lines = text.split('\n')
  assert.equal(lines[0], '# STA;offset;elevasi tanah asli;elevasi rencana')
  assert.equal(lines.length, 1 + 13 * 11)
  assert.match(lines[1], /^0\+000;-8\.00;\d+\.\d{3};$/)
  const s = survey(text)
  assert.deepEqual(s.bad, [])
  assert.equal(s.usable.length, 13)
  assert.equal(s.vol.len, 300)
  assert.ok(s.vol.cut > 0 && s.vol.fill > 0)
})

// Every number of a survey's results, wherever it sits.
function numbers(v, out = []) {
  if (typeof v === 'number') out.push(v)
  else if (v && typeof v === 'object') for (const x of Object.values(v)) numbers(x, out)
  return out
}

test('sections with values beyond a survey are left out and counted; every figure stays finite', () => {
  const text = [
    '0+000;-5;101;100',
    '0+000;5;101;100',
    // stations of ±1e308: their text cannot be written
    '1e308;-5;101;100',
    '1e308;5;101;100',
    '-1e308;-5;101;100',
    '-1e308;5;101;100',
    // elevations of ±1e308 overflow the areas
    '0+050;-5;1e308;100',
    '0+050;5;-1e308;100',
    '0+075;-5;101;1e10',
    '0+075;5;101;100',
    '0+100;-5;100;101',
    '0+100;5;100;101',
    // beyond what a number holds: an unreadable line
    '0+125;1e999;100;101',
  ].join('\n')
  for (const f of [1, 1.2]) {
    const s = survey(text, f)
    assert.deepEqual(
      s.secs.map(x => x.sta),
      [0, 100],
    )
    assert.equal(s.skipped, 4)
    assert.deepEqual(s.bad, [13])
    assert.equal(s.pts.length, 12)
    const all = numbers(s.vol).concat(numbers(s.secs))
    assert.ok(all.length > 10 && all.every(Number.isFinite), 'a figure is not finite')
    assert.deepEqual([s.vol.cut, s.vol.fill, s.vol.len], [500, 500, 100])
    for (const x of s.secs) assert.notEqual(fmtSta(x.sta), '')
  }
  assert.equal(survey(sample()).skipped, 0)
})

test('a kept survey reads its text once per change; a new factor recomputes the volumes only', () => {
  const keep = surveyKeeper()
  const a = keep(sample(), 1)
  assert.equal(keep(sample(), 1), a)
  const b = keep(sample(), 1.2)
  assert.notEqual(b, a)
  assert.equal(b.secs, a.secs, 'the sections are not read again for a factor')
  assert.deepEqual(b.vol, survey(sample(), 1.2).vol)
  const c = keep(sample().replaceAll('0+300', '0+310'), 1.2)
  assert.notEqual(c.secs, a.secs)
  assert.equal(c.vol.len, 310)
})

// Edits one after another, as a user makes them in the box: the reader that goes on from the
// last text must answer exactly what a fresh read of each text answers.
test('a survey read on from the last text equals the fresh read of every text', () => {
  const base = sample()
  const lines = base.split('\n')
  const at = (i, line) => lines.map((l, k) => (k === i ? line : l)).join('\n')
  const steps = [
    ['one elevation changed', t => t.replace('0+100;-8.00;', '0+100;-8.50;')],
    ['back again', () => base],
    [
      'a line inserted',
      () => [...lines.slice(0, 20), '0+100;1,25;100,9;100,5', ...lines.slice(20)].join('\n'),
    ],
    ['a line deleted', () => [...lines.slice(0, 30), ...lines.slice(31)].join('\n')],
    ['a station renamed: its points move to another section', t => t.replaceAll('0+125;', '0+137;')],
    [
      'a new station in the middle',
      t => t.replace('\n0+150;', '\n0+140;-3;101;100\n0+140;3;101;100,5\n0+150;'),
    ],
    ['a line made unreadable', t => t.replace('0+200;-8.00;', '0+200;x;')],
    ['an empty line and a comment', t => t.replace('\n0+050;', '\n\n# catatan\n0+050;')],
    ['the header line made a point', () => at(0, '0+000;-9;100;100,2')],
    ['the first line a header without digits', () => at(0, 'STA;offset;tanah;rencana')],
    ['the first line removed: the next line is first', () => lines.slice(1).join('\n')],
    ['a byte-order mark before it', t => '\ufeff' + t],
    ['the mark taken away', t => t.slice(1)],
    ['a trailing line break', t => t + '\n'],
    ['two more', t => t + '\n\n'],
    ['none', t => t.replace(/\n+$/, '')],
    ['text typed at the end', t => t + '\n0+3'],
    ['…and finished', t => t + '25;-2;100,5;100,1'],
    ['windows line ends', t => t.replaceAll('\n', '\r\n')],
    ['one of them undone', t => t.replace('\r\n', '\n')],
    ['a value beyond a survey', t => t.replace('0+250;-8.00;', '0+250;-8.00;1e300;')],
    ['an edit while it stands', t => t.replace('0+050;-8.00;', '0+050;-8.25;')],
    ['and gone again', t => t.replace('0+250;-8.00;1e300;', '0+250;-8.00;')],
    ['the same station written two ways', t => t.replace('0+075;-8.00;', '75;-8.00;')],
    ['a zero station as -0', t => t.replace('0+000;-8.00;', '-0;-8.00;')],
    ['everything replaced', () => 'STA;x;g;d\n0;-5;10;9\n0;5;10;9\n20;-5;11;9\n20;5;11;9'],
    ['nothing left', () => ''],
    ['one line', () => '0;0;1;1'],
    ['the sample again', () => base],
  ]
  const read = surveyReader()
  let text = base
  assert.deepEqual(read(text), readSurvey(text), 'first read')
  for (const [what, edit] of steps) {
    text = edit(text)
    assert.deepEqual(read(text), readSurvey(text), what)
  }
})

test('random edits of a long survey read on as a fresh read does', () => {
  let x = 7
  const pick = n => ((x = (x * 1103515245 + 12345) % 2147483648), x % n)
  const lines = []
  for (let s = 0; s < 400; s += 10)
    for (const o of [-6, -3, 0, 3, 6])
      lines.push(`${fmtSta(s)};${o};${100 + ((s + o) % 7) / 10};${o ? 100.2 : ''}`)
  const read = surveyReader()
  let text = lines.join('\n')
  read(text)
  for (let e = 0; e < 300; e++) {
    const p = pick(text.length + 1)
    const op = pick(4)
    if (op === 0) text = text.slice(0, p) + text.slice(p + 1 + pick(30))
    else if (op === 1)
      text = text.slice(0, p) + ['\n', ';', '5', ',', '0+0', '\n1;2;3;4'][pick(6)] + text.slice(p)
    else if (op === 2) text = text.slice(0, p) + String(pick(10)) + text.slice(p + 1)
    else text = text.slice(0, p) + text.slice(p)
    assert.deepEqual(read(text), readSurvey(text), 'edit ' + e)
  }
})
