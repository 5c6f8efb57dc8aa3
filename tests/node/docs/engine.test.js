// The document engine's rules without a page: signatures, the edit merge, the
// sanitiser for markup from files, numbering and the register, field values,
// the number reader, file names and how templates plug in.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { resolveFields, storeField } from '../../../ui/docs/fields.js'
import { helpers } from '../../../ui/docs/format.js'
import { hash, mergeAuto } from '../../../ui/docs/merge.js'
import { ENTRIES, TEMPLATE_IDS, groups, videoChapter } from '../../../ui/docs/registry.js'
import { nextNumber, publish } from '../../../ui/docs/register.js'
import { sanitize } from '../../../ui/docs/sanitize.js'
import { weekOf } from '../../../ui/docs/shared.js'
import { MERGED_NOTE, MINE_STALE_NOTE, STALE_NOTE, shownMarkup } from '../../../ui/docs/shown.js'
import { loadTemplates } from '../../../ui/docs/templates.js'
import { fileBase, readNumber } from '../../../ui/docs/text.js'

describe('signature', () => {
  test('FNV-1a 32 over UTF-16 units in base 36', () => {
    assert.equal(hash(''), 'ztntfp')
    assert.equal(hash('abc'), '7aigaz')
    // A character outside the basic plane counts as its two units.
    assert.notEqual(hash('😀'), hash('\ud83d'))
    assert.match(hash('<div class="pg">x</div>'.repeat(1000)), /^[0-9a-z]+$/)
  })
})

describe('edit merge', () => {
  const H = helpers()
  const page = (total, rows, words = 'Nilai kontrak') =>
    '<div class="pg">' +
    H.kop({ set: { pembuat: 'PT A' } }, 'BERITA ACARA', '', '') +
    `<p>${words} ${H.rp(total)} disepakati pada ${H.tgl('2026-04-05')}.</p>` +
    H.table(['Uraian', 'Vol'], rows) +
    '</div>'

  test('the user keeps the wording, the figures, dates and tables come fresh', () => {
    const edited = page(1000, [['Galian', '1']], 'Dengan ini nilai kontrak yang disetujui sebesar')
    const fresh = page(2500000, [['Galian', '7']])
    const merged = mergeAuto(edited, fresh)
    assert.ok(merged)
    assert.match(
      merged,
      /Dengan ini nilai kontrak yang disetujui sebesar <span class="dv">Rp 2\.500\.000<\/span>/,
    )
    assert.match(merged, /<td>7<\/td>/)
    assert.doesNotMatch(merged, /Rp 1\.000/)
  })

  test('fails when the structure moved, or the text has no data node', () => {
    const edited = page(1000, [['Galian', '1']])
    assert.equal(mergeAuto(edited, page(1000, [['Galian', '1']]).replace('<h1', '<h2')), null)
    // An extra value in the fresh markup: the counts differ.
    assert.equal(mergeAuto(edited, page(1000, [['Galian', '1']]) + `<p>${H.rp(5)}</p>`), null)
    assert.equal(mergeAuto('<p>Tanpa angka</p>', '<p>Tanpa angka</p>'), null)
    // Only outermost data nodes count: values inside a table add nothing.
    assert.ok(mergeAuto(edited, page(1000, [['Galian', H.rp(9)]])))
  })
})

