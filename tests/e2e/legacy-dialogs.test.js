// The estimator's dialogs and the volume tab against the real loopback host: a custom
// item, an analysis picked into the bill, a manual analysis whose coefficient is refused,
// a pasted volume list, and the question and prompt of the overlay.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

let page, est
// One estimator page for the whole file, opened by the first test that needs it.
async function ready() {
  if (est) return
  page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  est = page.frame({ url: /\/legacy\/index\.html/ })
}

// Runs in the estimator page with its own modules (the same instances the page uses).
const inEst = (fn, arg) => est.evaluate(fn, arg)
const state = () =>
  inEst(async () => {
    const { S } = await import('./core/state.js')
    return JSON.parse(
      JSON.stringify({ hsd: S.hsd, ahsp: S.ahsp.filter(a => a.u), rab: S.rab, recent: S.recent, buy: S.buy }),
    )
  })
const toastText = () => est.locator('#toast').textContent()
const overlays = () => est.locator('.ov').count()

test('a custom item warns once about a same-named item, then is created with its purchase unit', async () => {
  await ready()
  await inEst(async () => {
    const { S, buildHM } = await import('./core/state.js')
    S.hsd.push({ k: 'Kost-1', n: 'Cat marka', s: 'kg', h: 0, t: 'B' })
    buildHM()
    const { openKost } = await import('./dialogs/kost.js')
    window.__kost = null
    openKost(code => (window.__kost = code), { n: 'cat  MARKA', s: 'KG' })
  })
  const dlg = est.locator('.ov .pk')
  assert.equal(await dlg.locator('.hd').textContent(), 'Tambah material / komponen kustom')
  assert.equal(await dlg.locator('#kk').inputValue(), 'Kost-2')

  await dlg.locator('#kn').fill('')
  await dlg.locator('#kok').click()
  assert.equal(await dlg.locator('.dmsg').textContent(), 'Isi nama dan satuan material.')

  await dlg.locator('#kn').fill('Cat marka')
  await dlg.locator('#kh').pressSequentially('125000')
  assert.equal(await dlg.locator('#kh').inputValue(), '125.000')
  await dlg.locator('#kbu').fill('kaleng')
  await dlg.locator('#kz').fill('2,5')
  await dlg.locator('#kok').click()
  assert.match(
    await dlg.locator('.dmsg').textContent(),
    /^Sudah ada “Cat marka” \(kg\) dengan kode Kost-1\. Klik Simpan/,
  )
  assert.equal((await state()).hsd.filter(r => r.k === 'Kost-2').length, 0)

  await dlg.locator('#kok').click()
  assert.equal(await overlays(), 0)
  assert.equal(await inEst(() => window.__kost), 'Kost-2')
  assert.equal(await toastText(), 'Material kustom Kost-2 – Cat marka ditambahkan.')
  const s = await state()
  assert.deepEqual(
    s.hsd.find(r => r.k === 'Kost-2'),
    { k: 'Kost-2', n: 'Cat marka', s: 'KG', h: 125000, t: 'B' },
  )
  assert.deepEqual(s.buy['Kost-2'], { o: '_c', u: 'kaleng', z: 2.5 })
})

