// The price views' markup from a small list and bill: what the user reads to
// choose, convert and check prices, with every text escaped.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { guessCols, remap, rowsFromText } from '../../../ui/hrg/hrg-core.js'
import { viewImp } from '../../../ui/hrg/hrg-view-imp.js'
import { viewLock } from '../../../ui/hrg/hrg-view-lock.js'
import { viewSrc } from '../../../ui/hrg/hrg-view-src.js'

const X = `<i>&"x'</i>`
const icon = name => `<svg data-icon="${name}"/>`

const bases = [
  { k: 'M.02', n: 'Semen portland ' + X, s: 'kg', h: 1300, auto: false, src: 'Perbup ' + X },
  { k: 'M.01', n: 'Pasir urug', s: 'm3', h: 100000, auto: true, src: '' },
  { k: 'M.09', n: 'Oli mesin ' + X, s: 'ltr', h: 0, auto: false, src: '' },
]

function importState(all) {
  const text = `Uraian;Spesifikasi;Satuan;Harga\nSemen portland ${X};50 kg;zak;65.000\nPasir urug;;m3;240.000`
  const rows = rowsFromText(text)
  const cols = guessCols(rows)
  const r = remap(rows, cols, bases)
  return {
    doc: { doc: 'SSH ' + X, tg: '' },
    list: { rows: rows.length, head: rows[0], used: [0, 1, 2, 3] },
    cols,
    count: r.items.length,
    items: r.items,
    sugg: r.suggestions,
    choices: r.choices,
    all,
  }
}

const T = {
  hsdList: () => bases,
  hsdUsed: () => ['M.02', 'M.01'],
  lockInfo: () => ({ on: true, v: '2025.2', t: '2026-01-05', n: 3, dbv: '2026.1' }),
  lockDiff: () => [
    { k: 'A.1', n: 'Galian ' + X, hsLock: 100000, hsNew: 112340 },
    { k: 'A.3', n: 'Lama', hsLock: 70000, gone: true },
  ],
  srcInfo: () => ({
    db: '2026.1',
    lock: '',
    oh: 10,
    rows: [
      {
        k: 'A.1',
        n: 'Galian ' + X,
        g: '',
        nt: '',
        hs: 112340.6,
        comp: [
          { k: 'L.01', n: 'Pekerja ' + X, s: 'OH', h: 110000, src: 'Harga acuan × IKK' },
          { k: 'M.01', n: 'Pasir', s: 'm3', h: 250000, src: 'Perbup ' + X },
          { k: 'M.05', n: 'Paku', s: 'kg', h: 0, src: '' },
        ],
      },
    ],
  }),
}

test('the import view: the unit conversion, the far price, the used items only, every text escaped', () => {
  const used = String(viewImp({ T, st: importState(false), job: null, icon }))
  assert.ok(!used.includes('<i>'), 'no text goes in as markup')
  // 65.000 a sack of 50 kg is 1.300 a kilogram; the user reads the sack's size
  assert.match(used, /1 zak = <input class="n hr-conv" data-conv="M\.02" value="50" placeholder="\?"> kg/)
  assert.match(used, /<td class="n">1\.300<\/td><\/tr>/)
  // 240.000 against 100.000 now: more than half away, marked
  assert.match(used, /<td class="n bad">240\.000<\/td>/)
  assert.match(used, /data-act="apply">Terapkan 1 harga</)
  assert.ok(!used.includes('Oli mesin'), 'an item the bill does not use waits for "all"')
  const all = String(viewImp({ T, st: importState(true), job: { text: 'Membaca ' + X, p: 0.5 }, icon }))
  assert.match(all, /Oli mesin &lt;i&gt;.*<td><span class="kn-note">tidak ada yang mirip<\/span><\/td>/)
  assert.match(
    all,
    /<div class="hr-busy" role="status"><span>Membaca &lt;i&gt;[^<]*<\/span><progress max="100" value="50">/,
  )
})

// Rows are kept between draws while their choice reads the same: after each review edit,
// made in place as the view makes it, the markup must be what a first draw of the same
// choices writes (a copy of the state has rows no draw has kept).
test('the review after each edit is written as a first draw of the same choices', () => {
  const st = importState(true)
  const fresh = () => String(viewImp({ T, st: structuredClone(st), job: null, icon }))
  const draw = () => String(viewImp({ T, st, job: null, icon }))
  const key = 'M.02'
  const edits = [
    ['drawn once', () => {}],
    ['untick', () => (st.choices.get(key).on = false), /data-tick="M\.02">/],
    ['tick', () => (st.choices.get(key).on = true)],
    ['another unit factor', () => Object.assign(st.choices.get(key), { f: 1 / 40, on: true }), /value="40"/],
    ['no factor', () => Object.assign(st.choices.get(key), { f: null, on: false })],
    ['not replaced', () => st.choices.delete(key)],
    ['chosen again', () => st.choices.set(key, { i: st.sugg[0].c[0].at, f: 1 / 50, on: true })],
    ['used items only', () => (st.all = false)],
    ['all again', () => (st.all = true)],
  ]
  for (const [what, edit, shows] of edits) {
    edit()
    const now = draw()
    assert.equal(now, fresh(), what)
    if (shows) assert.match(now, shows, what)
  }
})

test('the lock and sources views mark what the estimator should check', () => {
  const lock = String(viewLock({ T }))
  const src = String(viewSrc({ T }))
  const cases = [
    [lock, /<td class="n bad">12,3%<\/td>/, 'a dearer analysis'],
    [lock, /<td class="n">dihapus dari database<\/td><td class="n">–<\/td>/, 'an analysis gone'],
    [lock, /versi 2025\.2 sejak 05\/01\/2026 · 3 analisa/, 'the locked version'],
    [src, /<td class="bad">Harga acuan × IKK<\/td>/, 'an estimated price'],
    [src, /<td class="n">–<\/td><td class="bad">belum ada sumber<\/td>/, 'a price without source'],
    [src, /<td>Perbup &lt;i&gt;&amp;&quot;x&#39;&lt;\/i&gt;<\/td>/, 'a sourced price'],
    [src, /<b>2 dari 3<\/b>/, 'the open prices counted'],
  ]
  for (const [markup, want, what] of cases) assert.match(markup, want, what)
  for (const markup of [lock, src]) assert.ok(!markup.includes('<i>'), 'no text goes in as markup')
})