describe('sanitiser', () => {
  test('hostile markup runs nothing and the text stays', () => {
    const cases = [
      ['<p>Teks<script src="https://x/y.js"></script></p>', '<p>Teks</p>'],
      ['<p>A<script>alert(1)</script>B</p>', '<p>AB</p>'],
      ['<iframe src="https://x"></iframe><p>C</p>', '<p>C</p>'],
      ['<meta http-equiv="refresh" content="0;url=https://x"><p>D</p>', '<p>D</p>'],
      ['<base href="https://x/"><p>E</p>', '<p>E</p>'],
      ['<link rel="stylesheet" href="https://x"><p>F</p>', '<p>F</p>'],
      ['<img src="x" onerror="alert(1)"><p>G</p>', '<img><p>G</p>'],
      ['<p onclick="alert(1)" class="c">H</p>', '<p class="c">H</p>'],
      ['<a href="javascript:alert(1)">I</a>', 'I'],
      ['<img src="jav&#x61;script:alert(1)">', '<img>'],
      ['<object data="x"><embed src="x"></object><p>J</p>', '<p>J</p>'],
      ['<form action="x"><input name="a"><button>K</button></form>', ''],
      ['<svg><script>alert(1)</script><line x1="1" onload="x()"/></svg>', '<svg><line x1="1"></line></svg>'],
      ['<svg><foreignObject><p>x</p></foreignObject><use href="#a"/></svg>', '<svg></svg>'],
      ['<span style="background:url(https://x/t.png)">L</span>', '<span>L</span>'],
      ['<span style="width:40%">M</span>', '<span style="width:40%">M</span>'],
      ['<p>N<!-- <script>alert(1)</script> --></p>', '<p>N</p>'],
      ['<style>body{display:none}</style><p>O</p>', '<p>O</p>'],
      ['<p>P &lt;script&gt; &amp;</p>', '<p>P &lt;script&gt; &amp;</p>'],
      // Read as raw text up to its end tag, as a browser with scripting does: the
      // picture that follows is inert.
      [
        '<div><noscript><p title="</noscript><img src=x onerror=alert(1)>"></p></noscript>Q</div>',
        '<div><img>"&gt;Q</div>',
      ],
      ['<math><mi><style><img src=x onerror=alert(1)></style></mi></math>R', 'R'],
      ['<p contenteditable="false" class="dv">S</p>', '<p class="dv">S</p>'],
      // The canonical form: quotes in text stay as typed, the no-break space is named.
      [`<p title="a&quot;'b">"T' &amp;\u00a0</p>`, `<p title="a&quot;'b">"T' &amp;&nbsp;</p>`],
    ]
    for (const [hostile, clean] of cases) assert.equal(sanitize(hostile), clean, hostile)
  })

  test('what the templates produce passes unchanged in meaning', () => {
    const H = helpers()
    const logo = 'data:image/png;base64,iVBORw0KGgo='
    const doc =
      '<div class="pg ls">' +
      H.kop({ set: { pembuat: 'PT A', proyek: 'Jalan' }, logo }, 'Judul', 'X/1', '2026-04-05') +
      H.table(['A', 'B'], [['1', H.rp(5)]], { n: [1], tot: ['Jumlah', H.rp(5)] }) +
      H.ttd([{ r: 'PIHAK KEDUA', s: 'PT', n: 'Budi', j: 'Direktur' }]) +
      H.curve({ sub: 10, monL: 0, plan: { W: 2, wk: [5, 5] }, rows: [], gs: [] }, 2, 1) +
      '<ol><li><b>Batas</b><br>Utara</li></ol><i class="tg m">model IFC</i></div>'
    const once = sanitize(doc)
    assert.equal(sanitize(once), once)
    assert.ok(once.includes(`src="${logo}"`))
    assert.ok(mergeAuto(once, doc), 'the sanitised page still merges with the fresh one')
    for (const part of [
      'class="kop da"',
      'class="t da"',
      'class="ttd da"',
      '<svg',
      'polyline',
      'colspan="1"',
    ])
      assert.ok(once.includes(part), part)
  })
})

