// The validation gate before a print and an export, the draft marks and the verification
// code on what comes out, the validation tab's jumps to the faulty row, and the input guards,
// against the real loopback host.
import assert from 'node:assert/strict'
import { existsSync } from 'node:fs'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath, openFrame, waitUntil, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady, readCsv } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

let page, est
async function ready() {
  if (est) return
  page = await openFrame(browser, host)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  est = page.frame({ url: /\/legacy\/index\.html/ })
  // Printing is recorded, not started: what the print would carry at that moment.
  await est.evaluate(() => {
    window.__printed = []
    window.print = () =>
      window.__printed.push({
        pgs: document.getElementById('pgs').textContent,
        rek: document.querySelector('.rek-sec')?.textContent || '',
        // Drawn after the summary panel refreshed the latest result.
        banner: document.querySelector('.vbn')?.textContent || '',
      })
  })
}

const inEst = (fn, arg) => est.evaluate(fn, arg)

// Two priced rows of an own analysis; `v2` is the second row's volume.
const load = v2 =>
  inEst(async v => {
    const { S, buildHM } = await import('./core/state.js')
    const { redraw } = await import('./kit/drawn.js')
    const { vs } = await import('./kit/view-state.js')
    S.hsd = S.hsd
      .filter(h => h.k !== 'L.01' && h.k !== 'M.99')
      .concat([
        { k: 'L.01', n: 'Pekerja uji', s: 'OH', h: 100000 },
        { k: 'M.99', n: 'Pasir uji', s: 'm3', h: 0 },
      ])
    S.ahsp = S.ahsp
      .filter(a => a.k !== 'M.01')
      .concat([{ k: 'M.01', n: 'Galian manual uji', s: 'm3', u: 1, g: 'Manual', c: [{ k: 'L.01', q: 0.5 }] }])
    S.bag = [{ id: 'b0', n: 'Persiapan' }]
    S.rab = [
      { id: 'r1', a: 'M.01', v: 10, b: 'b0', u: 'Pertama' },
      { id: 'r2', a: 'M.01', v, b: 'b0', u: 'Kedua' },
    ]
    Object.assign(S.set, { proyek: 'Jalan Uji', lok: 'Merauke', pj: 'Budi' })
    buildHM()
    vs.tab = 'rek'
    redraw()
  }, v2)

const show = tab =>
  inEst(async t => {
    const { vs } = await import('./kit/view-state.js')
    const { redraw } = await import('./kit/drawn.js')
    vs.tab = t
    redraw()
  }, tab)

const printed = () => inEst(() => window.__printed.splice(0))
const gateBox = () => est.locator('.ov.vg [role="alertdialog"]')

