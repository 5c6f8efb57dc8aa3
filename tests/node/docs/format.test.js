// The document helpers: amounts in words, Roman numerals, dates, money and
// numbers, and the marks that let edited wording merge with fresh figures.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { helpers, readDate, roman, terbilang } from '../../../ui/docs/format.js'

const H = helpers()
const inner = html => /^<span class="dv">(.*)<\/span>$/s.exec(html)?.[1]

describe('amounts in words', () => {
  test('whole part of the absolute value, capitalised, with and without rupiah', () => {
    const cases = [
      [0, 'Nol rupiah'],
      [undefined, 'Nol rupiah'],
      [1, 'Satu rupiah'],
      [11, 'Sebelas rupiah'],
      [12, 'Dua belas rupiah'],
      [19, 'Sembilan belas rupiah'],
      [20, 'Dua puluh rupiah'],
      [100, 'Seratus rupiah'],
      [111, 'Seratus sebelas rupiah'],
      [999, 'Sembilan ratus sembilan puluh sembilan rupiah'],
      [1000, 'Seribu rupiah'],
      [1999, 'Seribu sembilan ratus sembilan puluh sembilan rupiah'],
      [2026, 'Dua ribu dua puluh enam rupiah'],
      [1250000, 'Satu juta dua ratus lima puluh ribu rupiah'],
      [1e6, 'Satu juta rupiah'],
      [
        254938140,
        'Dua ratus lima puluh empat juta sembilan ratus tiga puluh delapan ribu seratus empat puluh rupiah',
      ],
      [1e9, 'Satu miliar rupiah'],
      [1e12, 'Satu triliun rupiah'],
      [1e12 + 5, 'Satu triliun lima rupiah'],
      [2.5e15, 'Dua ribu lima ratus triliun rupiah'],
      [-45.9, 'Empat puluh lima rupiah'],
    ]
    for (const [n, words] of cases) assert.equal(terbilang(n), words, String(n))
    assert.equal(terbilang(1250000, true), 'Satu juta dua ratus lima puluh ribu')
    assert.equal(inner(H.terbilang(0)), 'Nol rupiah')
  })
})

describe('Roman numerals', () => {
  test('whole part; nothing for zero or less', () => {
    const cases = [
      [1, 'I'],
      [4, 'IV'],
      [9, 'IX'],
      [12, 'XII'],
      [14.9, 'XIV'],
      [40, 'XL'],
      [90, 'XC'],
      [400, 'CD'],
      [1994, 'MCMXCIV'],
      [2026, 'MMXXVI'],
      [0, ''],
      [-3, ''],
      ['x', ''],
    ]
    for (const [n, r] of cases) assert.equal(roman(n), r, String(n))
  })
})

describe('dates', () => {
  test('only "YYYY-MM-DD" that names a real day; local calendar date', () => {
    assert.equal(inner(H.tgl('2026-04-05')), '5 April 2026')
    assert.equal(inner(H.tgl('2026-12-31T23:00')), '31 Desember 2026')
    assert.equal(inner(H.hari('2026-04-05')), 'Minggu')
    assert.equal(inner(H.hari('2026-03-30')), 'Senin')
    assert.equal(
      inner(H.tglKata('2026-04-05')),
      'lima bulan April tahun dua ribu dua puluh enam (05-04-2026)',
    )
    // Days across the spring and autumn clock changes keep their own date.
    assert.equal(inner(H.tgl('2026-03-29')), '29 Maret 2026')
    assert.equal(inner(H.tgl('2026-10-25')), '25 Oktober 2026')
    for (const bad of ['', null, '05/04/2026', '2026-4-5', '2026-02-30', '2026-13-01', 'x'])
      assert.equal(readDate(bad), null, String(bad))
    assert.equal(inner(H.tgl('05/04/2026')), '.'.repeat(26))
    assert.equal(inner(H.hari('')), '.'.repeat(14))
    assert.equal(inner(H.tglKata(null)), '.'.repeat(30))
  })
})

