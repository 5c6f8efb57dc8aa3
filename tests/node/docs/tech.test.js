// The technical documents (RKS, method statement, request for work, job mix formula,
// quality-test plan) rendered from real template estimates and from small snapshots.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { helpers } from '../../../ui/docs/format.js'
import { resolveFields } from '../../../ui/docs/fields.js'
import { loadTemplates } from '../../../ui/docs/templates.js'
import { WORK } from '../../../ui/docs/kb.js'
import { workOfRow } from '../../../ui/docs/tech.js'
import { esc } from '../../../ui/shared/text.js'
import { mergeAuto } from '../../../ui/docs/merge.js'
import { docxFromBody } from '../../../ui/docs/docx-package.js'
import { parseBody } from '../lib/mini-html.js'
import { templateDocData } from '../lib/template-doc-data.js'
import * as W from '../lib/word-check.js'
import rks from '../../../ui/docs/templates/rks.js'
import metode from '../../../ui/docs/templates/metode.js'
import req from '../../../ui/docs/templates/req.js'
import jmf from '../../../ui/docs/templates/jmf.js'
import rmk from '../../../ui/docs/templates/rmk.js'

const TEMPLATES = { rks, metode, req, jmf, rmk }

function render(t, D, stored = {}) {
  const F = resolveFields({ [t.id]: stored }, t.id, t.fields, D)
  const H = helpers()
  H.F = F
  return String(t.render(D, F, H, {}))
}

