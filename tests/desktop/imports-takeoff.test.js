// The imports and the take-off tools in the real window under Xvfb: a work list and a price
// list chosen through the dialogs' file inputs, the rebar calculator and a DXF drawing
// written into volume lines.
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { test } from 'node:test'
import * as X from '@e965/xlsx'

import { runWindow, PROBE_BLANK } from './lib.js'
import { DB } from '../../ui/legacy/ahsp-db.js'
import { dxfParse } from '../../ui/legacy/takeoff/dxf.js'
import { fmtIn, roundDp } from '../../ui/shared/format.js'
import { strayColumnBook } from '../node/fixtures/price-books.js'

const CODES = ['3.2.(1)', '7.3.(1)', '2.2.(1)']
const DXF = '/work/shared/samples/dxf/polylines.dxf'

function workList() {
  const rows = [
    ['No', 'Uraian Pekerjaan', 'Sat.', 'Volume'],
    ['', 'I. PEKERJAAN UJI', '', ''],
  ]
  CODES.forEach((k, i) => {
    const a = DB.a.find(x => x[0] === k)
    rows.push([i + 1, a[1], a[2], 10 * (i + 1) + 0.5])
  })
  rows.push(['', 'Sub Total', '', ''])
  const wb = X.utils.book_new()
  X.utils.book_append_sheet(wb, X.utils.aoa_to_sheet(rows), 'RAB')
  return Buffer.from(X.write(wb, { type: 'buffer', bookType: 'xlsx' })).toString('base64')
}

const probe = (xlsx, dxf) =>
  PROBE_BLANK +
  `
  // Files are handed to an input the way a file chooser does; the objects come from the
  // estimator frame's own realm.
  const choose = (input, name, bytes) => {
    const dt = new w.DataTransfer()
    dt.items.add(new w.File([bytes], name))
    input.files = dt.files
    input.dispatchEvent(new w.Event('change', { bubbles: true }))
  }
  const b64 = s => Uint8Array.from(atob(s), c => c.charCodeAt(0))
  const toast = async what => (await until(() => doc.querySelector('#toast.on')?.textContent.includes(what) && $('#toast').textContent, 'toast ' + what))
  const lines = i => [...doc.querySelectorAll('input[data-vr="' + i + '"][data-vf="d"]')].map(x => x.value)
  const out = {}

  await go('rab')
  $('#imrab').click()
  await until(() => $('#wimp'), 'dialog impor pekerjaan')
  choose($('#wif'), 'rab-lama.xlsx', b64(${JSON.stringify(xlsx)}))
  await until(() => $('#wimp .impt'), 'tabel tinjauan')
  out.workInfo = $('#win').textContent
  $('#wiok').click()
  out.workToast = await toast('pekerjaan diimpor')
  out.rows = T.rabRows().map(r => [r.a, r.v, r.bag])

  await go('hsd')
  const items = T.hsdList().filter(r => /^[\\x20-\\x7e]+$/.test(r.n)).filter((r, i, all) => all.filter(x => x.n.toLowerCase() === r.n.toLowerCase()).length === 1).slice(0, 5)
  const csv = 'No;Uraian Barang;Satuan;Harga Satuan (Rp)\\r\\n' + items.map((r, i) => (i + 1) + ';' + r.n + ';' + r.s + ';' + (20000 + 1000 * i)).join('\\r\\n') + '\\r\\n'
  $('#sshb').click()
  await until(() => $('#sshd'), 'dialog harga')
  choose($('#ssf'), 'ssh-uji.csv', new TextEncoder().encode(csv))
  await until(() => $('#sshd .impt'), 'tabel harga')
  out.priceInfo = $('#ssn').textContent
  $('#ssok').click()
  out.priceToast = await toast('harga dasar diperbarui')
  const now = new Map(T.hsdList().map(r => [r.k, r.h]))
  out.prices = items.map((r, i) => [now.get(r.k), 20000 + 1000 * i])

  await go('vol')
  await until(() => $('#volv'), 'tab volume')
  $('#vopen')?.click()
  const ri = T.rabRows().findIndex(r => r.a === '7.3.(1)')
  ;(await until(() => $('details[data-vc="' + ri + '"] .vbody > .bar button[data-vt="bs"]'), 'tombol pembesian')).click()
  const bs = await until(() => $('[role="dialog"][aria-label="Hitung pembesian"]'), 'dialog pembesian')
  const L = bs.querySelector('input[data-ce="0"][data-cf="L"]')
  L.value = '3'
  L.dispatchEvent(new w.Event('input', { bubbles: true }))
  await until(() => bs.querySelector('[data-ctot]').textContent.includes('12,38 kg'), 'total pembesian')
  bs.querySelector('button[data-cok]').click()
  out.rebarToast = await toast('Pembesian')
  await until(() => lines(ri).length, 'baris pembesian')
  out.rebarLines = lines(ri)
  out.rebarVolume = T.rabRow(ri).v

  const di = T.rabRows().findIndex(r => r.a === '3.2.(1)')
  ;(await until(() => $('details[data-vc="' + di + '"] .vbody > .bar button[data-vt="dxf"]'), 'tombol DXF')).click()
  const dx = await until(() => $('[role="dialog"][aria-label="Ambil dari DXF"]'), 'dialog DXF')
  choose(dx.querySelector('input[data-dxf-file]'), 'polylines.dxf', b64(${JSON.stringify(dxf)}))
  const unit = await until(() => dx.querySelector('select[data-du]'), 'tabel layer')
  out.dxfInfo = dx.querySelector('[data-dxf-out] .note').textContent
  unit.value = '6'
  unit.dispatchEvent(new w.Event('change', { bubbles: true }))
  const pick = await until(() => dx.querySelector('input[data-dl="0"]'), 'layer')
  pick.checked = true
  pick.dispatchEvent(new w.Event('change', { bubbles: true }))
  await until(() => !dx.querySelector('button[data-dxf-ok]').disabled, 'tombol tambahkan')
  dx.querySelector('button[data-dxf-ok]').click()
  out.dxfToast = await toast('dari DXF')
  out.dxfLines = lines(di)
  out.dxfLengths = [...doc.querySelectorAll('input[data-vr="' + di + '"][data-vf="p"]')].map(x => x.value)
  out.dxfVolume = T.rabRow(di).v
  return out
`