describe('money, numbers and values', () => {
  test('rounding, Indonesian grouping, the en dash of negatives, non-numbers as 0', () => {
    const cases = [
      [H.rp(1250000), 'Rp 1.250.000'],
      [H.rp(1234.5), 'Rp 1.235'],
      [H.rp(-1234.4), '– Rp 1.234'],
      [H.rp(-0.4), 'Rp 0'],
      // Half a rupiah owed rounds to nothing, never to a rupiah gained.
      [H.rp(-0.5), 'Rp 0'],
      [H.rp0(-0.5), '0'],
      [H.rp('abc'), 'Rp 0'],
      [H.rp(undefined), 'Rp 0'],
      [H.rp0(-5000), '–5.000'],
      [H.rp0(5000), '5.000'],
      [H.num(1234.5678), '1.234,568'],
      [H.num(2.5, 0), '3'],
      [H.num(1.2, 3), '1,2'],
      [H.num('x'), '0'],
      [H.num(-0.0001), '0'],
    ]
    for (const [got, want] of cases) assert.equal(inner(got), want)
    assert.equal(inner(H.v('')), '.'.repeat(36))
    assert.equal(inner(H.v('  ')), '.'.repeat(36))
    assert.equal(inner(H.v('<b>&')), '&lt;b&gt;&amp;')
    assert.equal(String(H.br('a<\nb')), 'a&lt;<br>b')
  })

  test('blocks carry their marks', () => {
    H.F = { kopAlamat: 'Jl. Merdeka 10', kopKontak: '' }
    const kop = String(
      H.kop(
        { set: { pembuat: 'PT <A>', proyek: 'Jalan', loc: 'Bogor' }, logo: '' },
        'Judul',
        'X/001',
        '2026-04-05',
      ),
    )
    assert.match(kop, /^<div class="kop da">/)
    assert.match(kop, /<div class="co">PT &lt;A&gt;<div class="ad">Jl\. Merdeka 10<\/div><\/div>/)
    assert.match(kop, /<h1 class="da">Judul<\/h1>/)
    assert.match(kop, /<div class="no da">Nomor: X\/001 &nbsp;·&nbsp; Tanggal: 5 April 2026<\/div>/)
    assert.match(String(H.kop({ set: {} }, 'J', '', '')), /<div class="no da">Nomor: \.{36}<\/div>/)
    const t = String(
      H.table(['No', 'Uraian', 'A', 'B'], [['1', 'x', '2', '3']], {
        n: [2, 3],
        tot: ['Jumlah', '2', '3'],
      }),
    )
    assert.match(t, /^<table class="t da">/)
    assert.match(
      t,
      /<tr class="tot"><td colspan="2" class="n">Jumlah<\/td><td class="n">2<\/td><td class="n">3<\/td><\/tr>/,
    )
    const ttd = String(H.ttd([{ r: 'PIHAK KEDUA', s: 'PT', n: '', j: 'Direktur' }]))
    assert.match(ttd, /^<table class="ttd da">/)
    assert.match(ttd, new RegExp(`\\(${'\\.'.repeat(46)}\\)`))
    assert.equal(
      String(H.empty('Isi RAB dulu.')),
      '<div class="pg"><div class="emp">Isi RAB dulu.</div></div>',
    )
    assert.equal(String(H.curve({ plan: null }, 4, 1)), '<p class="da">Jadwal belum tersedia.</p>')
  })

  test('the S-curve draws planned weights and the monitored progress, capped at 100 %', () => {
    const D = {
      sub: 100,
      monL: 2,
      plan: { W: 3, wk: [50, 40, 30] },
      gs: [{ n: 'A', no: 1 }],
      rows: [{ k: 'X', g: 'A', j: 100, w0: 1, w1: 3, mon: [10, 30] }],
    }
    const svg = String(H.curve(D, 3, 2))
    assert.match(svg, /^<div class="da crv"><svg viewBox="0 0 380 190"/)
    const lines = [...svg.matchAll(/<polyline fill="none" points="([^"]+)"/g)].map(m => m[1].split(' '))
    assert.equal(lines.length, 2)
    // Planned: origin plus three weeks, the third past 100 % drawn at the top (y = 8).
    assert.equal(lines[0].length, 4)
    assert.equal(lines[0][3].split(',')[1], '8')
    // Realised: origin, week 1 at 10 %, week 2 at 30 % (plot height 160).
    assert.deepEqual(
      lines[1].map(p => p.split(',')[1]),
      ['168', String(8 + 160 * 0.9), String(8 + 160 * 0.7)],
    )
    assert.match(svg, /minggu \(1–3\)/)
  })
})
