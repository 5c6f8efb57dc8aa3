// A template project through the schedule, terms, monitoring, field report, revision and
// offer tabs in the real window under Xvfb. The photo goes in through the file input's own
// change event, as the window's file chooser would leave it.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { runWindow, PROBE_UNTIL, PROBE_NAMES } from './lib.js'

const PROBE =
  PROBE_UNTIL +
  `
  await until(() => document.querySelector('#start .card[data-v="jbl"]'), 'kartu template')
  document.querySelector('#start .card[data-v="jbl"]').click()
  await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem'), 'estimator')
  ` +
  PROBE_NAMES +
  `
  const toast = what => until(() => ($('#toast')?.textContent || '').includes(what) && $('#toast').textContent, 'pesan ' + what)
  const out = {}
  ;(await until(() => $('.ov.ask [data-ask="1"]'), 'pertanyaan harga')).click()
  const loc = await until(() => $('#hap[open] #loc'), 'panel harga otomatis')
  loc.value = 'Kota Surabaya'
  loc.dispatchEvent(new w.Event('change', { bubbles: true }))
  ;(await until(() => $('#hap[open] #aap:not([disabled])'), 'tombol terapkan')).click()
  await until(() => T.summary().total > 0, 'harga terisi')

  // Schedule: every row, its bars, the S-curve drawn without NaN.
  await go('jad')
  await until(() => $('.jadv'), 'tab jadwal')
  // Drawings below the fold wait until scrolled to.
  for (let lz; (lz = $('.jadv .lz')); ) {
    lz.scrollIntoView()
    await until(() => $('.jadv .lz') !== lz, 'gambar jadwal')
  }
  const jad = $('.jadv')
  out.rows = T.rabRows().filter(r => r.a).length
  out.jadRows = jad.querySelectorAll('.jdrows tbody tr').length
  out.gantt = jad.querySelectorAll('svg[aria-label="Diagram jadwal"]').length
  out.bars = jad.querySelectorAll('svg[aria-label="Diagram jadwal"] rect[rx="2"]').length
  out.curves = jad.querySelectorAll('svg[aria-label="Time schedule dan kurva S"]').length
  out.curve = jad.querySelector('svg.ts polyline')?.getAttribute('points') || ''
  out.jadBad = /NaN|Infinity|undefined/.test(jad.innerHTML)
  type(jad.querySelector('input[data-jdset="tm"]'), '2026-03-23')
  await until(() => [...doc.querySelectorAll('.jdcal b')].some(b => b.textContent.includes('Pelaksanaan 23 Maret 2026 s.d.')), 'tanggal mulai')

  // Terms: payments and the cash flow, by month.
  await go('ter')
  await until(() => $('.terv table.tter'), 'tabel termin')
  out.terRows = doc.querySelectorAll('.terv table.tter tbody tr').length
  out.cashChart = doc.querySelectorAll('.terv svg[aria-label="Grafik arus kas"]').length
  const per = $('.terv select[data-ter="per"]')
  per.value = 'b'
  per.dispatchEvent(new w.Event('change', { bubbles: true }))
  await until(() => [...doc.querySelectorAll('table.tcash th')].some(th => th.textContent.includes('Bulan')), 'arus kas bulanan')
  out.cash = $('.terv table.tcash').textContent

  // Monitoring: a week filled from the plan, then a row behind and done again.
  await go('mon')
  ;(await until(() => $('#mfill'), 'tombol isi')).click()
  out.monToast = await toast('diisi sesuai rencana')
  out.monStat = $('[data-ck="mstat"]').textContent
  out.monPR = [$('[data-ck="mP"]').textContent, $('[data-ck="mR"]').textContent]
  type(doc.querySelector('input[data-mon]'), '0')
  await until(() => !$('[data-ck="mstat"]').textContent.includes('Sesuai rencana'), 'status terlambat')
  out.monLate = $('[data-ck="mstat"]').textContent
  // Done in full: that row is ahead of its plan, so the week is no longer behind.
  const id = doc.querySelector('input[data-mon]').getAttribute('data-mon')
  doc.querySelector('[data-m100]').click()
  await until(() => doc.querySelector('input[data-mon]')?.value === '100', 'baris 100%')
  out.monDone = $('[data-ck="mstat"]').textContent
  out.monDoneId = doc.querySelector('input[data-mon]').getAttribute('data-mon') === id
  out.monPlanLine = /stroke-dasharray="6 4"/.test($('[data-sec="mon"] svg').innerHTML)

  // Field report with a photo put on the file input.
  await go('lh')
  ;(await until(() => $('#lgnew'), 'tombol laporan baru')).click()
  const dlg = await until(() => $('.pk[role="dialog"] #lgfile') && $('.pk[role="dialog"]'), 'dialog laporan')
  type(dlg.querySelector('#lgc'), 'Hujan ringan')
  type(dlg.querySelector('#lgj'), '2')
  type(dlg.querySelector('[data-tk="Pekerja"]'), '7')
  type(dlg.querySelector('#lgk'), 'Galian ruas 1 <b>selesai</b>')
  const c = doc.createElement('canvas')
  c.width = 1600
  c.height = 1200
  const g = c.getContext('2d')
  g.fillStyle = '#3a7'
  g.fillRect(0, 0, 1600, 1200)
  const blob = await new Promise(r => c.toBlob(r, 'image/png'))
  const dt = new w.DataTransfer()
  dt.items.add(new w.File([blob], 'progres.png', { type: 'image/png' }))
  const file = dlg.querySelector('#lgfile')
  file.files = dt.files
  file.dispatchEvent(new w.Event('change', { bubbles: true }))
  type(await until(() => $('.pk[role="dialog"] [data-fc]'), 'keterangan foto'), 'Galian STA 0+100')
  $('.pk[role="dialog"] [data-lg="ok"]').click()
  out.lhToast = await toast('disimpan')
  const img = await until(() => { const i = $('.lhc img'); return i && i.complete && i.naturalWidth && i }, 'foto di kartu')
  out.photo = { src: img.src.slice(0, 23), w: img.naturalWidth, h: img.naturalHeight, alt: img.alt }
  out.card = $('.lhc').textContent
  out.cardMarkup = doc.querySelectorAll('.lhc b:not(:first-child)').length
  out.lhSec = $('[data-sec="lh"]').textContent

  // A frozen revision, then an added row gives the change order.
  await go('rev')
  ;(await until(() => $('#radd'), 'tombol revisi')).click()
  type(await until(() => $('[data-pt]'), 'nama revisi'), 'RAB awal')
  $('[data-pt-ok]').click()
  out.revToast = await toast('Rev.0 disimpan')
  ;(await until(() => $('[data-rk]'), 'tombol kontrak')).click()
  await until(() => [...doc.querySelectorAll('tr.chg')].some(tr => tr.textContent.includes('(kontrak)')), 'revisi kontrak')
  await T.addRab([{ a: '3.1.(1)', v: 5, u: 'Galian tambahan' }])
  await go('rab')
  await go('rev')
  const cco = await until(() => $('[data-sec="cco"] [data-ck="ctb"]') && $('[data-sec="cco"]'), 'perubahan kontrak')
  out.cco = cco.textContent
  out.ccoAdd = cco.querySelector('[data-ck="ctb"]').textContent
  out.ccoLess = cco.querySelector('[data-ck="ckr"]').textContent

  // The offer: rounded, in words.
  T.setProject({ pnm: 'PT Bina Jalan', pdir: 'Budi' })
  await go('bq')
  type(await until(() => $('[data-pen="ohp"]'), 'penawaran'), '0')
  const pen = await until(() => $('[data-sec="pen"] [data-ck="pbul"]') && $('[data-sec="pen"]'), 'bagian penawaran')
  await until(() => $('[data-sec="pen"]').textContent.includes('BU&K penawaran 0%'), 'BU&K 0%')
  out.pen = $('[data-sec="pen"]').textContent
  out.penRounded = $('[data-sec="pen"] [data-ck="pbul"]').textContent
  return out
`

