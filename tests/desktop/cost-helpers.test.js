// The cost helpers from their tabs in the real window under Xvfb: the hire rate written into
// an equipment price, a productivity analysis used by a bill row, a material's price at site.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { runWindow, PROBE_BLANK } from './lib.js'

const PROBE =
  PROBE_BLANK +
  `
  const pick = (el, v) => {
    el.value = v
    el.dispatchEvent(new w.Event('change', { bubbles: true }))
  }
  const toast = what => until(() => ($('#toast')?.textContent || '').includes(what), 'pesan ' + what)
  const rowWith = (root, label, value) =>
    [...root.querySelectorAll('tr')].find(tr => tr.textContent.includes(label) && tr.textContent.includes(value))
  const out = {}

  // Hire rate of the excavator into its hourly basic price.
  T.addRab([{ a: '2.1.(1)', v: 100 }])
  T.go('alat')
  const sw = await until(() => $('#swv #swk'), 'panel sewa alat')
  pick(sw, 'E10')
  const ok = await until(() => { const b = $('#swok'); return b && !b.disabled && b.textContent.includes('Pakai Rp 573.770') && b }, 'tombol pakai')
  ok.click()
  await toast('Harga sewa Excavator diperbarui.')
  out.e10 = T.hsdList().find(r => r.k === 'E10')
  out.hireShown = await until(() => /Harga saat ini: Rp 573\\.770 per jam/.test($('#swv').textContent), 'harga saat ini')

  // Productivity of a motor grader into a manual analysis, used by a bill row.
  T.hsdSet([{ k: 'E13', h: 450000 }])
  T.go('ahsp')
  ;(await until(() => $('#prdo'), 'tombol produktivitas')).click()
  const dlg = await until(() => $('#prdd'), 'dialog produktivitas')
  pick(dlg.querySelector('#prdt'), 'mg')
  await until(() => rowWith($('#prdd'), 'Kapasitas produksi Q', '94,500 m3/jam'), 'kapasitas Q')
  pick($('#prdd #prda'), 'E13')
  $('#prdd #prdok').click()
  const ed = await until(() => [...doc.querySelectorAll('.pk')].find(p => p.textContent.includes('Buat AHSP manual')), 'editor AHSP')
  const code = ed.querySelector('#aek').value
  out.prdName = ed.querySelector('#aen').value
  ed.querySelector('#aeok').click()
  await toast('AHSP manual ' + code + ' dibuat dari perhitungan produktivitas.')
  await T.addRab([{ a: code, v: 50 }])
  out.prdCode = code
  out.prdInBill = T.rabRows().some(r => r.a === code)
  out.prdL = T.project().prdL
  T.go('lap')
  out.prodSec = (await until(() => $('#lapv section[data-sec="prod"]'), 'bagian produktivitas')).textContent

  // The price of a material at site, applied to its basic price.
  await T.addRab([{ a: '2.2.(1)', v: 20 }])
  T.hsdSet([
    { k: 'E10', h: 600000 },
    { k: 'E35', h: 400000 },
    { k: 'M02', h: 200000 },
  ])
  T.go('hsd')
  ;(await until(() => $('#hlok'), 'tombol HSD lokasi')).click()
  const hl = await until(() => $('#hlokd #hlm'), 'dialog HSD lokasi')
  pick(hl, 'M02')
  await until(() => rowWith($('#hlokd'), 'HSD Batu Kali di lokasi', 'Rp 348.974'), 'HSD di lokasi')
  out.hlTools = [$('#hlokd #hlek').value, $('#hlokd #hldk').value]
  $('#hlokd #hlok').click()
  await toast('Harga Batu Kali di lokasi: Rp 349.000 per m3.')
  out.m02 = T.hsdList().find(r => r.k === 'M02')
  const row = await until(() => [...doc.querySelectorAll('#hsdv tr')].find(tr => tr.querySelector('input[data-f="k"]')?.value === 'M02' && tr.querySelector('.hss')?.textContent.includes('HSD di lokasi')), 'baris M02')
  out.m02Shown = row.querySelector('input[data-f="h"]').value
  T.go('lap')
  out.hlokSec = (await until(() => $('#lapv section[data-sec="hlok"]'), 'bagian HSD lokasi')).textContent
  return out
`

test('cost helpers in the window: hire rate, productivity analysis, price at site', async () => {
  const win = await runWindow({ probe: PROBE, timeoutMs: 90000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'probe: ' + JSON.stringify(r) + win.stderr)
    assert.equal(r.e10.h, 573770)
    assert.equal(r.e10.src, 'Analisa biaya sewa alat')

    assert.equal(r.prdName, 'Penghamparan 1 m³ lapisan dengan motor grader')
    assert.ok(r.prdInBill)
    assert.deepEqual(
      r.prdL.map(p => [p.k, p.al]),
      [[r.prdCode, 'E13']],
    )
    assert.match(r.prodSec, /Analisa produktivitas alat berat/)
    assert.ok(r.prodSec.includes(r.prdCode + ' Penghamparan'), r.prodSec)
    assert.match(r.prodSec, /Alat = 1 ÷ Q = 0,01058 jam/)

    assert.deepEqual(r.hlTools, ['E10', 'E35'])
    assert.equal(r.m02.h, 349000)
    assert.match(r.m02.src, /^HSD di lokasi = harga sumber Rp 200\.000/)
    assert.match(r.m02Shown, /^349\.000/)
    assert.match(r.hlokSec, /1\. M02 Batu Kali – di lokasi pekerjaan/)
    assert.match(r.hlokSec, /dipakai di Harga dasar: Rp 349\.000 per m3/)
  } finally {
    await win.stop()
  }
})
