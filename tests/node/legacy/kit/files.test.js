import { test } from 'node:test'
import assert from 'node:assert/strict'
import { parseCSV, csvText, csvSep } from '../../../../ui/legacy/core/csv.js'
import { readFile, decodeText, fname, download } from '../../../../ui/legacy/kit/files.js'

test('parseCSV reads RFC 4180 text', () => {
  const cases = [
    [
      'plain commas',
      'a,b,c\n1,2,3',
      [
        ['a', 'b', 'c'],
        ['1', '2', '3'],
      ],
    ],
    [
      'CR LF lines and blank lines dropped',
      'a,b\r\n\r\n  \r\n1,2\r\n',
      [
        ['a', 'b'],
        ['1', '2'],
      ],
    ],
    [
      'UTF-8 byte-order mark',
      '\ufeffkode;harga\nL01;15000',
      [
        ['kode', 'harga'],
        ['L01', '15000'],
      ],
    ],
    ['quoted separator', 'a,"x, y",c', [['a', 'x, y', 'c']]],
    [
      'doubled quotes inside a quoted field',
      'k,"Beton ""K-250"" mutu",3',
      [['k', 'Beton "K-250" mutu', '3']],
    ],
    ['a field of one doubled quote', '"""",x', [['"', 'x']]],
    ['empty quoted field', 'a,"",b', [['a', '', 'b']]],
    ['line break inside quotes', '"baris 1\nbaris 2",x', [['baris 1\nbaris 2', 'x']]],
    ['unquoted fields trimmed, quoted kept', '  a , " b " ,c  ', [['a', ' b ', 'c']]],
    ['trailing empty field', 'a,b,', [['a', 'b', '']]],
    [
      'semicolons with a comma later on',
      'a;b\n1,5;2',
      [
        ['a', 'b'],
        ['1,5', '2'],
      ],
    ],
    [
      'first line with both splits at commas',
      'a;b,c\n1;2,3',
      [
        ['a;b', 'c'],
        ['1;2', '3'],
      ],
    ],
    ['no trailing newline after a quote', 'a,"b"', [['a', 'b']]],
  ]
  for (const [name, text, rows] of cases) assert.deepEqual(parseCSV(text), rows, name)
  assert.equal(csvSep('a;b\n1;2'), ';')
  assert.equal(csvSep('a;b,c'), ',')
  assert.deepEqual(parseCSV('a;b', ','), [['a;b']], 'a given separator wins')
})

test('every CSV written reads back unchanged, and no text cell runs as a formula', () => {
  const rows = [
    ['kode', 'uraian', 'harga'],
    ['L01', 'Pekerja "harian"', 15000],
    ['M02', 'Batu, kali; belah', 1650.5],
    ['X', 'dua\nbaris', -12],
    ['Y', '  spasi  ', ''],
  ]
  for (const sep of [',', ';']) {
    const back = parseCSV(csvText(rows, sep), sep)
    assert.deepEqual(
      back,
      rows.map(r => r.map(String)),
      'separator ' + sep,
    )
  }
  const evil = csvText([['=HYPERLINK("http://x")', '+1+1', '@SUM(A1)', '-2+3', '-12,5', '+62 812']])
  assert.deepEqual(parseCSV(evil)[0], [
    '\'=HYPERLINK("http://x")',
    "'+1+1",
    "'@SUM(A1)",
    "'-2+3",
    '-12,5',
    "'+62 812",
  ])
  assert.equal(csvText([[-5, null, undefined, NaN]]), '-5,,,')
})

test('readFile honours UTF-8 and UTF-16 byte-order marks', async () => {
  const text = 'kode;uraian\nL01;Pekerja “ahli” – é'
  const le = Buffer.from('\ufeff' + text, 'utf16le')
  const be = Buffer.from(le).swap16()
  const cases = [
    ['UTF-8 without mark', Buffer.from(text, 'utf8')],
    ['UTF-8 with mark', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text, 'utf8')])],
    ['UTF-16 little endian', le],
    ['UTF-16 big endian', be],
  ]
  for (const [name, bytes] of cases) {
    assert.equal(await readFile(new Blob([bytes])), text, name)
    assert.equal(decodeText(new Uint8Array(bytes)), text, name)
  }
  let got = null
  await readFile(new Blob([le]), t => (got = t))
  assert.equal(got, text, 'the callback form gets the same text')
  assert.deepEqual(parseCSV(await readFile(new Blob([le]))), [
    ['kode', 'uraian'],
    ['L01', 'Pekerja “ahli” – é'],
  ])
})

test('fname keeps only what every file system takes', () => {
  assert.equal(fname('RAB', 'Jalan Lingkar / Tahap 2 (2026)'), 'RAB Jalan Lingkar Tahap 2 2026')
  assert.equal(fname('RAB', ''), 'RAB')
  assert.equal(fname('Proyek RAB', '<script>:*?'), 'Proyek RAB script')
  assert.equal(fname('RAB', '\\..\\..\\etc'), 'RAB etc')
  assert.equal(fname('RAB', 'Jembatan_Sei-Ular'), 'RAB Jembatan_Sei-Ular')
})

test('download hands name and data to the host and reports the outcome', async () => {
  const shown = []
  const el = {
    classList: { add() {}, remove() {} },
    set textContent(t) {
      shown.push(t)
    },
  }
  globalThis.document = { getElementById: () => el }
  try {
    const calls = []
    const win = { TaksoraHost: { save: async (n, d) => (calls.push([n, d]), '/tmp/' + n) } }
    assert.equal(await download('RAB.csv', 'a,b', undefined, win), '/tmp/RAB.csv')
    assert.deepEqual(calls[0], ['RAB.csv', '\ufeffa,b'], 'CSV text gets a byte-order mark')
    await download('x.json', '{}', undefined, win)
    assert.equal(calls[1][1], '{}', 'other text is passed unchanged')
    assert.deepEqual(shown, ['File /tmp/RAB.csv disimpan.', 'File /tmp/x.json disimpan.'])

    const cancelled = { TaksoraHost: { save: async () => null } }
    assert.equal(await download('a.json', '{}', undefined, cancelled), null)
    assert.equal(shown.length, 2, 'a cancelled dialog shows nothing')

    const failing = { TaksoraHost: { save: async () => Promise.reject(new Error('disk penuh')) } }
    assert.equal(await download('a.json', '{}', undefined, failing), null)
    assert.equal(shown.at(-1), 'File tidak bisa disimpan: disk penuh')
  } finally {
    delete globalThis.document
  }
})