// Visible text of markup, blanks collapsed.
const text = html =>
  html
    .replace(/<\/?(span|b|i|u)\b[^>]*>/g, '')
    .replace(/<[^>]+>/g, ' ')
    .replace(/&nbsp;/g, ' ')
    .replace(/&amp;/g, '&')
    .replace(/&#39;/g, "'")
    .replace(/\s+/g, ' ')
    .trim()

const snapshot = (rows, more = {}) => ({
  set: { proyek: 'Uji', pembuat: 'PT Uji', pj: 'Ani', jab: 'Direktur', ttdT: '2026-03-02' },
  gs: [{ n: 'Divisi 3', no: 'I' }],
  rows: rows.map((r, i) => ({
    id: 'r' + i,
    no: 'I.' + (i + 1),
    g: 'Divisi 3',
    comp: [],
    crew: [],
    eq: [],
    ...r,
  })),
  plan: null,
  sub: 1,
  ...more,
})

const bills = {}
const bill = async key => (bills[key] ||= await templateDocData(key))

test('the five templates load through the engine with their ids', async () => {
  const found = await loadTemplates(
    id => import(`../../../ui/docs/templates/${id}.js`),
    Object.keys(TEMPLATES),
  )
  assert.deepEqual(Object.keys(found).sort(), ['jmf', 'metode', 'req', 'rks', 'rmk'])
})

for (const key of ['jbl', 'jmb'])
  test(`RKS and method statement of template ${key} read as whole documents`, async () => {
    const D = await bill(key)
    for (const t of [rks, metode]) {
      const html = render(t, D)
      assert.doesNotMatch(html, /undefined|NaN|\bnull\b|\[object/, t.id)
      // No heading is followed directly by another heading of the same or a higher level.
      for (const m of html.matchAll(/<\/h([2-4])><h([2-4])[ >]/g))
        assert.ok(+m[2] > +m[1], t.id + ': empty heading')
      assert.doesNotMatch(html, /<\/h[34]><\/div>/, t.id)
      assert.match(html, /^<div class="pg">/)
    }
    const rksDoc = render(rks, D)
    const method = render(metode, D)
    // Every row is named under its section, and every work type used brings its clauses and steps.
    const used = new Set(D.rows.map(workOfRow))
    for (const r of D.rows) assert.ok(rksDoc.includes(esc(r.u)), r.u)
    for (const w of used) {
      for (const s of w.lak) assert.ok(rksDoc.includes(esc(s)), w.id + ' clause')
      for (const s of w.met) assert.ok(method.includes(esc(s)), w.id + ' step')
      for (const s of w.uji) assert.ok(method.includes(esc(s)), w.id + ' test in quality control')
    }
    const sections = D.gs.filter(g => D.rows.some(r => r.g === g.n))
    sections.forEach((g, i) => {
      assert.ok(rksDoc.includes(`<h3>3.${i + 1} <span class="dv">${esc(g.n)}</span>`), g.n)
      assert.ok(method.includes(`<h3>2.${i + 1} <span class="dv">${esc(g.n)}</span>`), g.n)
    })
    assert.match(text(rksDoc), /BAB 2 PERSYARATAN BAHAN Aspal keras\. /)
    assert.match(
      text(rksDoc),
      /\(acuan Seksi 6\.3 Spesifikasi Umum\) Berlaku untuk mata pembayaran: 6\.3\.\(/,
    )
    assert.match(text(rksDoc), /Disusun oleh/)
    assert.match(text(method), /Waktu pelaksanaan \d+ hari kalender \(\d+ minggu\)/)
    assert.match(text(method), /Tenaga kerja puncak \d+ orang per hari/)
    assert.match(text(method), /Hari dan jam kerja 6 hari kerja per minggu, 7 jam per hari/)
    // The summary schedule has one row per section with its weeks.
    const from = method.indexOf('5. JADWAL RINGKAS')
    const summary = method.slice(from, method.indexOf('</table>', from))
    assert.equal((summary.match(/<tr>/g) || []).length, 1 + sections.length)
    // Crews from the schedule, at most eight entries per group.
    for (const m of method.matchAll(/<td>Tenaga kerja<\/td><td>([^<]*)<\/td>/g))
      assert.ok(m[1] === 'sesuai kebutuhan' || m[1].split(', ').length <= 8)
  })

test('a row is of the work its analysis names; its description decides only when the name names none', () => {
  const cases = [
    [{ u: 'Marka termoplastik lantai jembatan dan oprit', n: 'Marka Jalan Termoplastik' }, 'Marka jalan'],
    [
      { u: 'Pasangan batu dinding penahan di timbunan tinggi', n: 'Pasangan Batu' },
      'Pasangan batu dan bronjong',
    ],
    [{ u: 'Timbunan biasa badan jalan', n: 'Timbunan Biasa dari Sumber Galian' }, 'Timbunan'],
    [
      { u: 'Galian struktur kepala jembatan', n: 'Galian Struktur dengan kedalaman 0 – 2 meter' },
      'Galian struktur',
    ],
    [{ u: 'Sumur uji sumber material timbunan', n: 'Sumur Uji (Test Pit)' }, 'Timbunan'],
    [{ u: 'Lapis fondasi agregat semen', n: '' }, 'Lapis fondasi bersemen dan stabilisasi'],
    [{ u: 'Aspal', n: 'Aspal Keras Pen 60/70' }, 'Ketentuan umum pekerjaan'],
  ]
  for (const [r, want] of cases) assert.equal(workOfRow(r).t, want, r.u)
})

test('RKS: materials by name, the other materials sorted, the extra clauses only when filled', () => {
  const D = snapshot([
    {
      k: '3.2.(1a)',
      u: 'Timbunan',
      n: 'Timbunan Biasa',
      comp: [
        { t: 'B', n: 'Aspal Emulsi' },
        { t: 'B', n: 'Zeolit' },
        { t: 'B', n: 'Air kerja' },
        { t: 'A', n: 'Pekerja' },
        { t: 'B', n: 'Aspal Emulsi' },
      ],
    },
  ])
  const plain = text(render(rks, D))
  assert.match(plain, /BAB 2 PERSYARATAN BAHAN Aspal cair \/ aspal emulsi\. /)
  assert.doesNotMatch(plain, /Aspal keras\./)
  assert.match(plain, /Bahan lain yang dipakai \(2 jenis\) .*: Air kerja, Zeolit\./)
  assert.doesNotMatch(plain, /1\.4 Ketentuan tambahan/)
  const more = text(render(rks, D, { tambahan: 'Kerja malam <dilarang>' }))
  assert.match(more, /1\.4 Ketentuan tambahan Kerja malam &lt;dilarang&gt;/)
  assert.match(
    text(render(rks, snapshot([]))),
    /^Isi RAB dulu: spesifikasi teknis disusun dari item pekerjaan RAB\.$/,
  )
  assert.match(text(render(metode, snapshot([]))), /^Isi RAB dulu: metode pelaksanaan/)
})

test('method statement: weeks of a section, crews and equipment fallbacks, collected tests once', () => {
  const D = snapshot(
    [
      {
        k: '3.2.(1a)',
        u: 'Timbunan A',
        n: 'Timbunan',
        s: 'm3',
        v: 10,
        w0: 2,
        w1: 4,
        crew: ['2 Pekerja'],
        eq: ['1 Excavator'],
      },
      {
        k: '3.2.(1b)',
        u: 'Timbunan B',
        n: 'Timbunan',
        s: 'm3',
        v: 5,
        w0: 3,
        w1: 6,
        crew: ['2 Pekerja', '1 Mandor'],
      },
      { k: '', u: 'Pekerjaan lain', n: '', s: 'ls', v: 1 },
    ],
    { plan: { W: 8, kal: 56, hk: 5, jk: 8, t0: '2026-03-02', peak: 12 } },
  )
  const html = render(metode, D)
  const plain = text(html)
  assert.match(plain, /2\.1 Divisi 3 \(minggu ke-2 s\.d\. 6\)/)
  assert.match(plain, /Item: Timbunan A \(10 m3\); Timbunan B \(5 m3\)/)
  assert.match(
    plain,
    /Tenaga kerja 2 Pekerja, 1 Mandor Peralatan dump truck, motor grader, vibratory roller, water tank truck, 1 Excavator/,
  )
  assert.match(plain, /Tenaga kerja sesuai kebutuhan Peralatan alat bantu sesuai jenis pekerjaan/)
  assert.match(plain, /Waktu pelaksanaan 56 hari kalender \(8 minggu\), mulai 2 Maret 2026/)
  assert.match(plain, /Hari dan jam kerja 5 hari kerja per minggu, 8 jam per hari/)
  const test = WORK.find(w => w.id === 'timbunan').uji[0]
  assert.equal(html.split(esc(test)).length - 1, 1)
  assert.match(
    plain,
    /Lokasi dijaga kebersihannya dan sisa material ditumpuk rapi agar tidak membahayakan\. 5\. JADWAL/,
  )
  const unplanned = text(render(metode, snapshot([{ k: '3.2.(1a)', u: 'T', n: 'Timbunan', v: 1 }])))
  assert.match(unplanned, /Waktu pelaksanaan – Hari dan jam kerja \.{36}/)
  assert.doesNotMatch(unplanned, /minggu ke-|Tenaga kerja puncak/)
})

test('request for work: the check list of the work type, the typed volume, optional layer', () => {
  const D = snapshot([{ k: '3.1.(4)', u: 'Galian struktur abutment', n: 'Galian Struktur', s: 'm3', v: 450 }])
  assert.match(text(render(req, D)), /^Pilih pekerjaan yang akan dimintakan izin\.$/)
  assert.match(text(render(req, D, { row: 'gone' })), /^Pilih pekerjaan/)
  const html = render(req, D, { row: 'r0', vol: '1.250,5', lokasi: 'Abutment A1' })
  const plain = text(html)
  const w = WORK.find(x => x.id === 'galstr')
  assert.match(plain, /Jenis pekerjaan Galian struktur \(Seksi 3\.1\)/)
  assert.match(plain, /Volume rencana 1\.250,5 m3/)
  assert.doesNotMatch(plain, /Lapis \/ elevasi/)
  const items = [
    ...html.matchAll(/<tr><td>\d+<\/td><td>([^<]*)<\/td><td><\/td><td><\/td><td><\/td><\/tr>/g),
  ].map(m => m[1])
  assert.deepEqual(
    items,
    [
      ...w.uji,
      ...w.lak.slice(0, 3),
      'Bahan sudah disetujui dan tersedia di lokasi',
      'Tenaga, alat, dan APD siap',
    ].map(esc),
  )
  assert.match(plain, /Keputusan Pengawas: ☐ Disetujui ☐ Disetujui dengan catatan ☐ Ditolak Catatan: \.{110}/)
  assert.match(
    text(render(req, D, { row: 'r0', lapis: 'lapis ke-2' })),
    /Lapis \/ elevasi lapis ke-2 Volume rencana 450 m3/,
  )
})

test('job mix formula: verdicts, asphalt need and the warning rule', () => {
  const wc = { k: '6.3.(4a1)', u: 'AC-WC', n: 'Laston Lapis Aus (AC-WC)', s: 'ton', v: 1000 }
  const hrs = { k: '6.3.(2a)', u: 'HRS-WC', n: 'Lataston Lapis Aus (HRS-WC)', s: 'ton', v: 100 }
  const asphalt = v => ({ k: '6.3.(7a)', u: 'Aspal', n: 'Aspal Keras', s: 'kg', v })
  const cell = (html, label) => text(html).match(new RegExp(label + ' (\\S+) '))?.[1]
  const verdicts = html =>
    [
      ...html
        .slice(html.indexOf('Sifat campuran'), html.indexOf('Persyaratan mengacu'))
        .matchAll(/<td><span class="dv">([^<]*)<\/span><\/td><\/tr>/g),
    ].map(m => m[1])
  const cases = [
    // [rows, fields, MQ cell, verdicts, warning]
    [
      [wc, asphalt(58500)],
      { stab: '1000', flow: '3' },
      '333',
      ['–', '–', '–', '✓ memenuhi', '✓ memenuhi', '✓ memenuhi'],
      null,
    ],
    [
      [hrs, asphalt(7300)],
      { flow: '5', vim: '6,5', vma: '18' },
      '–',
      ['✗ tidak memenuhi', '✓ memenuhi', '–', '–', '✓ memenuhi', '–'],
      null,
    ],
    [[wc, asphalt(50000)], {}, '–', ['–', '–', '–', '–', '–', '–'], '17'],
    [[wc, hrs, asphalt(50000)], {}, '–', null, null],
    [[wc, asphalt(56000)], {}, '–', null, null],
    [[wc, asphalt(62000)], {}, '–', null, '-5,6'],
    [[wc], {}, '–', null, null],
  ]
  for (const [rows, f, mq, want, warn] of cases) {
    const D = snapshot(rows)
    const html = render(jmf, D, { row: 'r0', ...f })
    assert.equal(cell(html, 'Marshall Quotient kg/mm'), mq)
    if (want) assert.deepEqual(verdicts(html), want)
    const m = text(html).match(/Kebutuhan aspal menurut JMF berbeda (\S+)% dari volume aspal di RAB/)
    assert.equal(m?.[1] ?? null, warn, JSON.stringify(rows.map(r => r.k)))
  }
  const hrsRun = text(render(jmf, snapshot([hrs]), { row: 'r0', vim: '6,5', stab: '1.250' }))
  assert.match(hrsRun, /Rongga dalam campuran \(VIM\) % 6,50 4 – 6 ✗ tidak memenuhi/)
  assert.match(hrsRun, /Stabilitas Marshall kg 1\.250 min\. 600 ✓ memenuhi/)
  const hot = render(jmf, snapshot([hrs]), { row: 'r0' })
  assert.match(text(hot), /Jenis campuran HRS-WC\/Base .* Kadar aspal JMF 7,30% Berat isi padat 2,230 t\/m³/)
  assert.match(text(hot), /Pelelehan \(flow\) mm – min\. 2 /)
  assert.match(
    text(hot),
    /Kebutuhan aspal \(ton × kadar JMF\) 7\.300 kg Aspal pada RAB \(seluruh mata pembayaran 6\.3\.\(7\)\) –/,
  )
  const cube = render(jmf, snapshot([{ ...wc, s: 'm3', v: 40 }]), { row: 'r0' })
  assert.match(text(cube), /Volume campuran 40 m3 Kebutuhan aspal \(ton × kadar JMF\) – /)
  assert.match(text(cube), /Jenis campuran AC-WC .* Kadar aspal JMF 5,85% Berat isi padat 2,315 t\/m³/)
  assert.match(
    text(render(jmf, snapshot([wc]))),
    /^Pilih mata pembayaran campuran beraspal \(6\.3\) dari RAB\.$/,
  )
})

test('quality-test plan: counts from volumes, piles, the landscape page and empty states', () => {
  const cases = [
    [{ k: '3.2.(1)', s: 'm3', v: 1000 }, 25],
    [{ k: '3.2.(1)', s: 'm3', v: 80 }, 3],
    [{ k: '3.2.(1)', s: 'm3', v: 1000.4 }, 26],
    [{ k: '5.3.(1)', s: 'm3', v: (0.1 + 0.2) * 500 }, 3],
    [{ k: '7.6.(18a)', s: "m'", v: 320 }, 1],
    [{ k: '7.6.(18a)', s: 'buah', v: 12 }, 12],
    [{ k: '7.6.(8a)', s: "m'", v: 500 }, 1],
    [{ k: '9.2.(1c)', s: 'm2', v: 600 }, 2],
  ]
  for (const [r, want] of cases) {
    const D = snapshot([{ u: 'x', n: 'x', ...r }])
    const html = render(rmk, D)
    assert.ok(html.startsWith('<div class="pg ls">'))
    const cells = [...html.matchAll(/<td class="n"><span class="dv">([^<]*)<\/span><\/td>/g)].map(m => m[1])
    assert.equal(cells.at(-1), String(want), JSON.stringify(r))
  }
  const piles = text(
    render(rmk, snapshot([{ k: '7.6.(18a)', u: 'Tiang bor', n: 'Tiang Bor', s: "m'", v: 320 }])),
  )
  assert.match(
    piles,
    /320,00 m' Benda uji beton & uji integritas tiang \(PIT\/CSL\) setiap tiang 1 setiap tiang; uji beban/,
  )
  const fill = text(render(rmk, snapshot([{ k: '3.2.(1)', u: 'Timbunan', n: 'T', s: 'm3', v: 1000 }])))
  assert.match(
    fill,
    /I\. Divisi 3 1 3\.2\.\(1\) Timbunan 1\.000,00 m3 Kepadatan lapangan \(sand cone\) per lapis 1 per 40 m³ 25 ±1 titik/,
  )
  assert.match(fill, /Disusun oleh PT Uji Ani Quality Control Diperiksa Konsultan Pengawas/)
  assert.match(
    text(render(rmk, snapshot([{ k: '1.2', u: 'Mobilisasi', s: 'ls', v: 1 }]))),
    /^Tidak ada mata pembayaran yang memerlukan pengujian rutin/,
  )
  assert.match(text(render(rmk, snapshot([]))), /^Isi RAB dulu: rencana pengujian/)
})

test('the quality-test plan and the RKS as Word files: Writer gives landscape and portrait A4', async () => {
  const D = await bill('jmb')
  const plan = W.writeTemp(docxFromBody(parseBody(render(rmk, D)), { title: 'RMK' }), 'rmk.docx')
  const rksDoc = W.writeTemp(docxFromBody(parseBody(render(rks, D)), { title: 'SPEK' }), 'rks.docx')
  for (const f of [plan, rksDoc]) {
    assert.match(W.unzipTest(f), /No errors detected/)
    W.xmllintAll(f)
  }
  const p = W.pyDocx(plan)
  assert.deepEqual(
    p.sections.map(s => s.orientation),
    [1],
  )
  const testsTable = p.tables.find(t => t[0][0] === 'No' && t[0][1] === 'Mata pemb.')
  assert.ok(testsTable.some(r => r[1] === '7.6.(18a)' && r[5] === 'setiap tiang'))
  const pages = W.pdfPages(W.toPdf(plan))
  assert.ok(pages.length >= 1 && pages.every(([w, h]) => w === 842 && h === 595))
  const rksPdf = W.toPdf(rksDoc)
  assert.ok(W.pdfPages(rksPdf).every(([w, h]) => w === 595 && h === 842))
  const t = W.pdfText(rksPdf).replace(/\s+/g, ' ')
  for (const s of [
    'SPESIFIKASI TEKNIS (SPESIFIKASI KHUSUS)',
    'BAB 3 PERSYARATAN PELAKSANAAN',
    'Fondasi tiang bor',
    'BAB 4 PENUTUP',
  ])
    assert.ok(t.includes(s), s)
})

test('edited wording survives a new volume: the marked figures are fresh, the words are the user’s', () => {
  const rows = v => [
    { k: '3.2.(1a)', u: 'Timbunan biasa', n: 'Timbunan Biasa', s: 'm3', v },
    { k: '7.1.(7a)', u: 'Beton kepala gorong-gorong', n: 'Beton struktur', s: 'm3', v: 30 },
  ]
  for (const t of [rks, metode, rmk]) {
    const before = render(t, snapshot(rows(1000)))
    const edited = before
      .replace('Rencana ini menetapkan', 'Rencana INI menetapkan')
      .replace('BAB 4', 'BAB EMPAT')
    const after = render(t, snapshot(rows(2000)))
    const merged = mergeAuto(edited, after)
    assert.ok(merged, t.id + ' merges')
    if (t === rmk) {
      assert.match(text(merged), /Rencana INI menetapkan/)
      assert.match(text(merged), /2\.000,00 m3 .* 1 per 40 m³ 50 /)
    }
    if (t === rks) assert.match(text(merged), /BAB EMPAT/)
    if (t === metode) assert.match(text(merged), /Item: Timbunan biasa \(2\.000 m3\)/)
  }
})
