import { test, beforeEach, mock } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, buildHM, hooks, touched } from '../../../../ui/legacy/core/state.js'
import { calc } from '../../../../ui/legacy/core/calc.js'
import { parseCSV } from '../../../../ui/legacy/core/csv.js'
import { persistInit } from '../../../../ui/legacy/persist/env.js'
import { parts, clearContent, applyCloud } from '../../../../ui/legacy/persist/parts.js'
import { K } from '../../../../ui/legacy/persist/autosave.js'
import { audRec, audClear, audLimit, audEntries, AUD_CHARS } from '../../../../ui/legacy/audit/record.js'
import { audSnap } from '../../../../ui/legacy/audit/snapshot.js'
import { audSub } from '../../../../ui/legacy/audit/attribute.js'
import { audCsv } from '../../../../ui/legacy/audit/csv.js'
import { audEntry, auditHistory } from '../../../../ui/legacy/audit/view.js'
import { fakeStorage } from '../../lib/fake-storage.js'

// Three analyses share the labourer (P1); the sand (M2) sits in two.
function estimate() {
  replaceState({
    set: { proyek: 'Uji audit', oh: 10, ppn: 11 },
    hsd: [
      { k: 'P1', n: 'Pekerja', s: 'jam', h: 10000 },
      { k: 'M1', n: 'Semen', s: 'zak', h: 50000 },
      { k: 'M2', n: 'Pasir', s: 'kg', h: 200 },
      { k: 'E1', n: 'Molen', s: 'jam', h: 300000 },
    ],
    ahsp: [
      {
        k: 'A1',
        n: 'Pasangan',
        s: 'm3',
        u: 1,
        c: [
          { k: 'P1', q: 0.5 },
          { k: 'M1', q: 1 },
        ],
      },
      {
        k: 'A2',
        n: 'Plesteran',
        s: 'm2',
        u: 1,
        c: [
          { k: 'P1', q: 0.2 },
          { k: 'M2', q: 10 },
        ],
      },
      {
        k: 'A3',
        n: 'Cor beton',
        s: 'm3',
        u: 1,
        c: [
          { k: 'P1', q: 1 },
          { k: 'E1', q: 0.1 },
        ],
      },
      { k: 'A4', n: 'Urugan pasir', s: 'm3', u: 1, c: [{ k: 'M2', q: 5 }] },
      { k: 'A5', n: 'Tidak dipakai', s: 'm3', u: 1, c: [{ k: 'P1', q: 3 }] },
    ],
    rab: [
      { id: 'r1', a: 'A1', v: 10, b: 'b0', u: '' },
      { id: 'r2', a: 'A2', v: 20, b: 'b0', u: 'Plester dinding' },
      { id: 'r3', a: 'A3', v: 5, b: 'b1', u: '' },
      { id: 'r4', a: 'A4', v: 100, b: 'b1', u: '' },
    ],
    bag: [
      { id: 'b0', n: 'Pekerjaan Tanah' },
      { id: 'b1', n: 'Struktur' },
    ],
    aud: { L: [], s: null },
  })
  buildHM()
}

const price = (k, h) => {
  S.hsd.find(r => r.k === k).h = h
  buildHM()
}
const row = id => S.rab.find(r => r.id === id)
const an = k => S.ahsp.find(a => a.k === k)
const last = () => S.aud.L[S.aud.L.length - 1]
const close = (a, b, msg) => assert.ok(Math.abs(a - b) < 1e-6, msg + ': ' + a + ' ≠ ' + b)

let ls
beforeEach(() => {
  ls = fakeStorage()
  persistInit({ ls, toast: () => {}, onStatus: () => {}, audit: () => {} })
  hooks.save = () => assert.fail('recording must not go through the change hook')
  estimate()
  audRec()
})

// Every entry: the effects that are not total-only plus the rest make the change of the sum.
function adds(e) {
  let sum = e.rest
  for (const c of e.ch) if (!c[7]) sum += c[4]
  close(sum, e.s1 - e.s0, 'effects + rest')
}