describe('numbering and register', () => {
  const mc0 = { id: 'mc0', t: 'MC-0 (pemeriksaan bersama)', kode: 'BA-MC0' }
  const lap = { id: 'ba_lap', t: 'BA serah terima lapangan', kode: 'BA-STL' }

  test('first number, revisions of the same number, and the date of the number', () => {
    const reg = []
    const a = publish(reg, mc0, '', '2026-04-12')
    assert.equal(a.no, 'BA-MC0/001/IV/2026')
    assert.ok(a.issued)
    for (const rev of ['1', '2']) {
      const r = publish(reg, mc0, a.no, '2026-05-02')
      assert.equal(r.text, `${a.no} dicatat sebagai revisi ${rev}.`)
    }
    assert.equal(reg.length, 1)
    assert.deepEqual(
      { rev: reg[0].rev, tg: reg[0].tg, st: reg[0].st },
      { rev: '2', tg: '2026-05-02', st: 'Diterbitkan' },
    )
    // No date: today's local date gives the month and year.
    const now = new Date(2026, 11, 31, 23, 30)
    assert.equal(publish(reg, lap, '', '', now).no, 'BA-STL/001/XII/2026')
  })

  test('a removed entry never brings a number back twice', () => {
    const reg = []
    for (let i = 0; i < 3; i++) publish(reg, mc0, '', '2026-04-12')
    assert.deepEqual(
      reg.map(e => e.no),
      ['BA-MC0/001/IV/2026', 'BA-MC0/002/IV/2026', 'BA-MC0/003/IV/2026'],
    )
    reg.splice(0, 1)
    assert.equal(publish(reg, mc0, '', '2026-04-20').no, 'BA-MC0/004/IV/2026')
    // A manual entry holding the next number is skipped; other codes do not count.
    reg.push(
      { no: 'BA-MC0/005/IV/2026', t: 'Manual', kode: 'LAIN' },
      { no: 'BA-STL/009/IV/2026', kode: 'BA-STL' },
    )
    assert.equal(nextNumber(reg, 'BA-MC0', '2026-04-20'), 'BA-MC0/006/IV/2026')
    assert.equal(nextNumber([{ no: 'BA-MC0/001/I/2025' }], 'BA-MC0', '2026-04-20'), 'BA-MC0/002/IV/2026')
    assert.equal(new Set(reg.map(e => e.no)).size, reg.length)
  })

  test('a typed number of another document is refused, a manual one is revised', () => {
    const reg = []
    const a = publish(reg, mc0, '', '2026-04-12')
    const taken = publish(reg, lap, a.no, '2026-04-13')
    assert.equal(taken.ok, false)
    assert.match(taken.text, /sudah dipakai/)
    assert.equal(reg[0].rev, '0')
    reg.push({ no: '17/SPK/2026', t: 'Dokumen baru', kode: 'LAIN', rev: '0' })
    const manual = publish(reg, lap, '17/SPK/2026', '2026-04-13')
    assert.equal(manual.ok, true)
    assert.equal(reg[1].rev, '1')
    // A typed number not yet in the register is registered as typed.
    const typed = publish(reg, lap, 'BA/77', '2026-04-13')
    assert.deepEqual([typed.issued, reg[2].no, reg[2].rev, reg[2].doc], [false, 'BA/77', '0', 'ba_lap'])
  })
})

describe('field values', () => {
  const D = { set: { client: 'Dinas PU', pembuat: 'PT Maju' }, plan: { t0: '2026-03-02', kal: 120 } }
  const fields = [
    { k: 'tanggal', type: 'date', def: (D, F) => F.tglSpmk },
    { k: 'catatan', def: () => 'bawaan' },
  ]

  test('stored values win, even empty ones; defaults see the values before them', () => {
    const values = {}
    let F = resolveFields(values, 'ba_lap', fields, D)
    assert.equal(F.pkNama, 'Dinas PU')
    assert.equal(F.pyJab, 'Direktur')
    assert.equal(F.waktu, '120')
    assert.equal(F.tanggal, '2026-03-02')
    assert.equal(F.nomor, '')
    assert.equal(F.catatan, 'bawaan')
    assert.ok(storeField(values, 'ba_lap', 'catatan', ''))
    assert.ok(!storeField(values, 'ba_lap', 'catatan', ''))
    storeField(values, '_', 'tglSpmk', '2026-05-01')
    F = resolveFields(values, 'ba_lap', fields, D)
    assert.equal(F.catatan, '')
    assert.equal(F.tanggal, '2026-05-01')
  })
})

describe('small rules', () => {
  test('the number reader of the table editors', () => {
    const cases = [
      ['1.250.000.000', 1250000000],
      ['1.250,5', 1250.5],
      ['45,5', 45.5],
      ['12.5', 12.5],
      ['1.25', 1.25],
      ['', null],
      ['  ', null],
      ['abc', null],
      ['-3,25', -3.25],
    ]
    for (const [text, v] of cases) assert.equal(readNumber(text), v, text)
  })

  test('file names', () => {
    assert.equal(
      fileBase('CCO dari revisi model / RAB', 'Jalan: Ruas "A"'),
      'CCO dari revisi model RAB - Jalan Ruas A',
    )
    assert.equal(fileBase('BA', '  '), 'BA - proyek')
    assert.equal(fileBase('x'.repeat(100), 'p').length, 90)
  })

  test('week of a date counts calendar days, whatever the clock changes', () => {
    const D = { plan: { t0: '2026-03-23' } }
    assert.equal(weekOf(D, '2026-03-29'), 1)
    assert.equal(weekOf(D, '2026-03-30'), 2)
    assert.equal(weekOf({ plan: { t0: '2026-10-19' } }, '2026-10-26'), 2)
    assert.equal(weekOf(D, '2026-03-01'), 1)
    assert.equal(weekOf({ plan: { t0: '' } }, '2026-03-30'), 0)
  })
})

