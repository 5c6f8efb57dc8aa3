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

test('formwork elements written as "bk" lines and printed in the report', async () => {
  const { page, est } = await volumeTab([{ a: '7.1.(17)', v: 0 }])
  await est.locator('details[data-vc="0"] .vbody > .bar button[data-vt="bk"]').click()
  const dlg = est.locator('[role="dialog"][aria-label="Hitung bekisting"]')
  await dlg.waitFor()
  assert.match(await dlg.innerText(), /Hitung luas bekisting/)
  // The analysis names no element, so a beam is offered: 10 m of 15 × 25 cm, 2 sides + bottom.
  assert.match(await dlg.locator('[data-card="0"]').innerText(), /1\. Balok \/ ring balk/)
  await dlg.locator('input[data-ce="0"][data-cf="L"]').fill('10')
  await dlg.locator('b[data-cr="0"]', { hasText: '6,5 m²' }).waitFor()
  assert.match(await dlg.innerText(), /\(2 × 25 \+ 15\) cm × 10 m/)
  assert.ok(await dlg.locator('svg[aria-label="Gambar bekisting"]').isVisible())
  // Tie beam 50 m with a bottom form: 50 × 55 ÷ 100.
  await dlg.locator('select[data-cadd]').selectOption('sl')
  await dlg.locator('input[data-ce="1"][data-cf="L"]').fill('50')
  await dlg.locator('input[data-ce="1"][data-cf="d"]').fill('Sloof <A>')
  await dlg.locator('b[data-cr="1"]', { hasText: '20 m²' }).waitFor()
  await dlg.locator('select[data-ce="1"][data-cf="bw"]').selectOption('1')
  await dlg.locator('b[data-cr="1"]', { hasText: '27,5 m²' }).waitFor()
  // Two openings of 1,5 m² subtract 3 m²; an element with no area is not kept.
  await dlg.locator('select[data-cadd]').selectOption('pg')
  await dlg.locator('input[data-ce="2"][data-cf="n"]').fill('2')
  await dlg.locator('input[data-ce="2"][data-cf="A"]').fill('1,5')
  await dlg.locator('b[data-cr="2"]', { hasText: '-3 m²' }).waitFor()
  await dlg.locator('select[data-cadd]').selectOption('ko')
  await dlg.locator('[data-ctot]', { hasText: '31 m²' }).waitFor()
  await dlg.locator('button[data-cok]').click()
  await est.locator('#toast', { hasText: 'Bekisting 31 m² dimasukkan ke volume.' }).waitFor()
  assert.deepEqual(await lineTexts(est, 0), [
    'Balok / ring balk (2 sisi + bawah) (bekisting)',
    'Sloof <A> (bekisting)',
    'Pengurang (lubang/bukaan) (bekisting)',
  ])
  const row = await (
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('rab-jt-v1') || '{}').rab?.[0]?.bk)
  ).evaluate(() => JSON.parse(localStorage.getItem('rab-jt-v1')).rab[0])
  assert.deepEqual(
    row.bv.map(l => [l.src, l.v, l.k]),
    [
      ['bk', '6,5', 0],
      ['bk', '27,5', 0],
      ['bk', '-3', 0],
    ],
  )
  assert.equal(+row.v, 31)
  assert.deepEqual(
    row.bk.rows.map(e => e.t),
    ['bl', 'sl', 'pg'],
  )
  await est
    .locator('details[data-vc="0"] .vbody > .bar button[data-vt="bk"]', { hasText: 'Hitung bekisting (3)' })
    .waitFor()

  await tks(page, T => T.go('lap'))
  const bek = est.locator('#lapv section[data-sec="bek"]')
  await bek.waitFor()
  // Sections off screen skip layout and have no rendered text until they come into view.
  await bek.scrollIntoViewIfNeeded()
  await bek.evaluate(el => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))))
  const text = await bek.innerText()
  assert.match(text, /Perhitungan bekisting/)
  assert.match(text, /Sloof <A> \(Sloof\)\s+1\s+\(2 × 20 \+ 15\) cm × 50 m\s+27,5\b/)
  assert.match(text, /dikurangkan 1,5 m² per lubang\s+-3\b/)
  assert.match(text, /Total\s+31 m²/)
  await page.close()
})