test('the first record writes the starting point with the sums of the bill', () => {
  const c = calc()
  assert.equal(S.aud.L.length, 1)
  assert.deepEqual(Object.keys(S.aud.L[0]).sort(), ['init', 's1', 't', 't1'])
  assert.equal(S.aud.L[0].s1, c.sub)
  assert.equal(S.aud.L[0].t1, c.total)
  const s = S.aud.s
  assert.equal(audSub(s.h, s.A, s.R, s.oh, s.rs), c.sub, 'recomputed to the last bit')
  assert.equal(s.A.A5, undefined, 'only analyses the bill uses')
  assert.deepEqual(s.R[1], ['r2', 'A2', 20, c.rows[1].hs, c.rows[1].j, 'Plester dinding', 'I.2', 'm2'])
})

// [what, the edit, check of the entry written (or null when none may be written)]
const CASES = [
  [
    'one price in three analyses: one change that explains the whole sum',
    () => price('P1', 12000),
    e => {
      assert.deepEqual(
        e.ch.map(c => c.slice(0, 4)),
        [['Harga', 'Pekerja (P1)', 10000, 12000]],
      )
      close(e.ch[0][4], e.s1 - e.s0, 'effect')
      assert.equal(e.ch[0][6], 'jam')
      assert.ok(e.en >= 3)
      assert.deepEqual(
        e.ef.map(r => r[0]),
        ['I.1', 'I.2', 'II.1'],
      )
      close(e.rest, 0, 'rest')
    },
  ],
  [
    'price and volume in one burst: two changes that add up with the rest',
    () => {
      price('M1', 60000)
      row('r1').v = 12
    },
    e => {
      assert.deepEqual(
        e.ch.map(c => c[0]),
        ['Harga', 'Volume'],
      )
      assert.deepEqual(e.ch[1].slice(1, 4), ['I.1 Pasangan', 10, 12])
      close(e.ch[0][4], 10000 * 1.1 * 10, 'price on the old volume')
      close(e.ch[1][4], (5000 + 60000) * 1.1 * 2, 'volume at the new price')
      adds(e)
    },
  ],
  [
    'VAT: total only, no effect on the bill sum',
    () => (S.set.ppn = 12),
    e => {
      assert.equal(e.ch.length, 1)
      const [kind, label, before, after, effect, f, unit, totalOnly] = e.ch[0]
      assert.deepEqual(
        [kind, label, before, after, f, unit, totalOnly],
        ['Pengaturan', 'PPN (%)', 11, 12, 'n', '', 1],
      )
      close(effect, e.t1 - e.t0, 'effect on the total')
      assert.equal(e.s1, e.s0)
      assert.equal(e.rest, 0)
      assert.equal(e.en, 0)
      assert.match(audEntry(e), /\(ke total\) Rp/)
    },
  ],
  [
    'coefficients: changed, new and removed components',
    () => {
      an('A1').c[0].q = 0.6
      an('A2').c.push({ k: 'E1', q: 0.01, n: 'Mesin aduk' })
      an('A3').c.pop()
    },
    e => {
      assert.deepEqual(
        e.ch.map(c => [c[0], c[1], c[2], c[3]]),
        [
          ['Koefisien', 'Pekerja di AHSP A1', 0.5, 0.6],
          ['Koefisien', 'Mesin aduk di AHSP A2 (komponen baru)', null, 0.01],
          ['Koefisien', 'Molen di AHSP A3 (komponen dihapus)', 0.1, null],
        ],
      )
      close(e.ch[0][4], 0.1 * 10000 * 1.1 * 10, 'changed')
      close(e.ch[2][4], -0.1 * 300000 * 1.1 * 5, 'removed')
      adds(e)
    },
  ],
  [
    'items: new, removed, another code',
    () => {
      S.rab.push({ id: 'r5', a: 'A5', v: 2, b: 'b1', u: 'Galian baru' })
      S.rab = S.rab.filter(r => r.id !== 'r4')
      row('r3').a = 'A1'
    },
    e => {
      assert.deepEqual(
        e.ch.map(c => [c[0], c[1], c[2], c[3]]),
        [
          ['Kode AHSP item', 'II.1 Pasangan', 'A3', 'A1'],
          ['Item baru', 'II.2 Galian baru', null, 2],
          ['Item dihapus', 'II.2 Urugan pasir', 100, null],
        ],
      )
      close(e.ch[1][4], 3 * 10000 * 1.1 * 2, 'new row')
      close(e.ch[2][4], -5 * 200 * 1.1 * 100, 'removed row')
      adds(e)
    },
  ],
  [
    'overhead and rounding step',
    () => {
      S.set.oh = 15
      S.set.rhs = 1000
    },
    e => {
      assert.deepEqual(
        e.ch.map(c => c.slice(0, 4)),
        [
          ['Pengaturan', 'BU&K (%)', 10, 15],
          ['Pengaturan', 'Pembulatan harga satuan (Rp)', 0, 1000],
        ],
      )
      adds(e)
      close(e.rest, 0, 'rest')
    },
  ],
  ['a description edit writes nothing', () => (row('r1').u = 'Pasangan batu kali'), null],
  ['a section name edit writes nothing', () => (S.bag[1].n = 'Struktur beton'), null],
]

