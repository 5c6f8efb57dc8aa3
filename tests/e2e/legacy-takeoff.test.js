// The quantity calculators from the volume tab against the real loopback host: a rebar
// element and a station list written as volume lines, a DXF layer read into a row.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, tks } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

async function volumeTab(rows) {
  const page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await tks(page, (T, a) => T.addRab(a), rows)
  await tks(page, T => T.go('vol'))
  const est = estimator(page)
  await est.locator('#volv').waitFor()
  await est.locator('#vopen').click()
  return { page, est }
}

const lineTexts = (est, i) =>
  est.locator(`input[data-vr="${i}"][data-vf="d"]`).evaluateAll(l => l.map(x => x.value))

test('rebar and cross-section calculators write their tagged lines; the user’s line stays', async () => {
  const { page, est } = await volumeTab([
    { a: '7.3.(1)', v: 0 },
    { a: '3.1.(1)', v: 0 },
  ])
  const card0 = est.locator('details[data-vc="0"]')
  await card0.locator('button[data-vm="r"]').click()
  await est.locator('input[data-vr="0"][data-vl="0"][data-vf="d"]').fill('Tambahan stek')
  await est.locator('input[data-vr="0"][data-vl="0"][data-vf="v"]').fill('25')

  await est.locator('details[data-vc="0"] .vbody > .bar button[data-vt="bs"]').click()
  const dlg = est.locator('[role="dialog"][aria-label="Hitung pembesian"]')
  await dlg.waitFor()
  // Beam 3 m, defaults: 4 Ø10 and 21 stirrups Ø8 of 0,53 m.
  await dlg.locator('input[data-ce="0"][data-cf="L"]').fill('3')
  await dlg.locator('b[data-cr="0"]', { hasText: '12,38 kg' }).waitFor()
  assert.match(await dlg.innerText(), /Ø8 sengkang 21 bh\/elemen × 0,530 m/)
  assert.ok(await dlg.locator('svg[aria-label="Penampang"]').isVisible())
  assert.equal(await dlg.locator('select[data-ce="0"][data-cf="lm"]').inputValue(), 'sni')
  await dlg.locator('select[data-cadd]').selectOption('manual')
  await dlg.locator('input[data-ce="1"][data-cf="pj"]').fill('10')
  await dlg.locator('input[data-ce="1"][data-cf="d"]').fill('Stek <pile>')
  await dlg.locator('[data-ctot]', { hasText: '18,55 kg' }).waitFor()
  await page.screenshot({ path: artifactPath('takeoff-rebar.png') })
  await dlg.locator('button[data-cok]').click()
  await est.locator('#toast', { hasText: 'Pembesian 43,55 kg dimasukkan ke volume.' }).waitFor()
  assert.deepEqual(await lineTexts(est, 0), [
    'Tambahan stek',
    'Balok / kolom / sloof / ring balk (pembesian)',
    'Stek <pile> (pembesian)',
  ])
  await est
    .locator('details[data-vc="0"] .vbody > .bar button[data-vt="bs"]', { hasText: 'Hitung pembesian (2)' })
    .waitFor()

  // Saving again replaces only the calculator's lines.
  await est.locator('details[data-vc="0"] .vbody > .bar button[data-vt="bs"]').click()
  await dlg.locator('button[data-cdel="1"]').click()
  await dlg.locator('button[data-cok]').click()
  await est.locator('#toast', { hasText: 'Pembesian 37,38 kg' }).waitFor()
  assert.equal((await lineTexts(est, 0)).length, 2)

  await est.locator('details[data-vc="1"] .vbody > .bar button[data-vt="pm"]').click()
  const pm = est.locator('[role="dialog"][aria-label="Hitung penampang"]')
  await pm.waitFor()
  await pm.locator('textarea[data-cf="tx"]').fill('0+100 6\n0+000 10\n0+050 14')
  await pm.locator('[data-ctot]', { hasText: '1.100 m³' }).waitFor()
  assert.match(await pm.innerText(), /3 STA, panjang 100 m/)
  await pm.locator('button[data-cok]').click()
  await est
    .locator('#toast', { hasText: 'Volume 1.100 m3 dari perhitungan penampang/lapisan dimasukkan.' })
    .waitFor()
  assert.match(await est.locator('[data-vsum="1"]').innerText(), /1\.100/)
  // The row measured from lines shows how its pay item is measured.
  const hint = est.locator('details[data-vc="1"] .vg')
  assert.match(await hint.innerText(), /Cara mengisi\s+Galian badan jalan/)
  assert.equal(await hint.locator('button[data-vt="pm"]').count(), 1)
  await page.close()
})

test('a DXF layer read into volume lines, the binary drawing refused', async () => {
  const { page, est } = await volumeTab([{ a: '3.1.(1)', v: 12.5 }])
  await est.locator('input[data-vs="0"]').fill('manual')
  await est.locator('details[data-vc="0"] .vbody > .bar button[data-vt="dxf"]').click()
  const dlg = est.locator('[role="dialog"][aria-label="Ambil dari DXF"]')
  await dlg.waitFor()
  const square = [
    '0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC',
    '0\nSECTION\n2\nENTITIES',
    '0\nLWPOLYLINE\n8\nSALURAN <A>\n70\n1\n10\n0\n20\n0\n10\n10000\n20\n0\n10\n10000\n20\n10000\n10\n0\n20\n10000',
    '0\nINSERT\n8\nRAMBU\n2\nR1',
    '0\nENDSEC\n0\nEOF\n',
  ].join('\n')
  const input = dlg.locator('input[data-dxf-file]')
  await input.setInputFiles({
    name: 'bin.dxf',
    mimeType: 'application/dxf',
    buffer: Buffer.from('AutoCAD Binary DXF\r\n\x1a\x00'),
  })
  await dlg.getByText('File DXF biner belum didukung. Simpan ulang sebagai DXF ASCII.').waitFor()
  assert.ok(await dlg.locator('button[data-dxf-ok]').isDisabled())
  await input.setInputFiles({ name: 'jalan.dxf', mimeType: 'application/dxf', buffer: Buffer.from(square) })
  const row = dlg.locator('tr', { hasText: 'SALURAN <A>' })
  await row.waitFor()
  assert.match(await dlg.innerText(), /terbaca dari file: mm · 2 layer · 2 objek/)
  assert.match(await row.innerText(), /40\s+100\s+1/)
  await row.locator('select[data-dm]').selectOption('area')
  await row.locator('input[data-df]').fill('0,3')
  await row.locator('[data-dr]', { hasText: '30' }).waitFor()
  await dlg.locator('button[data-dxf-ok]').click()
  await est.locator('#toast', { hasText: '1 baris dari DXF ditambahkan. Volume sekarang 42,5.' }).waitFor()
  assert.deepEqual(await lineTexts(est, 0), ['manual', 'DXF layer SALURAN <A> – luas tertutup'])
  await page.screenshot({ path: artifactPath('takeoff-dxf.png') })
  await page.close()
})
