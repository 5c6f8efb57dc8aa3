import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { GLYPHS, icon } from '../../../../ui/frame/host/icons.js'
import { defaultButton } from '../../../../ui/frame/host/kit.js'
import { LOG_KEY, errorText, logEvent, readLog, rejectionText } from '../../../../ui/shared/log.js'
import { PREFS_KEY, clampZoom, readPrefs } from '../../../../ui/frame/state/prefs.js'
import { reportBytes, reportFileName, reportLines } from '../../../../ui/frame/screens/report-text.js'
import { baseName, cutText, dirName, esc, msg, when } from '../../../../ui/shared/text.js'
import { rp } from '../../../../ui/shared/format.js'
import { fakeStorage } from '../../lib/fake-storage.js'

describe('text helpers', () => {
  test('esc, rp, msg', () => {
    assert.equal(
      esc(`<a href="x">Tom & Jerry's</a>`),
      '&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;',
    )
    assert.equal(esc(null) + esc(undefined), '')
    assert.equal(rp(1234567.5), 'Rp 1.234.568')
    assert.equal(rp(undefined), 'Rp 0')
    assert.equal(rp(NaN), 'Rp 0')
    assert.equal(msg(new Error('gagal')), 'gagal')
    assert.equal(msg('teks host'), 'teks host')
    assert.equal(msg(null), 'Kesalahan tidak diketahui')
    assert.equal(when(null), '–')
    assert.match(when(Date.UTC(2026, 0, 5, 3, 7)), /2026/)
  })

  test('baseName and dirName take either separator', () => {
    const cases = [
      ['C:\\Data\\Jalan.taksorajt', 'Jalan.taksorajt', 'C:\\Data'],
      ['/home/ani/a b.xlsx', 'a b.xlsx', '/home/ani'],
      ['/root.txt', 'root.txt', ''],
      ['nama.txt', 'nama.txt', ''],
    ]
    for (const [path, base, dir] of cases)
      assert.deepEqual([baseName(path), dirName(path)], [base, dir], path)
  })

  test('cutText keeps surrogate pairs whole', () => {
    const cases = [
      ['abc', 5, 'abc'],
      ['abcdef', 3, 'abc'],
      ['ab😀c', 3, 'ab'],
      ['ab😀c', 4, 'ab😀'],
      ['😀😀', 1, ''],
      [null, 3, ''],
      [12345, 2, '12'],
    ]
    for (const [text, max, want] of cases) assert.equal(cutText(text, max), want, `${text} ${max}`)
    assert.doesNotMatch(cutText('x'.repeat(79) + '😀', 80), /[\ud800-\udbff]$/)
  })
})

describe('modal default button', () => {
  const cases = [
    ['primary wins', [{ value: 'batal' }, { value: 'lanjut', primary: true }], 1],
    [
      'primary before a danger',
      [{ value: 'batal' }, { value: 'buang', danger: true }, { value: 'simpan', primary: true }],
      2,
    ],
    ['no primary: never the destructive one', [{ value: 'batal' }, { value: 'tutup', danger: true }], 0],
    ['no primary, no danger: the last', [{ value: 'a' }, { value: 'b' }], 1],
    [
      'only danger: the first (Escape’s answer)',
      [
        { value: 'x', danger: true },
        { value: 'y', danger: true },
      ],
      0,
    ],
  ]
  for (const [name, buttons, want] of cases) test(name, () => assert.equal(defaultButton(buttons), want))
})

