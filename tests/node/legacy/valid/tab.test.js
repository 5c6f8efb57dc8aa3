import { test } from 'node:test'
import assert from 'node:assert/strict'
import { replaceState } from '../../../../ui/legacy/core/state.js'
import { valHtml, passes } from '../../../../ui/legacy/tabs/val.js'
import '../../../../ui/legacy/assemble.js'

const find = (lv, sv, cat = 'Volume', go = 'vol') => ({ lv, sv, cat, m: 'pesan ' + lv + sv, go })
const row = { r: { id: 'r1' }, j: 1000.4 }
const result = (I, extra = {}) => ({
  I,
  c: { rows: [row], total: 1110.44, gs: [], need: {} },
  P: null,
  k: I.filter(f => f.sv === 'k').length,
  p: I.filter(f => f.sv !== 'k').length,
  full: true,
  ig: [],
  rep: [],
  t: 0,
  ...extra,
})
const text = html => html.replace(/<[^>]+>/g, ' ').replace(/\s+/g, ' ')
const summaryOf = html => text(/<section class="card vsum[^]*?<\/section>/.exec(html)[0]).trim()

replaceState({ set: {}, rab: [] })

test('the summary says what blocks, what only warns, and gives the verification code', () => {
  const cases = [
    [[find(1, 'k'), find(2, 'p')], /^⛔ 1 kesalahan kritis Dokumen final dikunci sampai semua/],
    [
      [find(1, 'p'), find(3, 'p')],
      /^✓ Tidak ada kesalahan kritis · ⚠ 2 peringatan Dokumen final bisa diterbitkan\./,
    ],
    [[], /^✓ Semua pemeriksaan lolos Dokumen final siap diterbitkan\./],
  ]
  for (const [I, want] of cases) {
    const s = summaryOf(valHtml(result(I), 'all'))
    assert.match(s, want)
    assert.match(s, /Kode verifikasi perhitungan: 1KIT-2AM · diperiksa /)
  }
  const empty = result([find(1, 'k', 'Item pekerjaan', 'rab')], { c: { rows: [], total: 0 } })
  assert.doesNotMatch(valHtml(empty, 'all'), /Kode verifikasi|Cek integritas/)
})

test('level cards and filters count by level and severity', () => {
  const I = [find(1, 'k'), find(1, 'p'), find(2, 'p'), find(3, 'k', 'Laporan', 'lap')]
  const html = valHtml(result(I), '2')
  const cards = [
    ...html.matchAll(/class="card vlc (\w+)" data-lv="(\d)"[^]*?<div>([^<]+)<\/div><\/div>/g),
  ].map(m => [m[2], m[1], m[3]])
  assert.deepEqual(cards, [
    ['1', 'bad', '1 kritis · 1 peringatan'],
    ['2', 'warn', '0 kritis · 1 peringatan'],
    ['3', 'bad', '1 kritis · 0 peringatan'],
  ])
  assert.match(html, /data-vfl="all" aria-pressed="false">Semua \(4\)/)
  assert.match(html, /data-vfl="k" aria-pressed="false">Kritis \(2\)/)
  assert.match(html, /data-vfl="p" aria-pressed="false">Peringatan \(2\)/)
  assert.match(html, /class="b g sm on" data-vfl="2"/)
  // Under level 2 only its one finding, with its own index for the jump.
  assert.deepEqual(
    [...html.matchAll(/data-vj="(\d+)"/g)].map(m => m[1]),
    ['2'],
  )
  assert.deepEqual(
    I.map(f => ['k', 'p', '1', '3'].map(fil => passes(f, fil))),
    [
      [true, false, true, false],
      [false, true, true, false],
      [false, true, false, false],
      [true, false, false, true],
    ],
  )
  assert.match(valHtml(result([find(1, 'p')]), 'k'), /Tidak ada temuan untuk filter ini\./)
  assert.match(valHtml(result([]), 'all'), /Tidak ada temuan\./)
})

test('a category lists its first 60 findings, each with its target tab', () => {
  const I = Array.from({ length: 65 }, () => find(1, 'p', 'Satuan', 'hsd'))
  const html = valHtml(result(I), 'all')
  assert.match(html, /<b>Satuan<\/b> <span class="comp">65 temuan<\/span>/)
  assert.equal(html.match(/Buka Harga dasar/g).length, 60)
  assert.match(html, /… dan 5 lainnya/)
})

test('integrity and read-back rows: differences, absent values and counts', () => {
  replaceState({ set: { rhs: 100 }, rab: [] })
  const V = result([], {
    ig: [
      ['Jumlah + PPN = total', 1110.3, 1110],
      ['Jumlah semua item', 1000, 998],
    ],
    rep: [
      { t: 'Rekapitulasi – total', x: null, v: 1110, ok: false, n: 0 },
      { t: 'RAB – jumlah harga tiap item (3)', x: 2, v: 3, ok: false, n: 1 },
      { t: 'RAB – jumlah', x: 1000, v: 1000, ok: true, n: 0 },
    ],
  })
  const rows = [...valHtml(V, 'all').matchAll(/<tr(?: data-rep="\d")?><td>([^]*?)<\/tr>/g)]
    .map(m => text('<td>' + m[1]).trim())
    .filter(r => !/Pemeriksaan keterkaitan/.test(r))
  assert.deepEqual(rows.slice(0, 5), [
    'Jumlah + PPN = total Rp 1.110 Rp 1.110 Rp 0 ✓',
    'Jumlah semua item Rp 1.000 Rp 998 Rp 2 ✗',
    'Isi laporan: Rekapitulasi – total (tidak ada) Rp 1.110 – ✗',
    'Isi laporan: RAB – jumlah harga tiap item (3) 2 3 -1 ✗',
    'Isi laporan: RAB – jumlah Rp 1.000 Rp 1.000 Rp 0 ✓',
  ])
  assert.match(valHtml(V, 'all'), /harga satuan pekerjaan dibulatkan ke Rp 100 sesuai pengaturan\./)
  replaceState({ set: {}, rab: [] })
})
