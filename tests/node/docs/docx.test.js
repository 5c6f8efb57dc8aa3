// The Word writer: the stored ZIP, the WordprocessingML it writes from document pages, and
// what outside readers (Info-ZIP, xmllint, python-docx, LibreOffice Writer) make of it.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { zip } from '../../../ui/docs/zip.js'
import { crc32 } from '../../../ui/shared/crc32.js'
import { docxFromBody } from '../../../ui/docs/docx-package.js'
import { headerSize } from '../../../ui/docs/docx-pictures.js'
import { parseBody } from '../lib/mini-html.js'
import { FULL, NASTY, NASTY_CHARS, kop, ttd, png, pngUrl } from '../fixtures/doc-pages.js'
import * as W from '../lib/word-check.js'

const docx = (html, o) => docxFromBody(parseBody(html), { title: 'Uji', ...o })
const part = (file, name) => execFileSync('unzip', ['-p', file, name], { encoding: 'utf8' })
const documentXml = html => part(W.writeTemp(docx(html)), 'word/document.xml')
const count = (s, re) => (s.match(re) || []).length

test('CRC-32 and the stored archive: every CRC, UTF-8 names, stored entries, the given order', () => {
  assert.equal(crc32(new TextEncoder().encode('abc')), 0x352441c2)
  assert.equal(crc32(new Uint8Array(0)), 0)
  const big = new Uint8Array(300000).map((_, i) => (i * 7919) & 0xff)
  const bytes = zip([
    { name: 'a.txt', data: 'abc' },
    { name: 'folder/data.bin', data: big },
    { name: 'berkas-ü-😀.txt', data: 'ü' },
    { name: 'kosong', data: '' },
  ])
  const file = W.writeTemp(bytes, 'arsip.zip')
  assert.match(W.unzipTest(file), /No errors detected/)
  assert.deepEqual(W.entryNames(file), ['a.txt', 'folder/data.bin', 'berkas-ü-😀.txt', 'kosong'])
  const v = W.zipinfoV(file)
  assert.equal(count(v, /compression method:\s+none \(stored\)/g), 4)
  assert.doesNotMatch(v, /zip64/i)
  assert.equal(execFileSync('unzip', ['-p', file, 'folder/data.bin']).equals(Buffer.from(big)), true)
  // General-purpose flag bit 11 (names in UTF-8) in every local and central header.
  const b = Buffer.from(bytes)
  for (const sig of [0x04034b50, 0x02014b50]) {
    let n = 0
    for (
      let p = b.indexOf(Buffer.from([0x50, 0x4b]));
      p >= 0;
      p = b.indexOf(Buffer.from([0x50, 0x4b]), p + 1)
    )
      if (b.readUInt32LE(p) === sig) {
        n++
        assert.equal(b.readUInt16LE(p + (sig === 0x04034b50 ? 6 : 8)) & 0x0800, 0x0800)
      }
    assert.equal(n, 4)
  }
})