test('work list, price list, rebar and DXF in the window', async () => {
  const dxf = readFileSync(DXF)
  const win = await runWindow({ probe: probe(workList(), dxf.toString('base64')), timeoutMs: 90000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'probe: ' + JSON.stringify(r) + win.stderr)
    assert.match(r.workInfo, /^3 item bervolume dalam 1 kelompok/)
    assert.equal(r.workToast, '3 pekerjaan diimpor. Periksa tab Validasi & audit.')
    assert.deepEqual(
      r.rows,
      CODES.map((k, i) => [k, 10 * (i + 1) + 0.5, 'Pekerjaan Uji']),
    )

    assert.match(r.priceInfo, /^5 baris harga, 5 cocok/)
    assert.equal(r.priceToast, '5 harga dasar diperbarui dari file HSPK/SSH.')
    for (const [got, want] of r.prices) assert.equal(got, want)

    assert.equal(r.rebarToast, 'Pembesian 12,38 kg dimasukkan ke volume.')
    assert.ok(r.rebarLines.includes('Balok / kolom / sloof / ring balk (pembesian)'), r.rebarLines.join('|'))
    assert.equal(r.rebarVolume, 12.38)

    const layer = dxfParse(dxf.toString('latin1')).L[0]
    // The typed volume stays as the first line, named by where it came from.
    assert.deepEqual(r.dxfLines, ['impor Excel', 'DXF layer ' + layer.n + ' – panjang'])
    // Twelve polylines; their vertex and end records are no objects of their own.
    assert.match(r.dxfInfo, /^satuan tidak tercatat di file, periksa pilihan ini · 1 layer · 12 objek$/)
    assert.equal(r.dxfLengths.at(-1), fmtIn(roundDp(layer.len, 4)))
    assert.equal(r.dxfVolume, roundDp(10.5 + roundDp(layer.len, 4), 4))
    assert.match(r.dxfToast, /^1 baris dari DXF ditambahkan\. Volume sekarang 2\.143,2717\.$/)
  } finally {
    await win.stop()
  }
})

test('a workbook with a stray cell in column XFD of 6.000 rows, read in the window', async () => {
  const xfd = Buffer.from(strayColumnBook(6000)).toString('base64')
  const probe =
    PROBE_BLANK +
    `
  const dt = new w.DataTransfer()
  dt.items.add(new w.File([Uint8Array.from(atob(${JSON.stringify(xfd)}), c => c.charCodeAt(0))], 'ssh-xfd.xlsx'))
  await go('hsd')
  $('#sshb').click()
  await until(() => $('#sshd'), 'dialog harga')
  const input = $('#ssf')
  input.files = dt.files
  input.dispatchEvent(new w.Event('change', { bubbles: true }))
  await until(() => /baris harga/.test($('#ssn').textContent), 'baris harga')
  return { labels: [...$('#ssd').options].map(o => o.textContent), foot: $('#ssn').textContent }
`
  const win = await runWindow({ probe, timeoutMs: 90000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'probe: ' + JSON.stringify(r) + win.stderr)
    assert.deepEqual(r.labels, ['1 – Pasir 0', '2 – m3', '3 – 250000', '16384 – x'])
    assert.match(r.foot, /^\d+ baris harga, \d+ cocok/)
  } finally {
    await win.stop()
  }
})
