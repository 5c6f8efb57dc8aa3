// The document templates rendered from snapshot fixtures, their key figures
// checked as numbers and their fixed texts against the wording they must carry.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { resolveFields } from '../../../ui/docs/fields.js'
import { helpers } from '../../../ui/docs/format.js'
import { contractValue, critical, fix2, progress, statusWords } from '../../../ui/docs/shared.js'
import { loadTemplates } from '../../../ui/docs/templates.js'
import { changeLines, baseRevision } from '../../../ui/docs/templates/cco.js'
import { escComp, escalation } from '../../../ui/docs/templates/esk.js'
import { stageOf } from '../../../ui/docs/templates/foto.js'
import { termFigures } from '../../../ui/docs/templates/ba_ter.js'
import { docxFromBody } from '../../../ui/docs/docx-package.js'
import { parseBody } from '../lib/mini-html.js'
import * as W from '../lib/word-check.js'

const T = await loadTemplates()

// Three rows in two sections: 60 % of the money in earthwork, 40 % in pavement;
// each planned evenly over its four weeks.
function snapshot(over = {}) {
  const rows = [
    {
      id: 'r1',
      no: '1',
      g: 'Divisi 3 – Tanah',
      u: 'Galian biasa',
      k: '3.1.(1)',
      s: 'm3',
      v: 1000,
      hs: 40000,
      j: 40e6,
      w0: 1,
      w1: 4,
      pl: [25, 50, 75, 100],
      mon: [10, 30, 50],
      ifk: '',
      comp: [
        { t: 'A', n: 'Pekerja', q: 0.5, h: 20000 },
        { t: 'C', n: 'Excavator', q: 0.01, h: 2000000 },
      ],
    },
    {
      id: 'r2',
      no: '2',
      g: 'Divisi 3 – Tanah',
      u: 'Timbunan',
      k: '3.2.(1)',
      s: 'm3',
      v: 500,
      hs: 40000,
      j: 20e6,
      w0: 3,
      w1: 6,
      pl: [25, 50, 75, 100],
      mon: [0, 0, 20],
      ifk: 'ukur::tim',
      comp: [{ t: 'B', n: 'Tanah timbun', q: 1.2, h: 15000 }],
    },
    {
      id: 'r3',
      no: '3',
      g: 'Divisi 6 – Perkerasan',
      u: 'Lapis AC-WC',
      k: '6.3.(5a)',
      s: 'ton',
      v: 200,
      hs: 200000,
      j: 40e6,
      w0: 5,
      w1: 8,
      pl: [25, 50, 75, 100],
      mon: [],
      ifk: 'Perkerasan | AC-WC | L1::a1',
      comp: [
        { t: 'B', n: 'Semen portland', q: 10, h: 1500 },
        { t: 'B', n: 'Baja tulangan', q: 2, h: 14000 },
      ],
    },
  ]
  return {
    set: {
      proyek: 'Ruas Maumere–Paga',
      lok: 'Kab. Sikka',
      pembuat: 'PT Jalan Raya',
      pj: 'Budi',
      jab: 'Direktur',
      client: 'Dinas PUPR',
    },
    oh: 0,
    ppn: 11,
    sub: 100e6,
    total: 111e6,
    gs: [
      { n: 'Divisi 3 – Tanah', no: 1 },
      { n: 'Divisi 6 – Perkerasan', no: 2 },
    ],
    rows,
    plan: {
      T: 56,
      W: 8,
      kal: 56,
      hk: 7,
      jk: 8,
      t0: '2026-03-23',
      wk: Array(8).fill(12.5e6),
      res: [{ n: 'Excavator', t: 'C', peak: 1.6 }],
    },
    monL: 3,
    ter: { um: 20, ret: 5, tl: '25, 50; 75, 100', mp: 180 },
    krev: '',
    revs: [],
    log: [{ d: '2026-04-06', cu: 'Cerah', jh: 0, tk: 12, kj: 'Galian STA 0+100', kd: '' }],
    logo: '',
    ...over,
  }
}