test('the picker lists recent choices, ranks a query and puts the chosen analysis into the bill', async () => {
  await ready()
  await inEst(async () => {
    const { S } = await import('./core/state.js')
    S.recent = ['nope', S.ahsp[3].k]
    window.TKS.go('rab')
  })
  await est.locator('[data-badd="0"]').click() // the bill's "+ Tambah item pekerjaan"
  const dlg = est.locator('.ov .pk')
  assert.equal(await est.evaluate(() => document.activeElement.id), 'pkq')
  assert.equal(await dlg.locator('.it').count(), 1) // the unknown recent code is skipped
  assert.match(
    await dlg.locator('#pkf').textContent(),
    /^Terakhir dipakai\. Ketik kata kunci untuk mencari di \d+ item AHSP\.$/,
  )

  await dlg.locator('#pkq').fill('galian biasa')
  assert.match(await dlg.locator('#pkf').textContent(), /^\d+ item cocok/)
  const first = dlg.locator('.it').first()
  assert.match(await first.textContent(), /Galian Biasa/)
  assert.match(await first.textContent(), /harga belum lengkap/) // a fresh project has no prices
  const code = await dlg.locator('.it').nth(1).getAttribute('data-pick')
  await dlg.locator('#pkq').press('ArrowDown')
  await dlg.locator('#pkq').press('Enter')
  assert.equal(await overlays(), 0)
  const s = await state()
  assert.equal(s.rab.at(-1).a, code)
  assert.equal(s.recent[0], code)
  assert.equal(s.rab.length, 1)
  assert.equal(await est.locator('[data-i="0"][data-f="v"]').count(), 1) // the bill draws it

  // Escape and the veil close it without a choice.
  for (const how of ['Escape', 'veil']) {
    await inEst(async () => (await import('./dialogs/picker.js')).openPicker(() => (window.__picked = true)))
    if (how === 'Escape') await est.locator('#pkq').press('Escape')
    else await est.locator('.ov').click({ position: { x: 5, y: 5 } })
    assert.equal(await overlays(), 0, how)
  }
  assert.equal(await inEst(() => window.__picked), undefined)
})

test('the manual-analysis editor refuses a negative or unreadable coefficient and saves a valid one', async () => {
  await ready()
  await inEst(async () => {
    const { S, buildHM } = await import('./core/state.js')
    S.hsd.find(r => r.k === 'Kost-2').h = 200000
    buildHM()
    const { openPicker } = await import('./dialogs/picker.js')
    openPicker(code => (window.__made = code))
  })
  await est.locator('#pkm').click() // "+ AHSP manual"
  const dlg = est.locator('.ov .pk')
  assert.equal(await dlg.locator('.hd').textContent(), 'Buat AHSP manual')
  assert.equal(await dlg.locator('#aek').inputValue(), 'AM.001')
  await dlg.locator('#aen').fill('Marka jalan khusus')
  await dlg.locator('#aes').fill('m2')

  await dlg.locator('#aeq').fill('cat marka')
  await dlg.locator('#aer [data-hk="Kost-2"]').click()
  assert.equal(await est.evaluate(() => document.activeElement.getAttribute('data-cq')), '0')
  await dlg.locator('#aeq').fill('kost-2')
  await dlg.locator('#aer [data-hk="Kost-2"]').click()
  assert.equal(await toastText(), 'Komponen Kost-2 sudah ada di AHSP ini.')
  assert.equal(await dlg.locator('[data-cq]').count(), 1)

  // The page's input guards act first: a minus is dropped, a value without a digit is put back.
  const coef = dlg.locator('[data-cq="0"]')
  await coef.fill('-0,5')
  assert.equal(await coef.inputValue(), '0,5')
  assert.equal(await toastText(), 'Angka negatif tidak diterima.')
  await coef.fill('dua')
  await coef.press('Tab')
  assert.equal(await coef.inputValue(), '0')
  assert.equal(await toastText(), '“dua” bukan angka. Nilai sebelumnya dipertahankan.')
  // What gets past them is the editor's to refuse.
  await coef.fill('0,5x')
  assert.match(await coef.getAttribute('class'), /\bvbad\b/)
  await dlg.locator('#aeok').click()
  assert.equal(await toastText(), 'Koefisien Kost-2 tidak valid. Isi angka 0 atau lebih, mis. 0,25.')
  assert.equal(await overlays(), 1)
  assert.equal((await state()).ahsp.length, 0)

  await dlg.locator('[data-cq="0"]').fill('0,25')
  assert.doesNotMatch(await dlg.locator('[data-cq="0"]').getAttribute('class'), /\bvbad\b/)
  // 0,25 × Rp 200.000 = Rp 50.000; overhead 10 % gives Rp 55.000.
  assert.equal(await dlg.locator('#aesum').textContent(), 'Jumlah Rp 50.000 + overhead 10% = Rp 55.000')
  await dlg.locator('#aeok').click()
  assert.equal(await overlays(), 0)
  assert.equal(await inEst(() => window.__made), 'AM.001')
  const s = await state()
  assert.deepEqual(s.ahsp, [
    { k: 'AM.001', n: 'Marka jalan khusus', s: 'm2', d: '', u: 1, c: [{ k: 'Kost-2', q: 0.25 }] },
  ])
  assert.equal(s.recent[0], 'AM.001')

  // Editing it again shows the stored analysis, its coefficient in the Indonesian form; a
  // code of another analysis is refused.
  await inEst(async () => {
    const { ahspOf } = await import('./core/state.js')
    ;(await import('./dialogs/ahsp-editor.js')).openAhspEditor(ahspOf('AM.001'))
  })
  assert.equal(await dlg.locator('.hd').textContent(), 'Edit AHSP manual')
  assert.equal(await dlg.locator('[data-cq="0"]').inputValue(), '0,25')
  const builtIn = await inEst(async () => (await import('./core/state.js')).S.ahsp[0].k)
  await dlg.locator('#aek').fill(builtIn)
  await dlg.locator('#aeok').click()
  assert.equal(await toastText(), 'Kode ' + builtIn + ' sudah dipakai. Gunakan kode lain.')
  await dlg.locator('#ex').click()
  assert.equal(await overlays(), 0)
})

