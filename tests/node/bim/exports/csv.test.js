// The BIM CSV files: the file form, quoting, model text that could start a
// formula, and the cutting list's purchase recap.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { buyBars, cell, csvText, cutCsv, safe, valCsv } from '../../../../ui/bim/exports/csv.js'
import { emptyState } from '../../../../ui/bim/model/model-state.js'
import { wBar } from '../../../../ui/bim/model/rebar.js'

describe('CSV form', () => {
  test('byte-order mark, CR LF rows, quoting of quote, comma, semicolon and line breaks', () => {
    const text = csvText([
      ['a', 'Pile Cap A1 3,6 x 10 x 1,2 m', 'x;y'],
      ['say "hi"', 'line\nbreak', 'bare\rcr', 7],
    ])
    assert.equal(
      text,
      '\uFEFFa,"Pile Cap A1 3,6 x 10 x 1,2 m","x;y"\r\n"say ""hi""","line\nbreak","bare\rcr",7',
    )
    assert.equal(cell('plain'), 'plain')
  })

  test('model text that a spreadsheet would run is written with a leading apostrophe', () => {
    for (const [v, want] of [
      ['=HYPERLINK("http://x","klik")', '\'=HYPERLINK("http://x","klik")'],
      ['+62 811', "'+62 811"],
      ['-1+1', "'-1+1"],
      ['@SUM(A1)', "'@SUM(A1)"],
      ['\tTab', "'\tTab"],
      ['\rCR', "'\rCR"],
      ['<img src=x onerror=alert(1)>', '<img src=x onerror=alert(1)>'],
      ['AC-WC t=4 cm', 'AC-WC t=4 cm'],
    ])
      assert.equal(safe(v), want)
    const st = emptyState()
    st.val = [
      {
        lv: 'warn',
        kat: 'Laston AC-WC',
        name: '=1+1',
        storey: 'Segmen 1',
        m: 'Tebal',
        s: 'Periksa',
        gid: 'g1',
      },
    ]
    assert.equal(
      valCsv(st),
      "\uFEFFTingkat,Kategori,Nama elemen,Bagian,Masalah,Saran,GlobalId\r\nPeringatan,Laston AC-WC,'=1+1,Segmen 1,Tebal,Periksa,g1",
    )
  })
})

describe('cutting list', () => {
  test('150 m of D16 buys 14 bars of 18,95 kg', () => {
    assert.equal(buyBars(150), 14)
    assert.equal(buyBars((12 * 10) / 1.05), 10, 'an exact fit buys no extra bar')
    assert.equal((12 * wBar(16)).toFixed(2), '18.95')
  })

  test('a beam group with detailed bars: cut rows, then the recap per diameter', () => {
    const st = emptyState()
    const el = {
      id: 1,
      kat: 'Diafragma',
      q: [],
      g: { V: 0.32, dx: 1.6, dy: 1, dz: 0.2, Lp: 1.6, min: [0, 0, 0], max: [1.6, 1, 0.2] },
    }
    st.elements = [el]
    st.byId = new Map([[1, el]])
    const g = {
      key: 'Jembatan · Bangunan Atas | Diafragma | Diafragma 20/100',
      storey: 'Jembatan · Bangunan Atas',
      kat: 'Diafragma',
      type: 'Diafragma 20/100',
      ids: [1],
    }
    st.groups = [g]
    assert.equal(cutCsv(st), null, 'no detailed rebar, no file')
    st.rebar = { [g.key]: { n: 4, D: 16, ds: 10, s: 150 } }
    const rows = cutCsv(st).slice(1).split('\r\n')
    assert.equal(
      rows[0],
      'Bagian,Pekerjaan,Tipe,Posisi,Diameter (mm),Panjang potong (m),Jumlah batang,Panjang total (m),Berat (kg)',
    )
    const recap = rows.indexOf('"Rekap belanja per diameter (batang 12 m, sisa potong 5%)"')
    assert.equal(rows[recap - 1], '')
    assert.equal(
      rows[recap + 1],
      'Diameter (mm),Panjang total (m),Berat (kg),Batang 12 m,Berat per batang (kg)',
    )
    const byD = Object.fromEntries(rows.slice(recap + 2).map(r => [r.split(',')[0], r]))
    assert.deepEqual(Object.keys(byD), ['10', '16'])
    // D16: 4 bars of 2,88 m; 11,52 m × 1,05 ÷ 12 → 2 bars of 18,95 kg
    assert.equal(byD['16'], '16,"11,52","18,20",2,"18,95"')
  })
})