for (const [what, edit, check] of CASES)
  test('attribution: ' + what, () => {
    const before = S.aud.L.length
    edit()
    touched() // what the edit's save counts
    audRec()
    if (!check) {
      assert.equal(S.aud.L.length, before)
      assert.equal(S.aud.s.R[0][5], row('r1').u || 'Pasangan', 'the new snapshot replaces the old')
      return
    }
    assert.equal(S.aud.L.length, before + 1)
    const e = last()
    assert.equal(e.s1, calc().sub)
    check(e)
  })

test('with a rounding step of Rp 1.000 a small price change is still written, with effect 0', () => {
  S.set.rhs = 1000
  audRec()
  price('M2', 201)
  audRec()
  const e = last()
  assert.deepEqual(e.ch, [['Harga', 'Pasir (M2)', 200, 201, 0, 'rp', 'kg']])
  assert.equal(e.en, 0)
  assert.equal(e.s1, e.s0)
  assert.match(audEntry(e), /tidak ada dampak biaya/)
})

test('a burst of edits between two records is one entry; recording is no edit', () => {
  mock.timers.enable({ apis: ['setTimeout'] })
  try {
    price('P1', 11000)
    price('P1', 12000)
    row('r2').v = 25
    audRec()
    assert.equal(S.aud.L.length, 2)
    assert.deepEqual(
      last().ch.map(c => c[0]),
      ['Harga', 'Volume'],
    )
    assert.equal(last().ch[0][2], 10000, 'measured against the previous record')
    assert.equal(ls.getItem(K.state), null)
    mock.timers.tick(500)
    assert.equal(JSON.parse(ls.getItem(K.state)).aud.L.length, 2, 'the working state is written')
  } finally {
    mock.timers.reset()
  }
})

test('a record that finds nothing moved writes nothing, so opening a project leaves its file alone', () => {
  mock.timers.enable({ apis: ['setTimeout'] })
  try {
    mock.timers.tick(500)
    ls.removeItem(K.state)
    const kept = S.aud.s
    audRec()
    mock.timers.tick(500)
    assert.equal(S.aud.s, kept)
    assert.equal(ls.getItem(K.state), null)
    row('r1').u = 'Uraian baru' // untracked for the sums, but the snapshot carries it
    touched()
    audRec()
    assert.equal(S.aud.L.length, 1)
    mock.timers.tick(500)
    assert.notEqual(ls.getItem(K.state), null)
  } finally {
    mock.timers.reset()
  }
})

test('151 records keep the newest 150', () => {
  for (let i = 1; i <= 150; i++) {
    price('M1', 50000 + i)
    audRec()
  }
  assert.equal(S.aud.L.length, 150)
  assert.equal(S.aud.L[0].init, undefined, 'the first entry went first')
  assert.equal(S.aud.L[0].ch[0][3], 50001)
})

