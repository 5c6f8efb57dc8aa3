// The user guide as a static page: it loads nothing from outside, runs no
// script, shows each of its screenshots once, links only to its own chapters,
// and carries the product logo unchanged.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { readFileSync, existsSync, statSync } from 'node:fs'
import { join, dirname } from 'node:path'
import { fileURLToPath } from 'node:url'

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..')
const DIR = join(ROOT, 'ui', 'panduan')
const HTML = readFileSync(join(DIR, 'panduan.html'), 'utf8')

const SHOTS = [
  'area-kerja.png',
  'bim-rincian.png',
  'bim.png',
  'cco.png',
  'harga-lokasi.png',
  'jmf.png',
  'kirim.png',
  'kon-ringkasan.png',
  'kon-upah.png',
  'lap1.png',
  'mulai.png',
  'perubahan.png',
  'pusat-dokumen.png',
  'rmk.png',
  'sta.png',
  'ukur-jbl.png',
  'v21-hrg.png',
  'v21-kal.png',
  'v21-nil.png',
  'validasi.png',
  'video.png',
]

const attrs = (tag, name) =>
  [...HTML.matchAll(new RegExp(`<${tag}\\b[^>]*\\s${name}="([^"]*)"`, 'g'))].map(m => m[1])

test('the page is the Indonesian guide with its title and no script of any kind', () => {
  assert.match(HTML, /^<!doctype html>\s*<html lang="id">/i)
  assert.match(HTML, /<title>Panduan Taksora Jalantara Rarevuz<\/title>/)
  assert.doesNotMatch(HTML, /<script/i)
  assert.doesNotMatch(HTML, /\son[a-z]+\s*=/i, 'no event-handler attributes')
  assert.doesNotMatch(HTML, /javascript:/i)
  assert.doesNotMatch(HTML, /<(iframe|object|embed|form|link|base)\b/i)
})

test('nothing is loaded from outside the guide folder', () => {
  const refs = [...attrs('img', 'src'), ...attrs('a', 'href'), ...attrs('[a-z]+', 'src')]
  for (const ref of refs) assert.doesNotMatch(ref, /^[a-z][a-z0-9+.-]*:|^\/\/|^\//i, ref)
  // No addresses in the style sheet either (fonts, backgrounds, imports).
  assert.doesNotMatch(HTML, /url\(|@import/i)
  // Any attribute holding an address (the text may quote one, as the install chapter does).
  assert.doesNotMatch(HTML, /=\s*["']?(?:[a-z][a-z0-9+.-]*:)?\/\//i)
})

test('every picture exists and each screenshot is shown exactly once', () => {
  const imgs = attrs('img', 'src')
  for (const src of imgs) assert.ok(existsSync(join(DIR, src)), `${src} tidak ada`)
  const shots = imgs.filter(s => s.endsWith('.png'))
  assert.deepEqual([...shots].sort(), [...SHOTS].sort())
  assert.equal(new Set(shots).size, shots.length, 'a screenshot shown twice')
  for (const src of SHOTS) assert.ok(statSync(join(DIR, src)).size <= 160 * 1024, `${src} terlalu besar`)
  // The document register's picture ships with the guide but is not shown.
  assert.ok(existsSync(join(DIR, 'register.png')))
  assert.ok(!imgs.includes('register.png'))
  // Every screenshot has its caption and alternative text.
  const figures = [...HTML.matchAll(/<figure>([\s\S]*?)<\/figure>/g)].map(m => m[1])
  for (const f of figures) {
    assert.match(f, /<img class="shot[^"]*" src="[^"]+" alt="[^"]+">/)
    assert.match(f, /<p class="cap">[^<]/)
  }
  assert.equal(figures.length, SHOTS.length)
})

test('the cover logo is the product logo, byte for byte', () => {
  assert.ok(readFileSync(join(DIR, 'logo.svg')).equals(readFileSync(join(ROOT, 'ui', 'logo.svg'))))
  assert.deepEqual(
    attrs('img', 'src').filter(s => s === 'logo.svg'),
    ['logo.svg'],
  )
})

test('the outline: cover, what is new, thirteen chapters in order, every link lands on a chapter', () => {
  const sections = [
    ...HTML.matchAll(/<section\b([^>]*)>\s*(?:<div class="cover">[\s\S]*?<h1>([^<]*)|<h1>([^<]*))/g),
  ].map(m => ({ attrs: m[1], title: (m[2] || m[3]).replace(/&amp;/g, '&') }))
  assert.deepEqual(
    sections.map(s => s.title),
    [
      'Taksora Jalantara — Rarevuz',
      'Yang baru di versi 2.1',
      'Yang baru di versi 2.0',
      '1. Memasang aplikasi',
      '2. Memulai proyek dan mengenal tampilan',
      '3. File proyek, simpan otomatis, urungkan, dan riwayat versi',
      '4. Harga dasar per lokasi, upah per jam, dan sewa alat',
      '5. Fitur khusus Jalantara di modul RAB',
      '6. Dari model IFC jalan & jembatan ke RAB (BIM)',
      '7. Mengirim ke RAB, back-up kuantitas, dan model revisi',
      '8. Pusat Dokumen',
      '9. Kontrak & perubahan',
      '10. Laporan, cetak, dan ekspor',
      '11. Video tutorial',
      '12. Rincian fitur per tab',
      '13. Pertanyaan umum',
    ],
  )
  // Every section starts a printed page: none is marked as the first.
  assert.ok(sections.every(s => !/class="[^"]*\bfirst\b/.test(s.attrs)))
  const ids = new Set(attrs('section', 'id'))
  for (const href of attrs('a', 'href')) assert.ok(href.startsWith('#') && ids.has(href.slice(1)), href)
  assert.match(
    HTML,
    /Versi <span[^>]*>2\.1\.0<\/span> · November 2026 · Database AHSP <span[^>]*>JT-2026\.2<\/span> \(Lampiran V SE DJBK No\. 47\/SE\/DK\/2026, <span[^>]*>1\.136<\/span> mata pembayaran Divisi 1–10\)/,
  )
})

test('the page style: A4 with its margins, the type, and nothing split over pages', () => {
  const css = HTML.match(/<style>([\s\S]*?)<\/style>/)[1]
  assert.match(css, /@page \{ size: A4; margin: 16mm 16mm 18mm; \}/)
  assert.match(
    css,
    /font-family: "Segoe UI", "Noto Sans", "Ubuntu", system-ui, sans-serif; font-size: 10\.5pt; line-height: 1\.55; color: #1c2633/,
  )
  assert.match(css, /section \{ break-before: page;/)
  const rule = sel => css.split('\n').find(l => l.trim().startsWith(sel + ' {')) || ''
  for (const sel of ['.box', 'table', 'figure', 'tr', 'pre'])
    assert.match(rule(sel), /break-inside: avoid/, sel)
  for (const h of ['h2', 'h3']) assert.match(rule(h), /break-after: avoid/, h)
})