describe('diagnostic log', () => {
  test('keeps the newest 300 entries and 600 characters of a message', () => {
    const ls = fakeStorage()
    for (let i = 1; i <= 301; i++) logEvent('galat', `e${i}`, ls)
    logEvent('pesan', 'x'.repeat(1000), ls)
    const log = readLog(ls)
    assert.equal(log.length, 300)
    assert.equal(log[0].m, 'e3')
    assert.equal(log.at(-1).m.length, 600)
    assert.equal(log.at(-1).k, 'pesan')
    logEvent('pesan', 'x'.repeat(599) + '😀', ls)
    assert.equal(readLog(ls).at(-1).m, 'x'.repeat(599))
    assert.match(log.at(-1).t, /^\d{4}-\d\d-\d\dT/)
  })

  test('an unreadable log starts over; a failing write is ignored', () => {
    const ls = fakeStorage({ [LOG_KEY]: '{bukan json' })
    assert.deepEqual(readLog(ls), [])
    logEvent('galat', 'a', ls)
    assert.equal(readLog(ls).length, 1)
    const full = {
      ...fakeStorage(),
      getItem: () => null,
      setItem: () => {
        throw new Error('QuotaExceededError')
      },
    }
    assert.doesNotThrow(() => logEvent('galat', 'b', full))
  })

  test('error texts', () => {
    assert.equal(errorText('x is undefined', 'tj://localhost/kon/kon.js', 12), 'x is undefined @ kon.js:12')
    assert.equal(errorText('boom'), 'boom')
    assert.match(rejectionText(new Error('tolak')), /^promise: Error: tolak\n/)
    assert.equal(rejectionText('teks'), 'promise: teks')
  })
})

describe('preferences', () => {
  const read = stored =>
    readPrefs(fakeStorage({ [PREFS_KEY]: typeof stored === 'string' ? stored : JSON.stringify(stored) }))

  test('stored values are clamped to their ranges', () => {
    const cases = [
      [{ navW: 50 }, 'navW', 180],
      [{ navW: 9999 }, 'navW', 460],
      [{ propsW: 300.4 }, 'propsW', 300],
      [{ propsW: 'lebar' }, 'propsW', 288],
      [{ zoom: 5 }, 'zoom', 1.6],
      [{ zoom: 0.1 }, 'zoom', 0.7],
      [{ zoom: 1.24 }, 'zoom', 1.2],
      [{ zoom: null }, 'zoom', 1],
      [{ theme: 'ungu' }, 'theme', 'system'],
      [{ theme: 'dark' }, 'theme', 'dark'],
      [{ nav: 'ya' }, 'nav', true],
      [{ collapsed: true }, 'collapsed', true],
      [{ ribbon: 7 }, 'ribbon', 'beranda'],
      [{ closedGroups: ['BIM', 3, 'BIM'] }, 'closedGroups', ['BIM']],
      [{ closedGroups: 'BIM' }, 'closedGroups', []],
    ]
    for (const [stored, key, want] of cases) assert.deepEqual(read(stored)[key], want, JSON.stringify(stored))
  })

  test('absent or unreadable preferences give the defaults', () => {
    for (const p of [readPrefs(fakeStorage()), read('{rusak'), read('[1,2]'), read('null')]) {
      assert.deepEqual(p, {
        nav: true,
        props: true,
        compact: true,
        navW: 232,
        propsW: 288,
        zoom: 1,
        theme: 'system',
        ribbon: 'beranda',
        collapsed: false,
        closedGroups: [],
      })
    }
    assert.equal(read({ docsProps: true }).docsProps, true)
  })

  test('zoom steps stop at the ends', () => {
    assert.equal(clampZoom(1.55 + 0.1), 1.6)
    assert.equal(clampZoom(1.6 + 0.1), 1.6)
    assert.equal(clampZoom(0.7 - 0.1), 0.7)
    assert.equal(clampZoom(1 + 0.1 + 0.1), 1.2)
  })
})