test('the character bound counts the entries and keeps at least five', () => {
  const big = i => ({ t: i, ch: [['Harga', 'x'.repeat(60000), 1, 2, 1, 'rp']], ef: [], en: 0 })
  const aud = { L: Array.from({ length: 9 }, (_, i) => big(i)), s: { huge: 'y'.repeat(500000) } }
  audLimit(aud)
  assert.deepEqual(
    aud.L.map(e => e.t),
    [4, 5, 6, 7, 8],
  )
  const small = { L: Array.from({ length: 40 }, (_, i) => big(i)).map(e => ({ ...e, ch: [] })), s: aud.s }
  audLimit(small)
  assert.equal(small.L.length, 40, 'a large snapshot does not cut the trail')
  const mid = { L: Array.from({ length: 10 }, (_, i) => ({ ...big(i), ch: [['Harga', 'x'.repeat(30000)]] })) }
  audLimit(mid)
  assert.equal(mid.L.length, 6)
  assert.ok(JSON.stringify(mid.L).length <= AUD_CHARS)
  const few = { L: [big(0), big(1), big(2), big(3)] }
  audLimit(few)
  assert.equal(few.L.length, 4, 'five or fewer stay even beyond the bound')
})

test('at 5,000 rows the trail keeps more than five entries', () => {
  S.rab = Array.from({ length: 5000 }, (_, i) => ({
    id: 'r' + String(i).padStart(7, '0'),
    a: ['A1', 'A2', 'A3', 'A4'][i % 4],
    v: 1 + (i % 97),
    b: i < 2500 ? 'b0' : 'b1',
    u: 'Pekerjaan nomor ' + i,
  }))
  audClear()
  assert.ok(JSON.stringify(S.aud.s).length > AUD_CHARS, 'the snapshot alone is beyond the bound')
  for (let i = 1; i <= 8; i++) {
    price('M2', 200 + i)
    audRec()
  }
  assert.equal(S.aud.L.length, 9)
  assert.equal(last().en, 5000 / 2, 'rows of A2 and A4 moved')
  assert.equal(last().ef.length, 40)
})

test('clearing leaves exactly one first entry, of the current state', () => {
  price('P1', 15000)
  audRec()
  audClear()
  assert.equal(S.aud.L.length, 1)
  assert.equal(S.aud.L[0].init, 1)
  assert.equal(S.aud.L[0].t1, calc().total)
})

test('the trail travels with the project and compares with the stored snapshot', async () => {
  price('P1', 15000)
  audRec()
  const text = JSON.stringify(parts())
  estimate()
  clearContent()
  await applyCloud(JSON.parse(text))
  assert.equal(S.aud.L.length, 2)
  price('M1', 55000)
  audRec()
  assert.equal(S.aud.L.length, 3)
  assert.deepEqual(
    last().ch.map(c => c.slice(0, 4)),
    [['Harga', 'Semen (M1)', 50000, 55000]],
  )
})

test('a stored trail this page cannot read starts again', () => {
  S.aud = { L: 'rusak', s: 7 }
  audRec()
  assert.equal(S.aud.L.length, 1)
  assert.equal(S.aud.L[0].init, 1)
  S.aud.s = { ...S.aud.s, h: null }
  audRec()
  assert.equal(S.aud.L.length, 2)
  assert.equal(last().init, 1)
})

test('a value that moved without a tracked parameter is named as such', () => {
  const o = S.aud.s
  S.aud.s = { ...o, R: o.R.map(r => r.slice()), sub: o.sub + 5000, tot: o.tot + 5550 }
  audRec()
  const e = last()
  assert.deepEqual(e.ch, [])
  assert.equal(e.rest, -5000)
  const html = audEntry(e)
  assert.match(html, /Perubahan lain/)
  assert.match(html, /Nilai berubah tanpa perubahan parameter yang tercatat/)
})

test('one entry: summary, rows, cut rows, sums, trace, escaped text', () => {
  row('r2').u = '<b>Plester</b> & aci'
  touched()
  audRec()
  price('P1', 12000)
  price('M2', 300)
  an('A1').c[1].q = 1.1
  audRec()
  const e = { ...last(), en: last().en + 2 }
  const html = audEntry(e)
  assert.match(html, /Harga Pekerja \(P1\); Harga Pasir \(M2\) dan 1 perubahan lain/)
  const d = e.t1 - e.t0
  assert.ok(d > 0)
  assert.ok(html.includes('class="aud up">+Rp' + new Intl.NumberFormat('id-ID').format(Math.round(d))))
  assert.ok(html.includes('Rp 10.000/jam'), 'money with its unit')
  assert.ok(html.includes('&lt;b&gt;Plester&lt;/b&gt; &amp; aci'))
  assert.ok(!html.includes('<b>Plester'))
  assert.match(html, /↳ Item I\.2 .* · volume 20 m2/)
  assert.match(html, /harga satuan Rp [\d.]+ → Rp [\d.]+/)
  assert.match(html, /… dan 2 item lain ikut berubah/)
  assert.match(html, /Jumlah RAB \(sebelum PPN\)/)
  assert.match(html, /Total \(termasuk PPN\)/)
  assert.match(html, /Penelusuran: Harga Pekerja \(P1\) \+Rp [\d.]+; Harga Pasir \(M2\) \+Rp/)
  assert.ok(!html.includes('; sisa '), 'rest is within Rp 1')
  assert.ok(audEntry(S.aud.L[0]).includes('Titik awal pencatatan · total Rp '))
})

