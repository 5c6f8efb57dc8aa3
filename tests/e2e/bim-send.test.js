// "Kirim ke RAB" in Chromium with the sample model: the dialog, the bill rows
// through the estimator's interface, a second send that only updates, an
// unpriced bill that is not judged, and cross-section rows left alone.
import assert from 'node:assert/strict'
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, describe, test } from 'node:test'

import { ROOT, openFrame, waitUntil, withHostAndBrowser } from './lib/harness.js'
import { openBook, readValues, recalc, saveBook, stripResults } from './lib/office.js'
import { answerModal, estimatorReady, summary, watchToasts } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

async function sampleProject() {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await watchToasts(page)
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(() => window.__shell.exec({ go: 'bim' }))
  await page.click('#bimHost button[data-a="sample"]')
  await page.waitForFunction(() => window.__toasts.some(t => t.startsWith('Jalan-Jembatan-Contoh.ifc:')))
  return page
}

// Opens the dialog, answers its text and sends.
async function send(page) {
  const before = await page.evaluate(() => window.__toasts.length)
  await page.click('#bimHost button[data-a="send"] >> nth=0')
  await page.waitForSelector('.modal-back .modal-head:has-text("Kirim ke RAB")')
  const body = await page.locator('.modal-back .modal-body').innerText()
  await answerModal(page, 'Kirim')
  const toast = await page.waitForFunction(
    n => window.__toasts.slice(n).find(t => t.startsWith('RAB:')),
    before,
  )
  return { body, toast: await toast.jsonValue() }
}

const tmp = mkdtempSync(join(tmpdir(), 'tj-bim-send-'))
after(() => rmSync(tmp, { recursive: true, force: true }))

// The sample with the first course's recorded volume 10 % larger: a revised model.
function revisedModel() {
  let done = false
  const text = readFileSync(join(ROOT, 'ui', 'contoh', 'Jalan-Jembatan-Contoh.ifc'), 'latin1').replace(
    /IFCQUANTITYVOLUME\('GrossVolume',\$,\$,([\d.]+),\$\)/,
    (all, v) => ((done = true), `IFCQUANTITYVOLUME('GrossVolume',$,$,${(Number(v) * 1.1).toFixed(4)},$)`),
  )
  assert.ok(done)
  const file = join(tmp, 'Jalan-Jembatan-Contoh.ifc')
  writeFileSync(file, text, 'latin1')
  return file
}

const rows = page => page.evaluate(() => window.__shell.state.legacy.TKS.rabRows())