describe('problem report', () => {
  const facts = (over = {}) => ({
    now: new Date(Date.UTC(2026, 2, 9, 23, 30)),
    version: '2.1.0',
    mock: false,
    build: { database_ahsp: 'JT-2026.2', sha256: 'abcdef0123456789ffff' },
    userAgent: 'UA/1',
    screen: { width: 1920, height: 1080 },
    zoom: 1.1,
    theme: 'dark',
    project: { untitled: true, items: 1234, total: 98765432.6 },
    model: { name: 'jembatan.ifc', schema: 'IFC4X3', elements: 812, groups: 14 },
    active: 'rab',
    description: 'baris satu\nbaris dua',
    log: Array.from({ length: 200 }, (_, i) => ({
      t: `2026-03-09T10:00:${String(i % 60).padStart(2, '0')}.000Z`,
      k: 'galat',
      m: `pesan ${i}`,
    })),
    ...over,
  })

  const text = bytes => new TextDecoder().decode(bytes.subarray(3))

  test('bytes: byte-order mark, CR LF lines, header and at most 150 log lines', () => {
    const bytes = reportBytes(
      reportLines(
        facts({ log: [...facts().log, { t: 'T', k: 'galat-modul', m: 'promise: Error: x\n    at a.js:1' }] }),
      ),
    )
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf])
    const body = text(bytes)
    assert.equal(/\r(?!\n)|(?<!\r)\n/.test(body), false, 'every line break is CR LF')
    const lines = body.split('\r\n')
    assert.equal(lines[0], 'LAPORAN MASALAH TAKSORA RAREVUZ')
    assert.equal(lines[1], '='.repeat(32))
    assert.match(lines[2], /^Dibuat     : /)
    assert.deepEqual(lines.slice(3, 10), [
      'Aplikasi   : 2.1.0',
      'Database   : JT-2026.2 · modul abcdef012345',
      'Sistem     : UA/1',
      'Layar      : 1920x1080 · zoom 1.1 · tema dark',
      'Proyek     : belum disimpan · 1.234 baris RAB · total Rp 98.765.433',
      'Model IFC  : jembatan.ifc (IFC4X3) · 812 elemen · 14 grup',
      'Modul aktif: rab',
    ])
    const head = lines.indexOf('Catatan galat terakhir (201):')
    assert.ok(head > 0)
    assert.deepEqual(lines.slice(head - 4, head), ['Keterangan pengguna:', 'baris satu', 'baris dua', ''])
    const logLines = lines.slice(head + 1)
    assert.equal(logLines.length, 150)
    assert.equal(logLines[0], '2026-03-09T10:00:51.000Z  [galat]  pesan 51')
    assert.equal(logLines.at(-1), 'T  [galat-modul]  promise: Error: x | at a.js:1')
  })

  test('without project, model, startup or build', () => {
    const lines = reportLines(
      facts({
        project: null,
        model: null,
        version: undefined,
        mock: true,
        build: null,
        description: '  ',
        log: [],
      }),
    )
    assert.equal(lines[3], 'Aplikasi   : ? (mode uji browser)')
    assert.equal(lines[4], 'Database   : ? · modul ?')
    assert.equal(lines[7], 'Proyek     : tidak ada proyek terbuka')
    assert.equal(lines[8], 'Model IFC  : -')
    assert.equal(lines[12], '-')
    assert.equal(lines.at(-1), 'Catatan galat terakhir (0):')
    const noSummary = reportLines(facts({ project: { untitled: false, items: null, total: 0 } }))
    assert.equal(noSummary[7], 'Proyek     : tersimpan · - baris RAB · total Rp 0')
  })

  test('file name takes the UTC date', () => {
    assert.equal(
      reportFileName(new Date(Date.UTC(2026, 2, 9, 23, 30))),
      'Laporan-masalah-Taksora-2026-03-09.txt',
    )
  })
})

describe('icons', () => {
  test('the 70 glyphs draw one stroked path; unknown names draw info', () => {
    assert.equal(Object.keys(GLYPHS).length, 70)
    const svg = icon('road', 16)
    assert.match(
      svg,
      /^<svg class="ic" width="16" height="16" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="1.75"/,
    )
    assert.equal(svg.match(/<path /g).length, 1)
    assert.match(svg, /aria-hidden="true"/)
    assert.equal(icon('tidak-ada'), icon('info'))
    assert.match(icon('x'), /width="20"/)
  })
})