test('the volume tab fills a row from a pasted list and sums its detail lines', async () => {
  await ready()
  await inEst(async () => {
    const { S, touched } = await import('./core/state.js')
    S.rab.length = 0
    ;(await import('./kit/view-state.js')).vs.vOpen.clear()
    S.rab.push({ id: 'rvol0001', a: 'AM.001', v: 7, b: S.bag[0].id })
    touched() // what an edit's save counts
    window.TKS.go('vol')
  })
  const card = est.locator('details[data-vc="0"]')
  assert.match(await card.locator('summary').textContent(), /Marka jalan khusus AM\.001/)
  assert.match(await card.locator('summary').textContent(), /Input langsung/)
  await card.locator('summary').click()
  await card.locator('[data-vm="r"]').click() // "Rincian perhitungan" keeps the volume as a first line
  assert.deepEqual((await state()).rab[0].bv, [
    { d: 'Volume awal', n: '', p: '', l: '', t: '', v: '7', k: 0 },
  ])

  await est.locator('details[data-vc="0"] [data-vpaste="0"]').click()
  const dlg = est.locator('.ov .pk')
  assert.match(await dlg.locator('#pxp').textContent(), /Belum ada data yang ditempel\./)
  await dlg
    .locator('#pxt')
    .fill('Elemen\tLuas\nKolom K1\t3,24 m²\nKolom K2\t1.250\nTotal\t4,49\nTanpa angka\t-\n')
  assert.equal(await dlg.locator('#pxv').inputValue(), '1')
  assert.equal(await dlg.locator('#pxd').inputValue(), '0')
  assert.equal(await dlg.locator('#pxv option:checked').textContent(), 'Kolom 2 – Luas')
  assert.equal(
    await dlg.locator('#pxs').textContent(),
    '2 baris, total 4,49 m2. Baris berjudul total diabaikan.',
  )
  await dlg.locator('#pxr').check()
  await dlg.locator('#pxok').click()
  assert.equal(await overlays(), 0)
  assert.equal(await toastText(), '2 baris volume ditambahkan.')
  let row = (await state()).rab[0]
  assert.equal(row.vm, 'r')
  assert.deepEqual(
    row.bv.map(l => [l.d, l.v]),
    [
      ['Kolom K1', '3,24'],
      ['Kolom K2', '1,25'],
    ],
  )
  assert.equal(row.v, 4.49)

  // Typing in a line updates its volume and the card at once; "Kurangi" subtracts it.
  const open = est.locator('details[data-vc="0"]')
  assert.equal(await open.getAttribute('open'), '')
  await open.locator('[data-vl="1"][data-vf="v"]').fill('')
  await open.locator('[data-vl="1"][data-vf="n"]').fill('2')
  await open.locator('[data-vl="1"][data-vf="p"]').fill('1,5')
  assert.equal(await open.locator('[data-vlv="0:1"]').textContent(), '3')
  assert.equal(await open.locator('[data-vsum="0"]').textContent(), '6,24 m2')
  await open.locator('[data-vl="1"][data-vf="k"]').check()
  assert.equal(await open.locator('[data-vsum="0"]').textContent(), '0,24 m2')
  row = (await state()).rab[0]
  assert.equal(row.v, 0.24)
  assert.equal(row.bv[1].k, 1)

  // "Tutup semua" and "Buka semua"; back to direct mode keeps the volume.
  await est.locator('#vclose').click()
  assert.equal(await est.locator('details[data-vc="0"][open]').count(), 0)
  await est.locator('#vopen').click()
  assert.equal(await est.locator('details[data-vc="0"][open]').count(), 1)
  await est.locator('details[data-vc="0"] [data-vm=""]').click()
  assert.equal(await est.locator('[data-vv="0"]').inputValue(), '0,24')
  await page.screenshot({ path: artifactPath('legacy-volume.png') })
  assert.deepEqual(page.errors, [])
})