test('text runs escape what XML needs and keep the apostrophe as typed', () => {
  const doc = documentXml(`<p>Jl. "Merdeka" &amp; <b>Anak's</b> &lt;1&gt;</p>`)
  assert.match(doc, /Jl\. &quot;Merdeka&quot; &amp; <\/w:t>/)
  assert.match(doc, /<w:t xml:space="preserve">Anak's<\/w:t>/)
  assert.match(doc, /&lt;1&gt;/)
})

test('the package holds its parts in order, core properties and one media entry per kept picture', () => {
  const file = W.writeTemp(
    docx(FULL, {
      title: 'Spesifikasi <teknis> & "khusus"',
      now: new Date(Date.UTC(2026, 11, 15, 8, 9, 10, 500)),
    }),
  )
  assert.deepEqual(W.entryNames(file), [
    '[Content_Types].xml',
    '_rels/.rels',
    'docProps/core.xml',
    'word/document.xml',
    'word/styles.xml',
    'word/_rels/document.xml.rels',
    'word/media/image1.png',
    'word/media/image2.png',
    'word/media/image3.jpeg',
    'word/media/image4.png',
  ])
  const core = part(file, 'docProps/core.xml')
  assert.match(core, /<dc:title>Spesifikasi &lt;teknis&gt; &amp; &quot;khusus&quot;<\/dc:title>/)
  assert.match(core, /<dcterms:created xsi:type="dcterms:W3CDTF">2026-12-15T08:09:10Z</)
  const rels = part(file, 'word/_rels/document.xml.rels')
  assert.match(rels, /Id="rIdSt"[^>]*Target="styles.xml"/)
  assert.match(rels, /Id="rIdImg3"[^>]*Target="media\/image3.jpeg"/)
  const doc = part(file, 'word/document.xml')
  // Logo 120 px in the letterhead at most 64 px; the 800 px picture at most 600 px; the
  // photos in the grid's cells at most 300 px (the 40 px JPEG stays as it is).
  const extents = [...doc.matchAll(/<wp:extent cx="(\d+)" cy="(\d+)"\/>/g)].map(m => [+m[1], +m[2]])
  assert.deepEqual(extents, [
    [64 * 9525, 64 * 9525],
    [600 * 9525, 300 * 9525],
    [40 * 9525, 30 * 9525],
    [300 * 9525, 225 * 9525],
  ])
  assert.equal(count(doc, /https:\/\/example|image\/gif/g), 0)
})

test('sections: one portrait page has no inner break; a landscape appendix gets its own section', () => {
  const one = documentXml('<div class="pg"><p>Satu</p></div>')
  assert.equal(count(one, /<w:sectPr>/g), 1)
  assert.match(
    one,
    /<w:pgSz w:w="11906" w:h="16838"\/><w:pgMar w:top="1020" w:right="1020" w:bottom="1020" w:left="1224" w:header="567" w:footer="567" w:gutter="0"\/><\/w:sectPr><\/w:body>/,
  )
  const two = documentXml('<div class="pg"><p>Sampul</p></div><div class="pg ls"><p>Lampiran</p></div>')
  assert.equal(count(two, /<w:sectPr>/g), 2)
  assert.match(two, /<w:pPr><w:sectPr><w:pgSz w:w="11906" w:h="16838"\/>/)
  assert.match(
    two,
    /<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"\/><w:pgMar[^>]*\/><\/w:sectPr><\/w:body>/,
  )
  // Tables take the writable width of their page.
  const tables = documentXml(
    '<div class="pg"><table class="t"><tr><td>a</td></tr></table></div><div class="pg ls"><table class="t"><tr><td>b</td></tr></table></div>',
  )
  assert.deepEqual(
    [...tables.matchAll(/<w:tblW w:w="(\d+)" w:type="dxa"\/>/g)].map(m => +m[1]),
    [9662, 14594],
  )
  assert.match(documentXml(''), /<w:body><w:sectPr><w:pgSz w:w="11906" w:h="16838"\/>/)
})

test('tables: weights from full rows only, repeated heads, shading, empty tables left out', () => {
  const doc = documentXml(
    '<div class="pg"><table class="t"><thead><tr><th>No</th><th>Uraian pekerjaan</th></tr></thead><tbody>' +
      '<tr class="gh"><td colspan="2">' +
      'Kelompok dengan judul yang sangat panjang sekali '.repeat(3) +
      '</td></tr>' +
      '<tr><td>1</td><td>Galian</td></tr></tbody></table><table class="t"><tbody></tbody></table></div>',
  )
  // Weights 3 and max(3, 16 × 0.5 = 8, "pekerjaan" 9) = 9 of 9662; the wide group row counts for nothing.
  assert.match(doc, /<w:gridCol w:w="2416"\/><w:gridCol w:w="7247"\/>/)
  assert.equal(count(doc, /<w:tbl>/g), 1)
  assert.equal(count(doc, /<w:tblHeader\/>/g), 1)
  assert.match(
    doc,
    /<w:tcW w:w="9663" w:type="dxa"\/><w:gridSpan w:val="2"\/><w:shd w:val="clear" w:color="auto" w:fill="F3F5F8"\/>/,
  )
  assert.match(doc, /w:fill="E8ECF1"/)
  assert.match(doc, /<w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="777777"\/>/)
  assert.equal(count(doc, /<w:tr>/g), 3)
})

test('a signature table gives role, organisation, a 600-twip gap, the bold name and the position, centred', () => {
  const doc = documentXml('<div class="pg">' + ttd + '</div>')
  const firstCell = doc.slice(doc.indexOf('<w:tc>'), doc.indexOf('</w:tc>'))
  const paras = [...firstCell.matchAll(/<w:p>(.*?)<\/w:p>/g)].map(m => m[1])
  const text = p => [...p.matchAll(/<w:t[^>]*>([^<]*)<\/w:t>/g)].map(m => m[1]).join('')
  assert.deepEqual(paras.map(text), [
    'Diajukan oleh',
    'PT Karya Jalan Nusantara',
    '',
    'Budi Santoso',
    'Pelaksana',
  ])
  assert.match(paras[2], /<w:spacing w:before="0" w:after="600"\/>/)
  assert.match(paras[3], /<w:rPr><w:b\/><w:u w:val="single"\/><\/w:rPr>/)
  for (const p of [0, 1, 3, 4]) assert.match(paras[p], /<w:jc w:val="center"\/>/)
})

test('runs: blanks kept at the edges, run properties in the schema order, headings and lists', () => {
  const doc = documentXml(
    '<div class="pg"><h1>Judul</h1><p>  <b><i>ab</i></b> <u><b>c</b></u> <i class="tg">t</i>  </p><ol><li>a<ol><li>b</li></ol></li></ol></div>',
  )
  assert.match(doc, /<w:t xml:space="preserve"> <\/w:t>/)
  assert.match(doc, /<w:rPr><w:b\/><w:i\/><\/w:rPr><w:t xml:space="preserve">ab</)
  assert.match(doc, /<w:rPr><w:b\/><w:u w:val="single"\/><\/w:rPr><w:t xml:space="preserve">c</)
  assert.match(
    doc,
    /<w:rPr><w:i\/><w:color w:val="555555"\/><w:sz w:val="14"\/><w:szCs w:val="14"\/><\/w:rPr>/,
  )
  assert.match(
    doc,
    /<w:pPr><w:keepNext\/><w:spacing w:before="120" w:after="40"\/><w:jc w:val="center"\/><\/w:pPr><w:r><w:rPr><w:b\/><w:sz w:val="26"\/><w:szCs w:val="26"\/><w:u w:val="single"\/>/,
  )
  assert.match(
    doc,
    /<w:ind w:left="400" w:hanging="360"\/>.*<w:t xml:space="preserve">1\.<\/w:t><\/w:r><w:r><w:tab\/>/,
  )
  assert.match(doc, /<w:ind w:left="760" w:hanging="360"\/>/)
  assert.doesNotMatch(doc, /<w:t[^>]*><\/w:t>/)
})

test('picture sizes come from the PNG or JPEG header', () => {
  assert.deepEqual(headerSize(png(321, 123)), { w: 321, h: 123 })
  const jpeg = Buffer.from(
    execFileSync('convert', ['-size', '77x55', 'xc:#123456', 'jpeg:-'], { maxBuffer: 1 << 20 }),
  )
  assert.deepEqual(headerSize(jpeg), { w: 77, h: 55 })
  assert.equal(headerSize(new Uint8Array([1, 2, 3])), null)
})

test('outside readers: unzip, xmllint, python-docx and Writer read the full document as written', () => {
  const file = W.writeTemp(docx(FULL, { title: 'Spesifikasi teknis' }))
  assert.match(W.unzipTest(file), /No errors detected/)
  assert.deepEqual(W.xmllintAll(file), [
    '[Content_Types].xml',
    '_rels/.rels',
    'docProps/core.xml',
    'word/_rels/document.xml.rels',
    'word/document.xml',
    'word/styles.xml',
  ])
  const d = W.pyDocx(file)
  assert.equal(d.title, 'Spesifikasi teknis')
  assert.equal(d.author, 'Taksora Rarevuz')
  assert.ok(d.created)
  assert.deepEqual(
    d.sections.map(s => [s.orientation, s.w, s.h]),
    [
      [0, 11906 * 635, 16838 * 635],
      [1, 16838 * 635, 11906 * 635],
    ],
  )
  assert.ok(d.paragraphs.includes('BAB 1 \u00a0KETENTUAN UMUM'))
  assert.ok(d.paragraphs.includes('1.\tDivisi 1 – Umum'))
  assert.equal(d.pictures, 4)
  const bill = d.tables.find(t => t[0][0] === 'No' && t[0][1] === 'Uraian' && t.length === 4)
  assert.deepEqual(bill[2], ['1', 'Galian biasa untuk saluran dan badan jalan sepanjang ruas', '1.250,50 m³'])
  assert.deepEqual(bill[3], ['Jumlah', 'Jumlah', '1.250,50'])
  const pdf = W.toPdf(file)
  const pages = W.pdfPages(pdf)
  assert.deepEqual(pages[0], [595, 842])
  assert.deepEqual(pages.at(-1), [842, 595])
  const text = W.pdfText(pdf).replace(/\s+/g, ' ')
  for (const s of [
    'Spesifikasi Teknis',
    'Galian biasa untuk saluran',
    'Budi Santoso',
    'LAMPIRAN',
    'Lampiran mendatar',
    'Foto 100%',
  ])
    assert.ok(text.includes(s), s)
})

test('forbidden characters, markup and emoji in texts, attributes and the title still give a sound file', () => {
  const file = W.writeTemp(docx(NASTY, { title: 'Judul ' + NASTY_CHARS + ' <&> 🚧' }))
  assert.match(W.unzipTest(file), /No errors detected/)
  W.xmllintAll(file)
  const d = W.pyDocx(file)
  assert.equal(d.title, 'Judul  <&> 🚧')
  assert.equal(d.paragraphs[0], 'Judul <b> & "kutip" 🚧')
  assert.equal(d.paragraphs[1], ' AwalAkhir 😀 </w:t> ]]> ')
  assert.deepEqual(d.tables[0], [['Sel 🏗️']])
  const text = W.pdfText(W.toPdf(file))
  assert.match(text, /AwalAkhir/)
  assert.match(text, /<\/w:t> \]\]>/)
})

