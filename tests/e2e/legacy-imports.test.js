// The work-list and price-list imports driven through their dialogs in the frame against
// the real loopback host, with files chosen through the file inputs.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import * as X from '@e965/xlsx'

import { openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimator, estimatorReady, goTab } from './lib/workspace.js'
import { DB } from '../../ui/legacy/ahsp-db.js'
import { bombBook, strayColumnBook } from '../node/fixtures/price-books.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const stored = page => page.evaluate(() => JSON.parse(localStorage.getItem('rab-jt-v1')))

let shared = null
async function blankProject() {
  if (shared) return shared
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  shared = page
  return page
}

const ODD = 'Xyzzy qwerty plugh'

// 199 database analyses as a designer would list them, one line nothing matches, section
// headings, and the total rows a bill ends its sections with.
function workList() {
  // A name that starts like a total row ("Total Aspal Keras") is skipped as one.
  const pool = DB.a.filter(a => !/^(total|jumlah)\b/i.test(a[1]))
  const rows = [
    ['RENCANA ANGGARAN BIAYA'],
    ['Paket: Jalan Contoh'],
    ['No', 'Uraian Pekerjaan', 'Sat.', 'Volume', 'Harga Satuan', 'Jumlah'],
  ]
  const want = []
  let no = 0
  for (let i = 0; i < 199; i++) {
    if (i % 50 === 0)
      rows.push(['', ['I', 'II', 'III', 'IV'][i / 50] + '. PEKERJAAN BAGIAN ' + (i / 50 + 1), '', '', '', ''])
    const a = pool[i * 5]
    rows.push([
      ++no,
      i % 3 ? a[1] : a[1].toUpperCase(),
      a[2],
      i % 2 ? i + 1.5 : String(i + 1).replace('.', ','),
      '',
      '',
    ])
    want.push(a)
    if (i % 50 === 49) rows.push(['', 'Sub Total', '', '', '', 1000])
  }
  rows.push([++no, ODD, 'bh', 2, '', ''])
  rows.push(['', 'JUMLAH HARGA', '', '', '', 9000], ['', 'PPN 11%', '', '', '', 990])
  const wb = X.utils.book_new()
  X.utils.book_append_sheet(wb, X.utils.aoa_to_sheet(rows), 'RAB')
  return { want, buffer: Buffer.from(X.write(wb, { type: 'buffer', bookType: 'xlsx' })) }
}