test('the history block: newest first, at most 60, buttons off without entries', () => {
  for (let i = 1; i <= 70; i++) {
    price('M1', 50000 + i)
    audRec()
  }
  const html = auditHistory()
  assert.match(html, /Riwayat perhitungan \(audit trail\)/)
  assert.match(html, /Tersimpan bersama proyek \(71 catatan, maks\. 150 terakhir\)\./)
  assert.equal(html.match(/class="aue/g).length, 60)
  assert.ok(html.indexOf('Rp 50.069') < html.indexOf('Rp 50.060'), 'newest first')
  assert.ok(!/id="audx" disabled/.test(html))
  S.aud = { L: [] }
  const none = auditHistory()
  assert.match(none, /Belum ada catatan\. Riwayat mulai tercatat setelah ada perubahan data\./)
  assert.match(none, /id="audx" disabled/)
  assert.match(none, /id="audc" disabled/)
})

test('CSV: head, first entry, changes, affected rows; formulas and quotes are harmless', () => {
  S.hsd.find(r => r.k === 'P1').n = '=HYPERLINK("http://x")'
  row('r2').u = '+1+cmd|"/c calc"'
  buildHM()
  touched()
  audRec() // names only: no entry
  price('P1', 12000)
  audRec()
  const text = audCsv(S.aud.L)
  const lines = text.split('\n')
  assert.equal(
    lines[0],
    'Waktu,Jenis,Parameter,Sebelum,Sesudah,Dampak ke jumlah RAB (Rp),Jumlah RAB sebelum,Jumlah RAB sesudah,Total sebelum,Total sesudah',
  )
  const rows = parseCSV(text, ',')
  for (const r of rows) assert.equal(r.length, 10)
  const [, init, change, ...hit] = rows
  assert.deepEqual(init.slice(1), [
    'Awal',
    '',
    '',
    '',
    '',
    '',
    String(Math.round(S.aud.L[0].s1)),
    '',
    String(Math.round(S.aud.L[0].t1)),
  ])
  assert.equal(change[1], 'Harga')
  assert.equal(change[2], '\'=HYPERLINK("http://x") (P1)')
  assert.deepEqual(change.slice(3, 5), ['10000', '12000'])
  assert.equal(change[5], String(Math.round(last().ch[0][4])))
  assert.equal(hit.length, 3)
  assert.equal(hit[1][1], 'Dampak')
  assert.match(hit[1][2], /^Item I\.2 \+1\+cmd\|"\/c calc" \(harga satuan \d+ → \d+\)$/)
  for (const l of lines.slice(1)) assert.ok(l.startsWith('"'), 'the time is quoted')
  for (const r of rows) for (const f of r) assert.ok(!/^[=+\-@]/.test(f) || /^[-+]?[\d.,]+$/.test(f), f)
})

test('a malformed trail from a file is left out of the history and the CSV', () => {
  price('P1', 12000)
  audRec()
  S.aud.L.push(null, { t: 'gestern' }, { t: 5, ch: 'x', ef: [null] }, 7)
  const html = auditHistory()
  assert.match(html, /\(3 catatan, maks/)
  assert.equal(html.match(/class="aue/g).length, 3)
  const lines = audCsv(audEntries()).split('\n')
  assert.equal(
    lines.length,
    1 + 1 + 4 + 1,
    'head, first entry, change and its rows, the entry without changes',
  )
  assert.match(lines.at(-1), /,"Lain","","","",0,/)
  audLimit(S.aud)
})