describe('sending the sample model', () => {
  test('first send adds keyed rows, the second updates them; an unpriced bill is not judged', async () => {
    const page = await sampleProject()
    // rows of other modules and a hand-typed asphalt row already in the bill
    await page.evaluate(async () => {
      const T = window.__shell.state.legacy.TKS
      await T.addRab(
        [
          {
            ifk: 'ukur::gal',
            a: '3.1.(1)',
            v: 120,
            u: 'Galian dari potongan melintang',
            bag: 'Divisi 3 Pekerjaan Tanah',
          },
          {
            ifk: 'ukur::tim',
            a: '3.2.(1a)',
            v: 80,
            u: 'Timbunan dari potongan melintang',
            bag: 'Divisi 3 Pekerjaan Tanah',
          },
        ],
        {},
      )
    })
    const first = await send(page)
    assert.match(first.body, /baris pekerjaan dari \d+ grup akan dikirim ke RAB\./)
    assert.match(first.body, /Panjang trase ±240,0 m\./)
    // nothing priced yet: no shares, no judgement, no NaN
    assert.match(first.body, /masih kosong/)
    assert.doesNotMatch(first.body, /NaN|Infinity|kisaran indikatif|Grup termahal/)
    assert.doesNotMatch(first.body, /ukur::|Galian dari potongan/)
    const n = Number(first.toast.match(/^RAB: (\d+) baris ditambahkan, 0 diperbarui\.$/)?.[1])
    assert.ok(n > 40, first.toast)
    const model = (await rows(page)).filter(r => r.ifk && !r.ifk.startsWith('ukur::'))
    assert.equal(model.length, n)
    assert.ok(model.every(r => / \| .* \| .*::/.test(r.ifk)))
    assert.ok(model.some(r => r.a === '7.6.(18a)' && r.bag.startsWith('Divisi 7')))
    assert.ok(
      model.some(r => r.a === '6.1.(2a)') && model.some(r => r.a === '6.1.(1)'),
      'tack and prime coats',
    )

    const second = await send(page)
    assert.match(
      second.body,
      new RegExp(`\\(${n} baris sudah ada dan akan diperbarui volumenya, tidak digandakan\\)`),
    )
    assert.equal(second.toast, `RAB: 0 baris ditambahkan, ${n} diperbarui.`)
    assert.equal((await rows(page)).length, n + 2, 'the cross-section rows stay')

    // a revised model: the same groups, one course's volume changed; the send updates in place
    const lpb = r => r.a === '5.1.(2a)' && r.ifk.includes('Segmen 1')
    const before = (await rows(page)).find(lpb)
    const imported = await page.evaluate(() => window.__toasts.length)
    await host.queueDialog(revisedModel())
    await page.click('#bimHost button[data-a="import"] >> nth=0')
    await answerModal(page, 'Ganti model')
    await page.waitForFunction(
      k => window.__toasts.slice(k).some(t => t.startsWith('Jalan-Jembatan-Contoh.ifc:')),
      imported,
    )
    // with a contract revision set, the estimator keeps the bill as it was before the update
    const est = page.frames().find(f => /\/legacy\//.test(f.url()))
    await est.evaluate(async () => {
      const { S } = await import(new URL('core/state.js', document.baseURI).href)
      const name = window.TKS.revAdd('Kontrak awal')
      S.set.krev = S.revs.find(r => r.n === name).id
    })
    const third = await send(page)
    assert.match(
      third.toast,
      new RegExp(
        `^RAB: 0 baris ditambahkan, ${n} diperbarui\\. RAB sebelum pembaruan disimpan sebagai .+ — lihat perubahannya di Pusat Dokumen › CCO\\.$`,
      ),
    )
    const after = (await rows(page)).filter(r => r.ifk && !r.ifk.startsWith('ukur::'))
    assert.equal(after.length, n)
    const changed = after.find(lpb)
    assert.equal(changed.id, before.id)
    assert.ok(Math.abs(changed.v - before.v * 1.1) < 0.01, `${before.v} → ${changed.v}`)
    assert.deepEqual(page.errors, [])
  })

  test('with prices the cost check judges road and deck; the amounts carry BU&K, not yet PPN', async () => {
    const page = await sampleProject()
    await page.evaluate(() => {
      const T = window.__shell.state.legacy.TKS
      T.hsdSet(T.hsdList().map((h, i) => ({ k: h.k, h: 1000 + ((i * 7919) % 250000) })))
    })
    const rupiah = text => Number(text.replace(/\./g, ''))
    const { body, toast } = await send(page)
    // the send redraws the table with the prices it read
    const foot = await page.locator('#bimHost .bim-boq tfoot').innerText()
    assert.match(foot, /^Total grup tercentang \(sebelum PPN\)\s+Rp [\d.]+\s*$/)
    assert.match(body, /Jalan: permukaan perkerasan ±[\d.,]+ m² → Rp [\d.]+\/m² \(sebelum PPN\)\. /)
    assert.match(body, /Jembatan: lantai ±[\d.,]+ m² → Rp/)
    assert.match(body, /kisaran indikatif/)
    assert.match(body, /Grup termahal: .+ — Rp[^;]+ \(\d+%\)/)
    assert.doesNotMatch(body + foot, /BU&K/)
    assert.match(toast, /^RAB: \d+ baris ditambahkan, 0 diperbarui\.$/)
    // the estimate of an empty bill: what was sent, priced by the estimator with BU&K, plus PPN
    const sent = rupiah(body.match(/Perkiraan nilai \(sebelum PPN\): Rp ([\d.]+)\./)[1])
    const { total } = await summary(page)
    const ppn = await page.evaluate(() => Number(window.__shell.state.legacy.TKS.project().ppn ?? 11))
    assert.equal(ppn, 11)
    assert.ok(Math.abs(sent * 1.11 - total) <= 1.11, `${sent} × 1,11 ≠ ${total}`)
    assert.equal(rupiah(foot.match(/Rp ([\d.]+)/)[1]), sent, 'the ticked groups are what was sent')
    assert.deepEqual(page.errors, [])
  })

  test('the sent rows in the RAB workbook, recalculated by LibreOffice to the application total', async () => {
    const page = await sampleProject()
    await page.evaluate(() => {
      const T = window.__shell.state.legacy.TKS
      T.hsdSet(T.hsdList().map((h, i) => ({ k: h.k, h: 1000 + ((i * 7919) % 250000) })))
    })
    const { toast } = await send(page)
    assert.match(toast, /^RAB: \d+ baris ditambahkan, 0 diperbarui\.$/)
    const sent = (await rows(page)).filter(r => r.ifk)
    const est = page.frames().find(f => /\/legacy\//.test(f.url()))
    await page.click('#ntree .nitem[data-id="rab"]')
    await est.waitForSelector('#xl:not(.soon)')
    const file = join(tmp, 'RAB.xlsx')
    await host.queueDialog(file)
    await est.click('#xl')
    await waitUntil(
      async () => {
        if (existsSync(file)) return true
        // the validation gate asks when it found something: go on as draft or final
        const go = await est.$('[data-vg="ok"], [data-vg="draft"]')
        if (go) await go.click()
      },
      { what: 'RAB.xlsx written' },
    )
    const wb = await openBook(file)
    stripResults(wb)
    const bare = join(tmp, 'RAB-bare.xlsx')
    await saveBook(wb, bare)
    const [again] = recalc([bare])
    const book = readValues(again)
    const total = book.Rekap.find(([, c]) => c[1] === 'Total')?.[1][2]
    const app = (await summary(page)).total
    assert.ok(app > 0 && Math.abs(total - app) <= 1e-6 * app, `${total} ≠ ${app}`)
    const codes = new Set(
      book.RAB.map(([, c]) => c.find(v => typeof v === 'string' && /^\d+\.\d+\.\(/.test(v))).filter(Boolean),
    )
    for (const r of sent) assert.ok(codes.has(r.a), 'RAB sheet holds ' + r.a)
    assert.deepEqual(page.errors, [])
  })
})