test('a template project through schedule, terms, monitoring, field report, revision and offer', async () => {
  const win = await runWindow({ probe: PROBE, timeoutMs: 90000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'probe: ' + JSON.stringify(r) + win.stderr)
    assert.ok(r.rows >= 20, 'rows ' + r.rows)
    assert.equal(r.jadRows, r.rows)
    assert.equal(r.gantt, Math.ceil(r.rows / 30))
    assert.ok(r.bars >= r.rows - 2, 'bars ' + r.bars)
    assert.ok(r.curves >= 1)
    assert.ok(r.curve.split(' ').length > 2 && !/NaN/.test(r.curve), r.curve)
    assert.equal(r.jadBad, false)

    assert.ok(r.terRows >= 7, 'term rows ' + r.terRows)
    assert.equal(r.cashChart, 1)
    assert.match(r.cash, /Maret 2026/)

    assert.match(r.monToast, /Realisasi minggu 1 diisi sesuai rencana\./)
    assert.equal(r.monStat, 'Sesuai rencana')
    assert.equal(r.monPR[0], r.monPR[1])
    assert.match(r.monLate, /Terlambat|KONTRAK KRITIS/)
    assert.ok(r.monDoneId)
    assert.doesNotMatch(r.monDone, /Terlambat|KONTRAK KRITIS/)
    assert.ok(r.monPlanLine)

    assert.match(r.lhToast, /^Laporan .* disimpan\.$/)
    assert.deepEqual(r.photo, { src: 'data:image/jpeg;base64,', w: 1000, h: 750, alt: 'Galian STA 0+100' })
    assert.match(r.card, /Galian ruas 1 <b>selesai<\/b>/)
    assert.equal(r.cardMarkup, 0)
    assert.match(r.lhSec, /1 hari tercatat · 1 hari hujan \(2 jam\)/)

    assert.match(r.revToast, /Rev\.0 disimpan\./)
    assert.match(r.cco, /Galian tambahan \(pekerjaan baru\)/)
    assert.equal(r.ccoLess, 'Rp 0')
    assert.notEqual(r.ccoAdd, 'Rp 0')

    assert.match(r.pen, /Penyedia: PT Bina Jalan · BU&K penawaran 0%/)
    assert.match(r.pen, /Terbilang: .+ rupiah/)
    assert.match(r.penRounded, /\.000$/)
  } finally {
    await win.stop()
  }
})