test('a draft estimate: the gate dialog, then a print marked as draft; the veil and "Lihat dan perbaiki" print nothing', async () => {
  await ready()
  await load(0)
  // The summary strip and the banner of the recap tab, from levels 1 and 2 of the draw.
  assert.match(await est.locator('.hval').innerText(), /⛔ 1 kesalahan kritis/)
  assert.match(
    await est.locator('.vbn').innerText(),
    /Hasil di tab ini belum valid\. Ada 1 kesalahan kritis di data sebelumnya, sehingga angka/,
  )

  await est.locator('#rkp').click()
  const box = gateBox()
  await box.waitFor()
  assert.equal(await box.getAttribute('aria-label'), 'Pemeriksaan sebelum mencetak')
  const text = await box.innerText()
  assert.match(text, /Pemeriksaan otomatis sebelum mencetak/)
  assert.match(text, /⛔ 1 kesalahan kritis\. Dokumen final diblokir\./)
  assert.match(text, /T1\s+Volume item I\.2 “Kedua” belum dihitung \(masih 0\)\./)
  assert.equal(await box.locator('button', { hasText: 'Lanjutkan' }).count(), 0)
  await page.screenshot({ path: artifactPath('valid-gate-draft.png') })
  await est.locator('body').press('Escape')
  assert.equal(await gateBox().count(), 1, 'Escape leaves the gate open')

  await box.locator('button', { hasText: 'Lanjut sebagai DRAF' }).click()
  await est.waitForFunction(() => window.__printed.length === 1)
  const [draft] = await printed()
  assert.match(draft.pgs, /@bottom-left\{content:"Jalan Uji – DRAF BELUM TERVALIDASI"/)
  assert.doesNotMatch(draft.rek, /\b[0-9A-Z]{4}-[0-9A-Z]{3}\b/, 'no verification code on a draft')

  // The veil cancels; "Lihat dan perbaiki" opens the validation tab. Neither prints.
  await est.locator('#rkp').click()
  await gateBox().waitFor()
  await est.locator('.ov.vg').click({ position: { x: 5, y: 5 } })
  await gateBox().waitFor({ state: 'detached' })
  await est.locator('#rkp').click()
  await gateBox().locator('button', { hasText: 'Lihat dan perbaiki' }).click()
  await est.locator('#valv').waitFor()
  assert.equal(await inEst(() => window.__printed.length), 0)

  // The draft banner as every section carries it: red text in a red frame on the paper.
  const look = await inEst(async () => {
    const { draftBar } = await import('./report/marks.js')
    const box = document.createElement('section')
    box.className = 'rep'
    box.setAttribute('data-draft', '1')
    box.innerHTML = draftBar()
    document.body.appendChild(box)
    const st = getComputedStyle(box.querySelector('.drb'))
    const wm = getComputedStyle(box, '::after')
    const out = {
      text: box.textContent,
      color: st.color,
      back: st.backgroundColor,
      border: st.borderTopWidth + ' ' + st.borderTopColor,
      wm: [wm.position, wm.zIndex, wm.pointerEvents, /^url\("data:image\/svg\+xml/.test(wm.backgroundImage)],
    }
    box.remove()
    return out
  })
  assert.match(look.text, /^DRAF – BELUM TERVALIDASI: masih ada 1 kesalahan kritis\. Jangan dipakai/)
  assert.equal(look.color, 'rgb(180, 35, 24)')
  assert.equal(look.back, 'rgba(0, 0, 0, 0)')
  assert.equal(look.border, '2px rgb(180, 35, 24)')
  assert.deepEqual(look.wm, ['absolute', '4', 'none', true])
})

test('the bill CSV of a draft carries the draft line and name', async () => {
  await ready()
  await load(0)
  await show('rab')
  const path = join(host.dir, 'draf.csv')
  await host.queueDialog(path)
  await est.locator('#csv').click()
  await gateBox().locator('button', { hasText: 'Lanjut sebagai DRAF' }).click()
  const rows = await waitUntil(() => existsSync(path) && readCsv(path), { what: 'CSV written' })
  assert.deepEqual(rows[0], ['DRAF - BELUM TERVALIDASI'])
  assert.equal(rows[1][0], 'No')
  const st = await host.state()
  assert.match(JSON.stringify(st.dialogs.at(-1)), /DRAF RAB\.csv/)
})

test('an estimate with warnings only prints final with its verification code', async () => {
  await ready()
  await load(5)
  assert.equal(await est.locator('.vbn').count(), 0)
  await est.locator('#rkp').click()
  const box = gateBox()
  await box.waitFor()
  const text = await box.innerText()
  assert.match(text, /✓ Tidak ada kesalahan kritis\./)
  assert.match(text, /⚠ \d+ peringatan/)
  await box.locator('button', { hasText: 'Lanjutkan' }).click()
  await est.waitForFunction(() => window.__printed.length === 1)
  const [final] = await printed()
  const code = await inEst(async () => {
    const { calc } = await import('./core/calc.js')
    const { vcode } = await import('./report/marks.js')
    return vcode(calc())
  })
  assert.match(code, /^[0-9A-Z]{4}-[0-9A-Z]{3}$/)
  assert.doesNotMatch(final.pgs, /DRAF/)
  assert.ok(final.rek.includes(code), 'the printed recap carries ' + code + ': ' + final.rek)
})

test('a final-level failure found by the gate still marks the print after the draw', async () => {
  await ready()
  await load(5)
  // The bill section of the report fails to render: only the final level can see it.
  await inEst(async () => {
    const { SEC } = await import('./report/registry.js')
    window.__rab = SEC.rab
    SEC.rab = () => {
      throw new Error('uji')
    }
  })
  try {
    await est.locator('#rkp').click()
    const box = gateBox()
    await box.waitFor()
    assert.match(await box.innerText(), /T3\s+.*Laporan gagal disusun: uji/)
    await box.locator('button', { hasText: 'Lanjut sebagai DRAF' }).click()
    await est.waitForFunction(() => window.__printed.length === 1)
    const [draft] = await printed()
    assert.match(draft.pgs, /DRAF BELUM TERVALIDASI/)
    assert.match(draft.banner, /Ada 1 kesalahan kritis di data sebelumnya/)
    assert.doesNotMatch(draft.rek, /\b[0-9A-Z]{4}-[0-9A-Z]{3}\b/)
  } finally {
    await inEst(async () => {
      const { SEC } = await import('./report/registry.js')
      SEC.rab = window.__rab
    })
  }
})

test('the validation tab lists findings by filter and its buttons land on the faulty row', async () => {
  await ready()
  await load(0)
  await inEst(async () => {
    const { S, touched } = await import('./core/state.js')
    S.rab.push({ id: 'r3', a: 'X.404', v: 2, b: 'b0', u: 'Tanpa analisa' })
    S.ahsp.find(a => a.k === 'M.01').c.push({ k: 'M.99', q: 1 })
    touched() // what an edit's save counts
  })
  await show('val')
  const tab = est.locator('#valv')
  await page.screenshot({ path: artifactPath('valid-tab.png') })
  assert.match(await tab.locator('.vsum').innerText(), /⛔ \d+ kesalahan kritis/)
  assert.match(
    await tab.locator('.vsum').innerText(),
    /Kode verifikasi perhitungan: [0-9A-Z]{4}-[0-9A-Z]{3} · diperiksa/,
  )
  assert.equal(await tab.locator('.vlc').count(), 3)
  assert.ok((await tab.locator('.vig tbody tr').count()) >= 3, 'integrity and read-back rows')

  await tab.locator('[data-vfl="3"]').click()
  assert.equal(
    await est.locator('#valv .vf').count(),
    await est.locator('#valv .vf:has(.vlt:text-is("T3"))').count(),
  )
  await est.locator('#valv [data-vfl="all"]').click()

  // Volume finding of row 2 (index 1): its volume panel, open, outlined and focused.
  await est
    .locator('#valv .vf', { hasText: 'Volume item I.2' })
    .locator('button', { hasText: 'Buka Volume' })
    .click()
  const card = est.locator('details[data-vc="1"]')
  await card.waitFor()
  assert.equal(await card.evaluate(d => d.open && d.classList.contains('vhl')), true)
  assert.equal(await card.evaluate(d => d.contains(document.activeElement)), true)

  // Unknown analysis of row 3 (index 2): its bill-row volume input.
  await show('val')
  await est.locator('#valv .vf', { hasText: 'X.404' }).locator('button', { hasText: 'Buka RAB' }).click()
  const input = est.locator('input[data-i="2"][data-f="v"]')
  await input.waitFor()
  assert.equal(
    await input.evaluate(el => el.classList.contains('vhl') && document.activeElement === el),
    true,
  )

  // Unpriced basic item: the price list filtered to its code.
  await show('val')
  await est
    .locator('#valv .vf', { hasText: 'Pasir uji' })
    .first()
    .locator('button', { hasText: 'Buka Harga dasar' })
    .click()
  await est.locator('#hq').waitFor()
  assert.equal(await est.locator('#hq').inputValue(), 'M.99')
})

test('input guards: a minus is dropped with a notice, a value without a digit is put back', async () => {
  await ready()
  await load(5)
  await show('rab')
  const vol = est.locator('input[data-i="0"][data-f="v"]')
  await vol.click()
  await vol.fill('-5')
  assert.equal(await vol.inputValue(), '5')
  assert.equal(await est.locator('#toast').textContent(), 'Angka negatif tidak diterima.')
  assert.equal(await vol.evaluate(el => el.classList.contains('vbad')), true)
  await vol.press('Tab')
  const v0 = () => inEst(async () => (await import('./core/state.js')).S.rab[0].v)
  await est.waitForFunction(async () => (await import('./core/state.js')).S.rab[0].v === 5)

  await vol.click()
  await vol.fill('abc')
  await vol.press('Tab')
  assert.equal(await vol.inputValue(), '5')
  assert.equal(
    await est.locator('#toast').textContent(),
    '“abc” bukan angka. Nilai sebelumnya dipertahankan.',
  )
  assert.equal(await v0(), 5)

  // A volume line of the volume tab names the subtracting column.
  await inEst(async () => {
    const { S } = await import('./core/state.js')
    const { vs } = await import('./kit/view-state.js')
    Object.assign(S.rab[0], { vm: 'r', bv: [{ d: 'A', n: '', p: '2', l: '', t: '', v: '' }] })
    vs.vOpen.add(0)
  })
  await show('vol')
  const len = est.locator('input[data-vr="0"][data-vl="0"][data-vf="p"]')
  await len.click()
  await len.fill('-3')
  assert.equal(await len.inputValue(), '3')
  assert.match(await est.locator('#toast').textContent(), /centang kolom \(−\) Kurangi\./)
  await len.press('Tab')
  // The line follows every keystroke; a refused text must not stay in it behind the restored field.
  await len.click()
  await len.fill('abc')
  await len.press('Tab')
  assert.equal(await len.inputValue(), '3')
  assert.equal(await inEst(async () => (await import('./core/state.js')).S.rab[0].bv[0].p), '3')
  assert.deepEqual(page.errors, [])
})