test('a document of many pages and pictures stays one valid package', () => {
  const page = i =>
    `<div class="pg${i % 3 === 2 ? ' ls' : ''}"><h2>Halaman ${i + 1}</h2><img src="${pngUrl(50 + i, 20)}"></div>`
  const file = W.writeTemp(docx(Array.from({ length: 12 }, (_, i) => page(i)).join('')))
  const names = W.entryNames(file)
  assert.equal(names.filter(n => n.startsWith('word/media/')).length, 12)
  assert.equal(names.at(-1), 'word/media/image12.png')
  const d = W.pyDocx(file)
  assert.deepEqual(
    d.sections.map(s => s.orientation),
    Array.from({ length: 12 }, (_, i) => (i % 3 === 2 ? 1 : 0)),
  )
})

test('the letterhead: name apart from its address, project right-aligned, number line centred', () => {
  const doc = documentXml('<div class="pg">' + kop() + '</div>')
  const text = p => [...p.matchAll(/<w:t[^>]*>([^<]*)<\/w:t>/g)].map(m => m[1]).join('')
  const paras = [...doc.matchAll(/<w:p>(.*?)<\/w:p>/g)].map(m => m[1])
  const name = paras.find(p => text(p) === 'PT Karya Jalan Nusantara')
  assert.match(name, /<w:b\/><w:sz w:val="26"\/>/)
  assert.ok(
    paras.some(p => text(p) === 'Jl. Merdeka No. 10, Surabaya · 031-555-0101' && /w:val="17"/.test(p)),
  )
  const project = paras.find(p => text(p) === 'Pembangunan Jalan BaruKab. Sidoarjo')
  assert.match(project, /<w:jc w:val="right"\/>.*<w:color w:val="444444"\/>.*<w:br\/>/)
  assert.match(doc, /<w:bottom w:val="double" w:sz="6" w:space="0" w:color="222222"\/>/)
  const no = paras.find(p => text(p).startsWith('Nomor: SPEK/001/XII/2026'))
  assert.match(no, /<w:jc w:val="center"\/>/)
  assert.equal(text(no), 'Nomor: SPEK/001/XII/2026 \u00a0·\u00a0 Tanggal: 15 Desember 2026')
})