test('the question and the prompt answer by button, Enter and Escape, and keep focus inside', async () => {
  await ready()
  const ask = () =>
    inEst(() => {
      window.__ans = 'pending'
      import('./kit/ask.js').then(m =>
        m.ask('Hapus <b>semua</b>?', { ok: 'Hapus', danger: true }).then(v => (window.__ans = v)),
      )
    })
  const prompt = () =>
    inEst(() => {
      window.__ans = 'pending'
      import('./kit/ask.js').then(m =>
        m.promptText('Nama bagian', ['Divisi 1 – Umum'], '  Galian  ').then(v => (window.__ans = v)),
      )
    })
  const answer = () =>
    est
      .waitForFunction(() => window.__ans !== 'pending' && { v: window.__ans })
      .then(h => h.jsonValue())
      .then(o => o.v)
  const focused = () => est.evaluate(() => document.activeElement.textContent)

  await ask()
  await est.locator('.ov .ask-msg').waitFor()
  assert.equal(await est.locator('.ov .ask-msg').innerHTML(), 'Hapus &lt;b&gt;semua&lt;/b&gt;?')
  assert.equal(await focused(), 'Hapus')
  await est.locator('.ov [data-ask="1"]').press('Tab')
  assert.equal(await focused(), 'Batal') // around, not out into the page
  await est.locator('.ov [data-ask="0"]').press('Shift+Tab')
  assert.equal(await focused(), 'Hapus')
  await est.locator('.ov [data-ask="1"]').press('Escape')
  assert.equal(await answer(), false)
  await ask()
  await est.locator('.ov [data-ask="1"]').press('Enter')
  assert.equal(await answer(), true)

  await prompt()
  assert.equal(await est.locator('.ov [data-pt]').inputValue(), '  Galian  ')
  await est.locator('.ov [data-pt]').press('Enter')
  assert.equal(await answer(), 'Galian')
  await prompt()
  await est.locator('.ov [data-pt]').fill('   ')
  await est.locator('.ov [data-pt-ok]').click()
  assert.equal(await answer(), null)
  await prompt()
  await est.locator('.ov [data-pt]').press('Escape')
  assert.equal(await answer(), null)
  assert.equal(await overlays(), 0)
})
