// The cross-section workspace in Chromium against the loopback host: a survey
// sent into the bill, re-surveyed and sent again onto the same rows; the
// workbook recalculated by LibreOffice; input the workspace must refuse.
import assert from 'node:assert/strict'
import { writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { describe, test } from 'node:test'

import { openFrame, withHostAndBrowser } from './lib/harness.js'
import { answerModal, estimatorReady, tks, watchToasts } from './lib/workspace.js'
import { openBook, readValues, recalc, saveBook, stripResults } from './lib/office.js'
import { sample, survey } from '../../ui/shared/earthwork.js'
import { bigSurvey } from '../../bench/lib/survey.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

async function workspace() {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(() => window.__shell.exec({ go: 'ukur' }))
  await page.waitForSelector('#ukurHost .uk-txt')
  await watchToasts(page)
  return page
}

// The survey text as a user pastes it: typed into the box, then left.
async function paste(page, text) {
  await page.locator('#ukurHost .uk-txt').evaluate((box, t) => {
    box.value = t
    box.dispatchEvent(new Event('change', { bubbles: true }))
  }, text)
}

// Every design elevation moved by dz.
const shifted = (text, dz) =>
  text
    .split('\n')
    .map(line => {
      const c = line.split(';')
      if (line.startsWith('#') || !c[3]) return line
      c[3] = (Number(c[3]) + dz).toFixed(3)
      return c.join(';')
    })
    .join('\n')

const ukurRows = page =>
  tks(page, T =>
    T.rabRows()
      .map((r, i) => ({ ifk: r.ifk, a: r.a, v: r.v, bag: r.bag, vs: T.rabRow(i).vs }))
      .filter(r => r.ifk.startsWith('ukur::')),
  )

// The text of the first toast after the send.
async function sendAndToast(page) {
  const shown = await page.evaluate(() => window.__toasts.length)
  await page.click('#ukurHost [data-act="send"]')
  await answerModal(page, 'Lanjut')
  await page.waitForFunction(n => window.__toasts.length > n, shown)
  return page.evaluate(n => window.__toasts[n], shown)
}

const r3 = v => Math.round(v * 1000) / 1000

describe('sending earthwork into the bill', () => {
  test('send, re-survey and send again: two rows with the same keys and the new volumes', async () => {
    const page = await workspace()
    await page.click('#ukurHost [data-act="sample"]')
    await page.waitForSelector('#ukurHost .kn-kps')
    const first = survey(sample()).vol
    const galian = page.locator('#ukurHost .kn-kp', { hasText: 'Volume galian' }).locator('b')
    assert.equal(
      await galian.innerText(),
      first.cut.toLocaleString('id-ID', { maximumFractionDigits: 2 }) + ' m³',
    )

    // A section name that is markup stays text in the confirmation.
    await page.fill('#ukurHost [data-set="bag"]', 'Tanah <img src=x>')
    await page.press('#ukurHost [data-set="bag"]', 'Enter')
    await page.click('#ukurHost [data-act="send"]')
    await page.locator('.modal-body b', { hasText: 'Tanah <img src=x>' }).waitFor()
    assert.equal(await page.locator('.modal-body img').count(), 0)
    await answerModal(page, 'Lanjut')
    await page.waitForFunction(() => window.__toasts.includes('RAB: 2 baris ditambahkan, 0 diperbarui.'))

    let rows = await ukurRows(page)
    assert.deepEqual(
      rows.map(r => [r.ifk, r.v, r.bag]),
      [
        ['ukur::gal', r3(first.cut), 'Tanah <img src=x>'],
        ['ukur::tim', r3(first.fill), 'Tanah <img src=x>'],
      ],
    )
    assert.match(rows[0].vs, /^Data ukur penampang STA 0\+000 – 0\+300 \(13 potongan\)/)

    // The re-survey covers less road and lies lower: more cut, less fill.
    const again = shifted(sample(), -0.4)
      .split('\n')
      .filter(l => !l.startsWith('0+300'))
      .join('\n')
    await paste(page, again)
    const second = survey(again).vol
    assert.match(await sendAndToast(page), /^RAB: 0 baris ditambahkan, 2 diperbarui\.$/)
    rows = await ukurRows(page)
    assert.deepEqual(
      rows.map(r => [r.ifk, r.v]),
      [
        ['ukur::gal', r3(second.cut)],
        ['ukur::tim', r3(second.fill)],
      ],
    )
    assert.match(rows[0].vs, /STA 0\+000 – 0\+275 \(12 potongan\)/)

    // Design everywhere above ground: no cut, and the cut row goes down to 0.
    const noCut = shifted(sample(), 6)
    assert.equal(survey(noCut).vol.cut, 0)
    await paste(page, noCut)
    assert.equal(await sendAndToast(page), 'RAB: 0 baris ditambahkan, 2 diperbarui, volume galian kini 0.')
    rows = await ukurRows(page)
    assert.deepEqual(
      rows.map(r => [r.ifk, r.v]),
      [
        ['ukur::gal', 0],
        ['ukur::tim', r3(survey(noCut).vol.fill)],
      ],
    )
    assert.equal(await tks(page, T => T.rabRows().length), 2)
    assert.deepEqual(page.errors, [])
  })

  test('a survey without cut sends only the fill row when none was sent before', async () => {
    const page = await workspace()
    await paste(page, shifted(sample(), 6))
    assert.match(await sendAndToast(page), /^RAB: 1 baris ditambahkan, 0 diperbarui\.$/)
    assert.deepEqual(
      (await ukurRows(page)).map(r => r.ifk),
      ['ukur::tim'],
    )
  })
})

describe('input the workspace refuses', () => {
  test('a file above 20 MB, an invalid factor, and a bad line that is listed', async () => {
    const page = await workspace()
    await page.click('#ukurHost [data-act="sample"]')
    await page.waitForSelector('#ukurHost .kn-kps')
    const big = join(host.dir, 'besar.csv')
    writeFileSync(big, Buffer.alloc(20 * 1024 * 1024 + 1, 0x30))
    await page.setInputFiles('#ukurHost input[type="file"]', big)
    await page.locator('#toasts .toast.err', { hasText: 'paling besar 20 MB' }).waitFor()
    assert.equal(await page.evaluate(() => window.__shell.ukur._state.U.txt.length), sample().length)

    await page.fill('#ukurHost [data-set="f"]', '7')
    await page.press('#ukurHost [data-set="f"]', 'Enter')
    await page.locator('#toasts .toast.err', { hasText: 'Faktor konversi' }).waitFor()
    assert.equal(await page.evaluate(() => window.__shell.ukur._state.U.f), 1)
    await page.fill('#ukurHost [data-set="f"]', '1,2')
    await page.press('#ukurHost [data-set="f"]', 'Enter')
    await page.waitForFunction(() => window.__shell.ukur._state.U.f === 1.2)
    await page.locator('#ukurHost .kn-kp', { hasText: '× faktor 1,200' }).waitFor()

    // A row of the station table chooses the section drawn; the chooser follows.
    await page.click('#ukurHost .uk-sta tr[data-i="3"]')
    assert.equal(
      await page.getAttribute('#ukurHost .uk-xs svg', 'aria-label'),
      'Potongan melintang STA 0+075',
    )
    assert.deepEqual(await page.$$eval('#ukurHost .uk-sta tr.uk-on', rows => rows.map(r => r.dataset.i)), [
      '3',
    ])
    assert.equal(await page.inputValue('#ukurHost [data-sel]'), '3')
    await page.selectOption('#ukurHost [data-sel]', '5')
    await page.locator('#ukurHost .uk-sta tr.uk-on[data-i="5"]').waitFor({ state: 'attached' })

    const file = join(host.dir, 'ukur.csv')
    writeFileSync(
      file,
      '\uFEFFSTA;offset;tanah;rencana\r\n' + sample().replace(/\n/g, '\r\n') + '\r\nrusak;;;\r\n',
    )
    await page.setInputFiles('#ukurHost input[type="file"]', file)
    await answerModal(page, 'Lanjut')
    await page.locator('#toasts .toast', { hasText: 'Data ukur dibaca dari ukur.csv.' }).waitFor()
    assert.match(
      await page.innerText('#ukurHost .uk-data summary'),
      /143 titik · 13 STA · 1 baris tidak terbaca \(baris 146\)/,
    )
    assert.deepEqual(page.errors, [])
  })
})

describe('survey files', () => {
  test('an empty or binary file is refused and a readable one replaces the survey only when agreed', async () => {
    const page = await workspace()
    await page.click('#ukurHost [data-act="sample"]')
    await page.waitForSelector('#ukurHost .kn-kps')
    const text = () => page.evaluate(() => window.__shell.ukur._state.U.txt)
    const refused = async (name, bytes) => {
      const file = join(host.dir, name)
      writeFileSync(file, bytes)
      const toasts = await page.locator('#toasts .toast.err').count()
      await page.setInputFiles('#ukurHost input[type="file"]', file)
      await page.locator('#toasts .toast.err').nth(toasts).waitFor()
      assert.equal(
        await page.locator('#toasts .toast.err').nth(toasts).innerText(),
        'File ' +
          name +
          ' tidak berisi baris data ukur yang terbaca (STA; offset; elevasi tanah asli; elevasi rencana); ' +
          'data ukur tidak diubah.',
      )
      assert.equal(await text(), sample())
    }
    await refused('kosong.csv', Buffer.alloc(0))
    // A PNG named .csv: its header and some noise.
    const png = Buffer.concat([
      Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex'),
      Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 131 + 7) % 256)),
    ])
    await refused('gambar.csv', png)
    await refused('catatan.txt', 'Pengukuran ulang minggu depan\nTim survei')

    const other = join(host.dir, 'ulang.csv')
    const again = sample().replaceAll('0+300', '0+310')
    writeFileSync(other, again)
    await page.setInputFiles('#ukurHost input[type="file"]', other)
    await page.locator('.modal-body', { hasText: 'Ganti data ukur dengan isi file ulang.csv?' }).waitFor()
    assert.match(await page.innerText('.modal-body'), /143 titik · 13 STA/)
    await answerModal(page, 'Batal')
    assert.equal(await text(), sample())
    await page.setInputFiles('#ukurHost input[type="file"]', other)
    await answerModal(page, 'Lanjut')
    await page.locator('#toasts .toast', { hasText: 'Data ukur dibaca dari ulang.csv.' }).waitFor()
    assert.equal(await text(), again)
    assert.deepEqual(page.errors, [])
  })

  test('a long survey draws its tables a block at a time and fills the text box only when it is opened', async () => {
    const page = await workspace()
    const file = join(host.dir, 'panjang.csv')
    const long = bigSurvey(400)
    writeFileSync(file, long)
    await page.setInputFiles('#ukurHost input[type="file"]', file)
    await page.waitForSelector('#ukurHost .kn-kps')
    const rows = sel => page.locator(`#ukurHost ${sel} tbody tr[data-i]`).count()
    const segRows = () => page.locator('#ukurHost [data-part="seg"] tbody tr').count()
    assert.equal(await rows('.uk-sta'), 300)
    assert.equal(await segRows(), 301)
    const note = page.locator('#ukurHost .uk-sta tbody .kn-note')
    assert.match(await note.innerText(), /^300 dari 400 baris ditampilkan · tampilkan 100 lagi$/)
    // The footer keeps the whole survey.
    const v = survey(long).vol
    assert.equal(
      await page.locator('#ukurHost [data-part="seg"] tfoot td').nth(2).innerText(),
      v.cut.toLocaleString('id-ID', { maximumFractionDigits: 2 }),
    )
    await note.locator('button').click()
    await page.waitForFunction(
      () => document.querySelectorAll('#ukurHost .uk-sta tbody tr[data-i]').length === 400,
    )
    assert.equal(await page.locator('#ukurHost .uk-sta .kn-note').count(), 0)
    await page.click('#ukurHost .uk-sta tr[data-i="350"]')
    assert.equal(await page.inputValue('#ukurHost [data-sel]'), '350')

    // The survey from the file is in the box once the box is opened.
    assert.equal(await page.locator('#ukurHost .uk-data').getAttribute('open'), null)
    assert.equal(await page.inputValue('#ukurHost .uk-txt'), '')
    await page.click('#ukurHost .uk-data > summary')
    await page.waitForFunction(t => document.querySelector('#ukurHost .uk-txt').value === t, long)
    // An edit in the box is stored as before.
    await paste(page, sample())
    await page.waitForFunction(() => window.__shell.ukur._state.U.txt.startsWith('# STA'))
    assert.equal(await rows('.uk-sta'), 13)
    assert.deepEqual(page.errors, [])
  })
})