function render(id, D, values = {}, X = {}) {
  const t = T[id]
  assert.ok(t, id + ' is there')
  const H = helpers()
  const F = resolveFields({ [id]: values }, id, t.fields, D)
  H.F = F
  const html = String(
    t.render(D, F, H, {
      mc: {},
      spk: { g: [] },
      op: {},
      esk: {},
      reg: [],
      spkF: {},
      photos: [],
      ...X,
    }),
  )
  assert.doesNotMatch(html, /NaN|Infinity|undefined|\[object/, id)
  return {
    html,
    // Inline marks join their words; block ends part them.
    text: html
      .replace(/<\/?(span|b|i|u)\b[^>]*>/g, '')
      .replace(/<[^>]+>/g, ' ')
      .replace(/&nbsp;/g, ' ')
      .replace(/&amp;/g, '&')
      .replace(/\s+/g, ' '),
  }
}

describe('shared figures', () => {
  test('progress, deviation, the critical rule and status words', () => {
    const D = snapshot()
    const p = progress(D, 3)
    // Planned at week 3: r1 3/4 of 40 %, r2 1/4 of 20 %, r3 nothing.
    assert.ok(Math.abs(p.P - (40 * 0.75 + 20 * 0.25)) < 1e-9)
    // Realised: r1 50 % of 40, r2 20 % of 20.
    assert.ok(Math.abs(p.R - (20 + 4)) < 1e-9)
    assert.ok(Math.abs(p.dev - (24 - 35)) < 1e-9)
    // A later week reads the last monitored value of each row.
    assert.equal(progress(D, 9).R, 24)
    for (const [dev, P, crit] of [
      [-10.5, 69.9, true],
      [-5.5, 70, true],
      [-5, 70, false],
      [-10, 50, false],
    ])
      assert.equal(critical(dev, P), crit, `${dev} at ${P}`)
    assert.equal(statusWords(0.004, 50), 'sesuai rencana')
    // The sign of a signed figure comes from the value, not from its rounding.
    for (const [x, plain, signed] of [
      [0, '0,00', '+0,00'],
      [0.004, '0,00', '+0,00'],
      [-0.004, '0,00', '-0,00'],
      [-0.005, '0,00', '-0,00'],
      [-0.0954, '-0,10', '-0,10'],
      [12.5, '12,50', '+12,50'],
      [-1234.5, '-1.234,50', '-1.234,50'],
    ])
      assert.deepEqual([fix2(x), fix2(x, true)], [plain, signed], String(x))
    assert.equal(statusWords(1, 50), 'lebih cepat dari rencana')
    assert.equal(statusWords(-11, 50), 'KONTRAK KRITIS')
    assert.equal(statusWords(-2, 50), 'terlambat dari rencana')
    // Contract value from the contract revision when one is named.
    const rev = {
      id: 'k',
      n: 'Rev.0',
      note: 'kontrak',
      ppn: 10,
      d: [['r1', '3.1.(1)', 'Galian biasa', 'm3', 900, 40000, 'Divisi 3 – Tanah']],
      total: 39.6e6,
    }
    assert.equal(Math.round(contractValue(D)), 111e6)
    assert.equal(Math.round(contractValue(snapshot({ krev: 'k', revs: [rev] }))), 39.6e6)
  })
})

describe('site and payment documents', () => {
  test('MC-0: measured volumes against the contract, the appendix landscape', () => {
    const D = snapshot()
    const none = render('mc0', D)
    assert.match(none.text, /Nilai setelah MC-0 Rp 111\.000\.000 \(\+0,00%\)/)
    assert.equal((none.html.match(/<td class="n">–<\/td>/g) || []).length, 3)
    // 1.250 m³ measured for 1.000: +250 × 40.000 = 10 jt, with VAT 11,1 jt.
    const m = render('mc0', D, {}, { mc: { r1: 1250 } })
    assert.match(m.text, /Pekerjaan tambah \(termasuk PPN\) Rp 11\.100\.000/)
    assert.match(m.text, /Nilai setelah MC-0 Rp 122\.100\.000 \(\+10,00%\)/)
    assert.match(m.html, /<div class="pg ls"><h2 class="c">LAMPIRAN BERITA ACARA MC-0<\/h2>/)
    // 0,1 m³ less: a net reduction of Rp 4.440, below 0,005 % of the contract, still reads as one.
    const less = render('mc0', D, {}, { mc: { r1: 999.9 } })
    assert.match(less.text, /Pekerjaan kurang \(termasuk PPN\) Rp 4\.440/)
    assert.match(less.text, /Nilai setelah MC-0 Rp 110\.995\.560 \(-0,00%\)/)
    assert.equal(render('mc0', snapshot({ rows: [] })).text.trim(), 'Isi RAB dulu.')
  })

  test('progress minutes and the one-page report', () => {
    const D = snapshot()
    const b = render('ba_prog', D, { minggu: '3' })
    assert.match(b.text, /minggu ke-3/)
    assert.match(b.text, /Rencana kumulatif 35,00 %/)
    assert.match(b.text, /Realisasi kumulatif 24,00 %/)
    assert.match(b.text, /Deviasi -11,00 % \(KONTRAK KRITIS\)/)
    const one = render('lap1', D, { minggu: '3' })
    assert.match(one.text, /Progres minggu ke-3 24,00%/)
    assert.match(one.text, /0 dari 4 tercapai/)
    assert.match(one.text, /perlu rapat pembuktian \(show cause meeting\)/)
    assert.match(one.html, /class="kp bad"/)
    // With no contract value the change shows no ratio and no colour, and no bar divides by zero.
    const zero = render(
      'lap1',
      snapshot({ sub: 0, total: 5e6, rows: D.rows.map(r => ({ ...r, hs: 0, j: 0 })) }),
      { minggu: '2' },
    )
    assert.match(zero.text, /\(–\)/)
    assert.doesNotMatch(zero.html, /width:NaN|Infinity/)
  })

  test('the one-page report and its Word file write rain hours and thresholds with a decimal comma', () => {
    const D = snapshot({
      ter: { um: 20, ret: 5, tl: '12.5, 50', mp: 180 },
      log: [{ d: '2026-04-06', cu: 'Hujan ringan', jh: 1.5, tk: 12, kj: 'Galian STA 0+100', kd: '' }],
    })
    const one = render('lap1', D, { minggu: '3' })
    assert.match(one.text, /Cuaca: Hujan ringan \(hujan 1,5 jam\) · tenaga 12 orang/)
    assert.match(one.text, /syarat progres: 12,5, 50%/)
    const file = W.writeTemp(docxFromBody(parseBody(one.html), { title: 'LPP' }), 'lpp.docx')
    assert.match(W.unzipTest(file), /No errors detected/)
    assert.ok(W.xmllintAll(file).includes('word/document.xml'))
    const read = W.pyDocx(file)
    const all = [...read.paragraphs, ...read.tables.flat(2)].join('\n')
    assert.match(all, /hujan 1,5 jam/)
    assert.match(all, /syarat progres: 12,5, 50%/)
  })

  test('payment term: progress capped at 100 %, a negative payment warned and written as nil', () => {
    const D = snapshot()
    const F = { prog: '45,5', lalu: '0' }
    const t = termFigures(D, F)
    assert.ok(Math.abs(t.prestasi - 111e6 * 0.455) < 1e-6)
    assert.ok(Math.abs(t.advanceBack - 111e6 * 0.2 * 0.455) < 1e-6)
    assert.ok(Math.abs(t.retention - t.prestasi * 0.05) < 1e-6)
    assert.ok(Math.abs(t.pay - (t.prestasi - t.advanceBack - t.retention)) < 1e-6)
    assert.equal(termFigures(D, { prog: '130' }).p, 1)
    const neg = render('ba_ter', D, { prog: '10', lalu: '1.000.000.000' })
    assert.match(neg.text, /Jumlah yang dibayarkan – Rp/)
    assert.match(neg.text, /Terbilang: Nol rupiah, sudah termasuk pajak/)
    assert.equal(T.ba_ter.banner(D, { prog: '10', lalu: '1.000.000.000' }).kind, 'warn')
    assert.equal(T.ba_ter.banner(D, F), null)
    assert.match(render('ba_ter', D, { ke: '' }).text, /BERITA ACARA PEMBAYARAN TERMIN KE-1/)
  })

  test('a typed term or addendum number is escaped once in the heading', () => {
    const D = snapshot()
    assert.match(
      render('ba_ter', D, { ke: '2<b>&' }).html,
      /<h1 class="da">BERITA ACARA PEMBAYARAN TERMIN KE-2&lt;b&gt;&amp;<\/h1>/,
    )
    assert.match(
      render('adendum', D, { ke: 'II & A' }).html,
      /<h1 class="da">ADENDUM KONTRAK KE-II &amp; A<\/h1>/,
    )
  })

  test('the photo stages and the daily report lines', () => {
    const D = snapshot()
    // Week 2 realised 30 % × 40 + 0 → 12 % (stage 0); week 3 → 24 %; later weeks read week 3.
    assert.deepEqual(
      ['2026-03-01', '2026-03-30', '2026-04-06', '2026-06-01'].map(d => stageOf(D, d).stage),
      [0, 0, 0, 0],
    )
    const busy = snapshot({ rows: D.rows.map(r => ({ ...r, mon: [90, 90, 90] })) })
    assert.deepEqual(
      ['2026-03-23', '2026-04-13'].map(d => stageOf(busy, d).stage),
      [2, 2],
    )
    assert.equal(stageOf(snapshot({ plan: { ...D.plan, t0: '' } }), '2026-04-13').stage, 0)
    const f = render(
      'foto',
      D,
      {},
      { photos: [{ d: '2026-04-06', c: 'Galian', id: 'p1', u: 'data:image/png;base64,iVBORw0KGgo=' }] },
    )
    assert.match(f.text, /Kondisi 0% \(1 foto\)/)
    assert.match(f.text, /6 April 2026 · progres ±24,0% · Galian/)
    assert.equal(render('foto', D, {}, { photos: null }).text.trim(), 'Memuat foto dari Laporan lapangan…')
    const lh = render('lh_jt', D, {
      tk: 'Pelaksana = 1\nPekerja = 7,5\nMandor',
      alat: 'Excavator = 1; 8; 0\nMolen',
    })
    assert.match(lh.text, /Jumlah 9/)
    assert.match(lh.text, /Molen/)
    assert.match(lh.text, /07\.00–12\.00: Cerah · 12\.00–17\.00: Cerah/)
    // The report date's week (week 3) schedules r1 and r2.
    const F = resolveFields({}, 'lh_jt', T.lh_jt.fields, D)
    assert.equal(F.kg, '3.1.(1) Galian biasa; STA ; \n3.2.(1) Timbunan; STA ; ')
    assert.equal(F.alat, 'Excavator = 2; ; 0')
  })
})

describe('contract change and archive documents', () => {
  const rev = {
    id: 'k',
    n: 'Rev.1',
    note: 'kontrak',
    ppn: 11,
    // r1 had 800 m³ at a lower price; r2 did not exist; "r9" was removed since.
    d: [
      ['r1', '3.1.(1)', 'Galian biasa', 'm3', 800, 35000, 'Divisi 3 – Tanah'],
      ['r3', '6.3.(5a)', 'Lapis AC-WC', 'ton', 200, 200000, 'Divisi 6 – Perkerasan'],
      ['r9', '2.1.(1)', 'Saluran', 'm', 100, 50000, 'Divisi 2 – Drainase'],
    ],
    total: 100e6,
  }

  test('CCO: lines by row id, tags, values at the right price, the 10 % warning on both sides', () => {
    const D = snapshot({ krev: 'k', revs: [rev] })
    const c = changeLines(D, baseRevision(D, ''))
    assert.deepEqual(
      c.lines.map(l => [l.id, l.tag, l.d, l.hs, l.model]),
      [
        ['r1', '', 200, 35000, false],
        ['r2', 'new', 500, 40000, false],
        ['r9', 'del', -100, 50000, false],
      ],
    )
    assert.equal(c.tambah, 200 * 35000 + 500 * 40000)
    assert.equal(c.kurang, -5e6)
    const page = render('cco', D)
    assert.match(page.html, /Timbunan <i class="tg">item baru<\/i>/)
    assert.match(page.html, /Saluran <i class="tg">dihapus<\/i>/)
    // The earthwork module's key is no model key.
    assert.doesNotMatch(page.html, /model IFC/)
    // net = 22 jt × 1,11 = 24,42 jt on 100 jt: above 10 %.
    assert.match(page.text, /Perubahan \+24,42%/)
    assert.match(page.text, /Perpres 16\/2018 jo\. Perpres 12\/2021/)
    const at = pct =>
      render('cco', snapshot({ krev: 'k', revs: [{ ...rev, total: (22e6 * 1.11 * 100) / pct }] })).text
    assert.doesNotMatch(at(10), /melebihi 10%/)
    assert.match(at(10.01), /melebihi 10%/)
    assert.match(render('cco', snapshot()).text, /Belum ada revisi pembanding/)
    const same = { ...rev, d: D.rows.map(r => [r.id, r.k, r.u, r.s, r.v + 1e-10, r.hs, r.g]) }
    assert.match(
      render('cco', snapshot({ revs: [same] })).text,
      /Tidak ada perubahan volume antara Rev\.1 dan RAB saat ini\./,
    )
    const modelled = snapshot({ krev: 'k', revs: [{ ...rev, d: rev.d.filter(d => d[0] !== 'r3') }] })
    assert.match(
      render('cco', modelled).html,
      /Lapis AC-WC <i class="tg">item baru<\/i> <i class="tg m">model IFC<\/i>/,
    )
  })

  test('escalation: components by type and name, the clamp, complete and incomplete indices', () => {
    const D = snapshot()
    const comps = escComp(D)
    assert.deepEqual(
      comps.map(c => c.k),
      ['upah', 'semen', 'besi', 'agregat', 'alat'],
    )
    assert.ok(Math.abs(comps.reduce((s, c) => s + c.share, 0) - 100) < 1e-9)
    const equal = Object.fromEntries(
      comps.flatMap(c => [
        ['o_' + c.k, 120],
        ['n_' + c.k, 120],
      ]),
    )
    const e = escalation(D, { a: '0,5', vn: '1.000.000' }, { esk: equal })
    assert.equal(e.a, 0.35)
    assert.ok(Math.abs(e.Pn - 1) < 1e-12)
    assert.equal(Math.round(e.esc), 0)
    const up = escalation(D, { a: '0.15', vn: '1000000' }, { esk: { ...equal, n_upah: 132 } })
    const upah = comps.find(c => c.k === 'upah').share / 100
    assert.ok(Math.abs(up.esc - 1e6 * upah * 0.85 * 0.1) < 1e-6)
    assert.match(render('esk', D, {}, { esk: {} }).text, /Indeks belum lengkap/)
    assert.doesNotMatch(render('esk', D, {}, { esk: equal }).text, /Indeks belum lengkap/)
    const crewOnly = snapshot({ rows: [{ ...D.rows[0] }] })
    assert.deepEqual(
      escComp(crewOnly).map(c => c.n),
      ['Upah tenaga kerja', 'Peralatan'],
    )
  })

  test('letters, show-cause minutes, addendum and register', () => {
    const D = snapshot()
    assert.doesNotMatch(render('teguran', D, { ke: '2' }).text, /pemutusan kontrak/)
    const third = render('teguran', D, { ke: '3', minggu: '3' })
    assert.match(third.text, /SURAT TEGURAN KETIGA/)
    assert.match(third.text, /termasuk pemutusan kontrak\./)
    assert.match(
      third.text,
      /realisasi pekerjaan 24,00% sedangkan rencana 35,00% \(deviasi -11,00%, KONTRAK KRITIS\)/,
    )
    const scm = render('scm', D, { minggu: '3' })
    assert.match(scm.text, /progres kumulatif 40,00%/)
    assert.doesNotMatch(scm.text, /belum memenuhi kriteria kritis/)
    assert.match(render('scm', D, { minggu: '1', target: '' }).text, /belum memenuhi kriteria kritis/)
    const add = render('adendum', snapshot({ total: 122.1e6 }))
    assert.match(
      add.text,
      /semula Rp 111\.000\.000 menjadi Rp 122\.100\.000 \(bertambah Rp 11\.100\.000; \+10,00%\)/,
    )
    assert.doesNotMatch(add.text, /Waktu pelaksanaan semula/)
    assert.doesNotMatch(add.text, /melebihi 10%/)
    const longer = render('adendum', snapshot({ total: 130e6 }), { tambahHari: '30' })
    assert.match(longer.text, /semula 56 hari kalender menjadi 86 hari kalender/)
    assert.match(longer.text, /melebihi 10% nilai kontrak awal/)
    const reg = [
      {
        no: 'BA-STL/001/IV/2026',
        t: 'BA serah terima lapangan',
        tg: '2026-04-01',
        rev: '0',
        st: 'Diterbitkan',
        sel: true,
      },
      { no: 'LAIN/1', t: 'Surat', tg: '', ke: 'PPK' },
    ]
    const only = render('reg', D, {}, { reg: reg.map(e => ({ ...e, sel: false })) })
    assert.equal((only.html.match(/class="pg"/g) || []).length, 1)
    const both = render('reg', D, {}, { reg })
    assert.match(both.text, /^ ?PT Jalan Raya .*SURAT PENGANTAR DOKUMEN \(TRANSMITTAL\)/)
    assert.match(both.text, /BA-STL\/001\/IV\/2026 BA serah terima lapangan 0 1 berkas/)
    assert.match(both.text, /LAIN\/1 Surat 0 Diterbitkan PPK/)
  })
})