test('work list: 200 lines from a workbook matched, reviewed, corrected and added to the bill', async () => {
  const page = await blankProject()
  const est = estimator(page)
  await goTab(page, 'rab')
  const before = (await stored(page))?.rab?.length ?? 0
  await est.locator('#imrab').click()
  const dlg = est.locator('#wimp')
  await dlg.waitFor()
  assert.match(await dlg.innerText(), /Belum ada file\./)

  const { want, buffer } = workList()
  await est
    .locator('#wif')
    .setInputFiles({ name: 'rab-lama.xlsx', mimeType: 'application/octet-stream', buffer })
  await dlg.locator('.impt').waitFor()
  assert.equal(await est.locator('#wih').inputValue(), '3')
  const rows = dlg.locator('tr[data-wr]')
  assert.equal(await rows.count(), 200)
  assert.equal(await dlg.locator('tr.grp').count(), 4)
  assert.match(await dlg.locator('tr.grp').first().innerText(), /PEKERJAAN BAGIAN 1/)

  // The analysis every line came from is offered, and taken for most: the database holds
  // names that differ only in stop words or single letters, and those tie.
  const got = await rows.evaluateAll(trs =>
    trs.map(
      tr => (
        tr.querySelector('select[data-wa]')?.focus(),
        {
          code: tr.querySelector('td:nth-child(5) b')?.textContent || '',
          alts: [...tr.querySelectorAll('select[data-wa] option')]
            .slice(1)
            .map(o => o.textContent.split(' ')[0]),
        }
      ),
    ),
  )
  const offered = want.filter((a, i) => got[i].code === a[0] || got[i].alts.includes(a[0])).length
  assert.equal(offered, 199)
  const right = want.filter((a, i) => got[i].code === a[0]).length
  assert.ok(right >= 150, right + ' of 199 matched to their own analysis')
  assert.equal(got[199].code, '')
  const odd = dlg.locator('tr[data-wr="199"]')
  assert.match(await odd.getAttribute('class'), /nomatch/)
  assert.equal(await odd.locator('input[type=checkbox]').isDisabled(), true)
  assert.match(
    await est.locator('#win').innerText(),
    /^200 item bervolume dalam 4 kelompok · \d+ punya AHSP · \d+ akan diimpor · baris kuning perlu dipilih AHSP-nya$/,
  )

  // An alternative replaces a line's analysis.
  const ai = got.findIndex(g => g.alts.length >= 2 && g.alts[1] !== g.code)
  const alt = dlg.locator('select[data-wa="' + ai + '"]')
  await alt.focus()
  await alt.selectOption({ index: 2 })
  assert.equal(await dlg.locator('tr[data-wr="' + ai + '"] td:nth-child(5) b').innerText(), got[ai].alts[1])

  // The picker opens searched by the line's first words; a chosen analysis counts 100 %.
  await odd.locator('[data-wp]').click()
  const q = est.locator('#pkq')
  await q.waitFor()
  assert.equal(await q.inputValue(), 'xyzzy qwerty plugh')
  await q.fill('galian biasa')
  const first = est.locator('#pkl [data-pick]').first()
  const picked = await first.getAttribute('data-pick')
  await first.click()
  const oddNow = dlg.locator('tr[data-wr="199"]')
  assert.equal(await oddNow.locator('td:nth-child(5) b').innerText(), picked)
  assert.equal(await oddNow.locator('td:nth-child(6)').innerText(), '100%')
  assert.equal(await oddNow.locator('input[type=checkbox]').isChecked(), true)

  // One line left out by hand.
  await dlg.locator('tr[data-wr="5"] input[type=checkbox]').uncheck()
  const chosen = await rows.evaluateAll(trs => trs.filter(tr => tr.querySelector('input:checked')).length)
  await est.locator('#wiok').click()
  const t = est.locator('#toast.on')
  await t.filter({ hasText: 'pekerjaan diimpor' }).waitFor()
  assert.equal(
    await t.innerText(),
    chosen + ' pekerjaan diimpor, ' + (200 - chosen) + ' baris dilewati. Periksa tab Validasi & audit.',
  )
  await page.waitForFunction(
    n => JSON.parse(localStorage.getItem('rab-jt-v1')).rab.length === n,
    before + chosen,
  )
  const st = await stored(page)
  const added = st.rab.slice(before)
  assert.ok(added.every(r => r.vs === 'impor Excel' && /^r[0-9a-z]{7}$/.test(r.id)))
  assert.deepEqual(
    st.bag.map(b => b.n).filter(n => /Bagian/.test(n)),
    ['Pekerjaan Bagian 1', 'Pekerjaan Bagian 2', 'Pekerjaan Bagian 3', 'Pekerjaan Bagian 4'],
  )
  const last = added.find(r => r.u === ODD)
  assert.deepEqual([last.a, last.v], [picked, 2])
  assert.equal(added.find(r => r.a === want[2][0] || r.u === want[2][1])?.v, 3)
  assert.equal(await page.evaluate(() => window.__shell.state.legacy.TKS.tab()), 'rab')
})