describe('the workbook', () => {
  test('LibreOffice recalculates the volumes to the cached results and the totals shown', async () => {
    const page = await workspace()
    const text = sample()
      .split('\n')
      .filter(l => /^0\+(000|025|050);/.test(l))
      .join('\n')
    await tks(page, T => T.setProject({ proyek: '' }))
    await paste(page, text + '\nrusak;1;2;3')
    await page.waitForSelector('#ukurHost .kn-kps')
    const target = join(host.dir, 'volume.xlsx')
    await host.queueDialog(target)
    await page.click('#ukurHost [data-act="xlsx"]')
    await page.locator('#toasts .toast', { hasText: 'Excel volume.xlsx disimpan.' }).waitFor()
    assert.equal((await host.state()).dialogs.at(-1).defaultPath, 'Volume per STA - proyek.xlsx')

    const cached = readValues(target)['Volume per STA']
    const wb = await openBook(target)
    stripResults(wb)
    const bare = join(host.dir, 'volume-bare.xlsx')
    await saveBook(wb, bare)
    const [calc] = recalc([bare])
    const sheet = readValues(calc)['Volume per STA']
    const v = survey(text).vol
    assert.deepEqual(
      sheet.map(([n]) => n),
      [1, 2, 3, 4],
    )
    const near = (a, b) => assert.ok(Math.abs(a - b) < 1e-6, a + ' ≠ ' + b)
    for (const [i, [n, cells]] of sheet.slice(1, 3).entries()) {
      near(cells[7], v.seg[i].vc)
      near(cells[8], v.seg[i].vf)
      near(cells[7], cached[n - 1][1][7])
      near(cells[8], cached[n - 1][1][8])
    }
    const total = sheet[3][1]
    assert.equal(total[0], 'Jumlah')
    near(total[2], 50)
    near(total[7], v.cut)
    near(total[8], v.fill)
    const book = await openBook(target)
    assert.equal(book.getWorksheet('Volume per STA').getCell('H4').formula, 'SUM(H2:H3)')
    const points = book.getWorksheet('Data ukur')
    assert.equal(points.rowCount, 1 + 33)
    assert.deepEqual(points.getRow(2).values.slice(1), ['0+000', -8, survey(text).pts[0].g])
  })
})