describe('the document list and its templates', () => {
  test('25 entries in list order, grouped in order of first occurrence', () => {
    assert.equal(ENTRIES.length, 25)
    assert.equal(TEMPLATE_IDS.length, 21)
    assert.deepEqual(
      groups().map(g => g.n),
      [
        'Perencanaan & tender',
        'Awal pelaksanaan',
        'Pelaksanaan',
        'Kontrak & perubahan',
        'Arsip & pengiriman',
        'Back-up volume',
      ],
    )
    assert.deepEqual(
      groups()[0].items.map(e => e.id),
      ['rks', 'metode', 'rmk'],
    )
    assert.deepEqual(
      ['cco', 'reg', 'ba_prog', 'mc0', 'bk_ifc'].map(id => videoChapter(ENTRIES.find(e => e.id === id))),
      ['15', '15', '13', '12', '12'],
    )
  })

  test('every template id is looked up; missing or malformed modules are left out', async () => {
    const asked = []
    const render = () => '<div class="pg"></div>'
    const found = await loadTemplates(async id => {
      asked.push(id)
      if (id === 'mc0') return { default: { id: 'mc0', render } }
      if (id === 'pcm') return { default: { id: 'lain', render } }
      if (id === 'reg') return { default: { id: 'reg' } }
      throw new Error('not there')
    })
    assert.deepEqual(asked, TEMPLATE_IDS)
    assert.deepEqual(Object.keys(found), ['mc0'])
  })

  test('the templates in the bundle follow the contract', async () => {
    const found = await loadTemplates()
    assert.ok(found.ba_lap, 'ba_lap is there')
    for (const [id, t] of Object.entries(found)) {
      assert.ok(TEMPLATE_IDS.includes(id))
      assert.ok(typeof t.desc === 'string' && t.desc.length > 0, id)
      assert.ok(Array.isArray(t.fields), id)
    }
  })
})

describe('the markup a document shows', () => {
  const H = helpers()
  const doc = (v, extra = '') => `<div class="pg"><p>Nilai ${H.rp(v)}</p>${extra}</div>`

  test('an edit on the same data as saved, merged after a change, kept with a warning when it no longer fits', () => {
    const auto = doc(100)
    const edit = {
      html: '<div class="pg"><p>Harga disepakati <span class="dv">Rp 100</span></p></div>',
      sig: hash(auto),
    }
    assert.deepEqual(shownMarkup({ auto, edit }), { html: edit.html, banner: null })
    // Stored with its data nodes emptied, it comes back whole on the same data.
    const hollow = { ...edit, html: '<div class="pg"><p>Harga disepakati <span class="dv"></span></p></div>' }
    assert.deepEqual(shownMarkup({ auto, edit: hollow }), { html: edit.html, banner: null })
    const fresh = shownMarkup({ auto: doc(250), edit })
    assert.equal(fresh.html, '<div class="pg"><p>Harga disepakati <span class="dv">Rp 250</span></p></div>')
    assert.deepEqual(fresh.banner, { kind: 'info', html: MERGED_NOTE })
    const moved = shownMarkup({ auto: doc(250, H.table(['A'], [['1']])), edit })
    assert.equal(moved.html, edit.html)
    assert.equal(moved.banner.kind, 'warn')
    assert.ok(moved.banner.html.startsWith(STALE_NOTE))
    assert.match(moved.banner.html, /Pakai teks otomatis terbaru/)
  })

  test("the user's template applies only where its structure matches", () => {
    const mine = {
      html: '<div class="pg"><p>Kalimat saya <span class="dv">Rp 1</span></p></div>',
      t: Date.UTC(2026, 3, 5),
    }
    const used = shownMarkup({ auto: doc(7), mine })
    assert.equal(used.html, '<div class="pg"><p>Kalimat saya <span class="dv">Rp 7</span></p></div>')
    assert.match(used.banner.html, /Memakai <b>Templat saya<\/b> \(disimpan 5 Apr 2026\)/)
    const auto = doc(7, `<p>${H.rp(8)}</p>`)
    const refused = shownMarkup({ auto, mine })
    assert.equal(refused.html, auto)
    assert.ok(refused.banner.html.startsWith(MINE_STALE_NOTE))
    assert.deepEqual(shownMarkup({ auto }), { html: auto, banner: null })
  })
})