test('price list: a Windows-1252 CSV with ";" matched to the basic prices and applied', async () => {
  const page = await blankProject()
  const est = estimator(page)
  await goTab(page, 'hsd')
  const st0 = await stored(page)
  // Basic items whose name no other item shares.
  const names = new Map()
  for (const r of st0.hsd) names.set(r.n.toLowerCase(), (names.get(r.n.toLowerCase()) || 0) + 1)
  const items = st0.hsd
    .filter(r => names.get(r.n.toLowerCase()) === 1 && /^[\x20-\x7e]+$/.test(r.n))
    .slice(0, 12)
  const prices = items.map((r, i) => 10000 * (i + 1) + 500)
  const text =
    'No;Uraian Barang;Satuan;Harga Satuan (Rp)\r\n' +
    items
      .map((r, i) => i + 1 + ';' + r.n + ';' + r.s + ';Rp ' + prices[i].toLocaleString('id-ID'))
      .join('\r\n') +
    '\r\n;Catatan: harga termasuk PPN – berlaku 2026 é;;\r\n'
  const buffer = Buffer.from([...text].map(ch => (ch === '–' ? 0x96 : ch === 'é' ? 0xe9 : ch.charCodeAt(0))))
  await est.locator('#sshb').click()
  const dlg = est.locator('#sshd')
  await dlg.waitFor()
  await est.locator('#ssf').setInputFiles({ name: 'ssh-merauke-2026.csv', mimeType: 'text/csv', buffer })
  await dlg.locator('.impt').waitFor()
  assert.equal(await est.locator('#ssh').inputValue(), '3')
  const foot = await est.locator('#ssn').innerText()
  const [, lines, matched] = /^(\d+) baris harga, (\d+) cocok dengan komponen aplikasi, \d+ dipilih\.$/.exec(
    foot,
  )
  assert.equal(+lines, 12)
  assert.ok(+matched >= 10, foot)
  await est.locator('#ssok').click()
  await est.locator('#toast.on').filter({ hasText: 'harga dasar diperbarui' }).waitFor()
  assert.equal(
    await est.locator('#toast.on').innerText(),
    matched + ' harga dasar diperbarui dari file HSPK/SSH.',
  )
  await page.waitForFunction(
    ([k, h]) => JSON.parse(localStorage.getItem('rab-jt-v1')).hsd.find(r => r.k === k)?.h === h,
    [items[0].k, prices[0]],
  )
  const st = await stored(page)
  const byCode = new Map(st.hsd.map(r => [r.k, r]))
  const set = items.filter((r, i) => byCode.get(r.k).h === prices[i])
  assert.ok(set.length >= 10, set.length + ' prices set')
  for (const r of set) assert.equal(st.set.sa[r.k], 'HSPK/SSH: ssh-merauke-2026')
})

test('a workbook with a stray cell in column XFD of 6.000 rows: read at once with four columns; an oversized file refused, the list kept', async () => {
  const page = await blankProject()
  const est = estimator(page)
  const labels = sel => est.locator(sel + ' option').allInnerTexts()
  const xfd = {
    name: 'ssh-xfd.xlsx',
    mimeType: 'application/octet-stream',
    buffer: Buffer.from(strayColumnBook(6000)),
  }

  await goTab(page, 'hsd')
  await est.locator('#sshb').click()
  const dlg = est.locator('#sshd')
  await dlg.waitFor()
  await est.locator('#ssf').setInputFiles(xfd)
  await est.locator('#ssn', { hasText: 'baris harga' }).waitFor()
  assert.deepEqual(await labels('#ssd'), ['1 – Pasir 0', '2 – m3', '3 – 250000', '16384 – x'])
  await est.locator('#ssh').selectOption('2')
  await est.locator('#ssu').selectOption('1')
  await est.locator('#ssn', { hasText: /^6000 baris harga, \d+ cocok/ }).waitFor()

  await est.locator('#ssf').setInputFiles({
    name: 'bom.xlsx',
    mimeType: 'application/octet-stream',
    buffer: Buffer.from(bombBook(200)),
  })
  const t = est.locator('#toast.on', { hasText: 'File tidak bisa dibaca.' })
  await t.waitFor()
  assert.match(
    await t.innerText(),
    /^File tidak bisa dibaca\. Isinya 200 MB setelah dibuka, melebihi batas 64 MB\./,
  )
  assert.match(await est.locator('#ssn').innerText(), /^6000 baris harga/, 'the list read before stays')
  assert.equal(await est.locator('#ssd option').count(), 4)
  await est.locator('#ssx').click()

  await goTab(page, 'rab')
  await est.locator('#imrab').click()
  await est.locator('#wimp').waitFor()
  await est.locator('#wif').setInputFiles(xfd)
  await est.locator('#win', { hasText: 'item bervolume' }).waitFor()
  assert.deepEqual(await labels('#wid'), ['A – Pasir 0', 'B – m3', 'C – 250000', 'XFD – x'])
  assert.deepEqual(await labels('#wik'), ['(tidak ada)', 'A – Pasir 0', 'B – m3', 'C – 250000', 'XFD – x'])
  await est.locator('#wix').click()
})
