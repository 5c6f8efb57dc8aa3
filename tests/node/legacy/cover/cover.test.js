import { test } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { coverHTML, coverGeom, layoutKeys } from '../../../../ui/legacy/cover/cover.js'
import { CVT, CVL, theme } from '../../../../ui/legacy/cover/themes.js'
import { PPR } from '../../../../ui/legacy/kit/paper.js'

const A4 = PPR.A4
const JPEG = 'data:image/jpeg;base64,AAAA'
const full = {
  set: {
    proyek: 'Jalan <Lingkar> & "Utara"',
    lok: 'Sikka',
    client: 'Dinas PUPR',
    ta: '2026',
    pembuat: 'CV Maju',
    cvt: 'biru',
  },
  img: { foto: JPEG, logo: JPEG },
}
const bare = { set: {}, img: { foto: '', logo: '' } }

// What each layout must draw beyond the shared pieces.
const OWN = {
  jalan: ['cvroad', 'cvhaz', 'BIDANG JALANTARA', 'Spesifikasi Umum Jalan dan Jembatan'],
  jembatan: ['cvpil', 'cvbridge', 'RENCANA<br>ANGGARAN BIAYA', 'TAHUN ANGGARAN 2026', 'DINAS PUPR'],
  klasik: ['cvf1', 'cvf2', '( R A B )', 'DOKUMEN PERENCANAAN', 'cvy'],
  modern: ['cvshade', 'cvbar', 'cvband'],
  minimalis: ['cvline', 'RAB · DOKUMEN PERENCANAAN', 'RENCANA<br>ANGGARAN<br>BIAYA', 'cvacc'],
  formal: ['cvf1', '( RAB )', 'TAHUN ANGGARAN 2026', 'DINAS PUPR', 'cvlok'],
}

test('every layout draws its own markup with the project identity, escaped', () => {
  assert.deepEqual(layoutKeys(), Object.keys(OWN))
  for (const k of layoutKeys()) {
    const h = coverHTML(k, full, A4)
    assert.match(h, new RegExp('class="cvp cv-' + k + '"'), k)
    for (const piece of OWN[k]) assert.ok(h.includes(piece), k + ': ' + piece)
    assert.ok(h.includes('JALAN &lt;LINGKAR&gt; &amp; &quot;UTARA&quot;'), k + ': name upper case, escaped')
    assert.ok(!h.includes('<Lingkar>'), k)
    assert.ok(h.includes('CV Maju') && h.includes('DISUSUN OLEH'), k)
    assert.ok(h.includes('src="' + JPEG + '"'), k + ': photo or logo drawn')
    assert.ok(!h.includes('cvph'), k + ': no placeholder when both pictures are set')
    assert.ok(h.includes('--cv:#1f3a5f;--cva:#c9a227'), k + ': theme colours')
    if (k !== 'jembatan' && k !== 'formal')
      assert.match(h, /<table class="ci"><tr><td>Lokasi<\/td><td>Sikka/, k)
  }
})

test('an empty project shows placeholders and only filled identity rows', () => {
  for (const k of layoutKeys()) {
    const h = coverHTML(k, bare, A4)
    assert.ok(h.includes('Nama proyek') && h.includes('Nama perusahaan / pembuat RAB'), k)
    assert.ok(h.includes('cvph'), k + ': placeholders print invisible')
    assert.ok(!h.includes('class="ci"'), k + ': no identity table when nothing is filled')
    assert.ok(!h.includes('TAHUN ANGGARAN'), k)
  }
  const some = coverHTML('jalan', { set: { ta: '2027' }, img: {} }, A4)
  assert.match(some, /<table class="ci"><tr><td>Tahun anggaran<\/td><td>2027<\/td><\/tr><\/table>/)
})

test('choice of layout and theme, with their fallbacks', () => {
  assert.match(coverHTML(undefined, { set: {}, img: {} }, A4), /cv-jalan/, 'default layout')
  assert.match(coverHTML(undefined, { set: { cvl: 'modern' }, img: {} }, A4), /cv-modern/, 'stored layout')
  assert.match(coverHTML(undefined, { set: { cvl: 'gotik' }, img: {} }, A4), /cv-klasik/, 'unknown → klasik')
  assert.match(coverHTML('formal', { set: { cvl: 'modern' }, img: {} }, A4), /cv-formal/, 'given wins')
  assert.deepEqual(theme('ungu'), CVT.oranye)
  assert.deepEqual(theme('__proto__'), CVT.oranye)
  assert.equal(Object.keys(CVT).length, 7)
  assert.equal(Object.keys(CVL).length, 6)
})

test('only picture data URLs are drawn', () => {
  const h = coverHTML('klasik', { set: {}, img: { foto: 'javascript:alert(1)', logo: 'x" onerror="y' } }, A4)
  assert.ok(!h.includes('javascript:') && !h.includes('onerror'))
})

test('the cover height follows the paper, in cover units', () => {
  assert.deepEqual(coverGeom(A4), { ch: '297.00', cvd: '0.00' })
  assert.deepEqual(coverGeom(PPR.Letter), { ch: '271.25', cvd: '-25.75' })
  assert.deepEqual(coverGeom(PPR.F4), { ch: '322.33', cvd: '25.33' })
  assert.match(coverHTML('jalan', bare, PPR.Letter), /--cvh:271\.25;--cvd:-25\.75;/)
  const css = readFileSync(new URL('../../../../ui/legacy/css/cover.css', import.meta.url), 'utf8')
  assert.ok(!/\d(\.\d+)?vh\b/.test(css), 'no viewport heights: in print they are the screen height')
  assert.match(css, /container-type:\s*inline-size/)
})
