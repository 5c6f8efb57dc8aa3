// The document centre against the loopback host: a document filled in,
// edited in design mode, saved, reopened and merged after a bill change; and
// a project file carrying hostile markup in its edits and a device template
// that carries the same, which must run nothing and keep the legitimate text.
import assert from 'node:assert/strict'
import { join } from 'node:path'
import { describe, test } from 'node:test'

import { artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady, goTab, settledStatus, sql } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const preview = page => page.frameLocator('#docsHost .dc-frame')
const previewText = page =>
  page.evaluate(() => document.querySelector('#docsHost .dc-frame')?.contentDocument?.body?.innerText || '')
const docsRow = (path, key) =>
  sql(path, `select value from kv where ns = 'docs' and key = '${key}'`)[0]?.value

async function projectFromTemplate(page, path) {
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Jalan baru perkerasan lentur")')
  await estimatorReady(page)
  await host.queueDialog(path)
  await page.keyboard.press('Control+s')
  await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
}

async function openDocument(page, title) {
  await page.click('#ntree .nitem[data-id="docs"]')
  await page.click(`#docsHost .dc-item:has-text("${title}")`)
  await page.waitForFunction(() =>
    document.querySelector('#docsHost .dc-frame')?.contentDocument?.querySelector('.pg'),
  )
}

async function reopen(page, path) {
  await page.keyboard.press('Control+w')
  await page.waitForSelector('body.no-project #start [data-recent="0"]')
  await page.click('#start [data-recent="0"]')
  await estimatorReady(page)
  await page.waitForFunction(p => window.__shell.state.info?.path === p, path)
}

describe('a document through the document centre', () => {
  test('filled in, edited in design mode, saved, reopened and merged after a bill change', async () => {
    const page = await openFrame(browser, host)
    const path = join(host.dir, 'dokumen.taksorajt')
    await projectFromTemplate(page, path)
    await openDocument(page, 'BA serah terima lapangan')

    // The form rebuilds the preview after typing, without redrawing the form.
    const area = page.locator('#docsHost textarea[data-k="kondisi"]')
    await area.fill('Badan jalan lama siap dibongkar.')
    await page.waitForFunction(() =>
      document
        .querySelector('#docsHost .dc-frame')
        ?.contentDocument?.body?.innerText.includes('Badan jalan lama siap dibongkar.'),
    )
    assert.equal(await page.evaluate(() => document.activeElement?.dataset?.k), 'kondisi')

    await page.click('#docsHost [data-a="edit"]')
    await page.waitForFunction(
      () => document.querySelector('#docsHost .dc-frame').contentDocument?.designMode === 'on',
    )
    const locked = await page.evaluate(() => {
      const doc = document.querySelector('#docsHost .dc-frame').contentDocument
      return [...doc.querySelectorAll('.dv, .da, table.pk, h1')].every(
        n => n.getAttribute('contenteditable') === 'false',
      )
    })
    assert.ok(locked, 'data nodes are not editable')
    const para = preview(page).locator('p', { hasText: 'PIHAK PERTAMA menyerahkan lokasi' })
    await para.click()
    await page.keyboard.press('End')
    await page.keyboard.type(' Serah terima disaksikan warga setempat.')
    await page.waitForFunction(() => window.__shell.docs._state.ed.ba_lap?.html.includes('disaksikan warga'))
    // Backspace right after a data value, and Enter inside the wording, leave every value whole.
    const marks = () =>
      page.evaluate(
        () => document.querySelector('#docsHost .dc-frame').contentDocument.querySelectorAll('.dv').length,
      )
    const count = await marks()
    await page.evaluate(() => {
      const doc = document.querySelector('#docsHost .dc-frame').contentDocument
      const p = [...doc.querySelectorAll('p')].find(x => x.textContent.startsWith('Pada hari ini'))
      const after = [...p.childNodes].find(n => n.nodeType === 3 && n.textContent.startsWith(' tanggal'))
      doc.defaultView.focus()
      doc.getSelection().collapse(after, 0)
    })
    await page.keyboard.press('Backspace')
    await page.keyboard.press('Backspace')
    await page.keyboard.press('Enter')
    assert.equal(await marks(), count)
    await page.click('#docsHost [data-a="edit"]')
    await settledStatus(page)
    const stored = JSON.parse(docsRow(path, 'ed'))
    assert.match(stored.ba_lap.html, /Serah terima disaksikan warga setempat\./)
    assert.doesNotMatch(stored.ba_lap.html, /contenteditable/)
    assert.equal(JSON.parse(docsRow(path, 'f')).ba_lap.kondisi, 'Badan jalan lama siap dibongkar.')
    await page.screenshot({ path: artifactPath('docs-edited.png') })

    // A bill change: the contract value in the preview follows it, the wording stays.
    const before = await page.evaluate(() => window.__shell.state.legacy.TKS.summary().total)
    await page.evaluate(() => {
      const T = window.__shell.state.legacy.TKS
      const priced = T.docData().rows.find(r => r.k && r.hs > 0)
      return T.addRab([{ a: priced.k, v: 10 }])
    })
    await page.waitForFunction(b => window.__shell.state.legacy.TKS.summary().total !== b, before)
    await settledStatus(page)
    await reopen(page, path)
    await openDocument(page, 'BA serah terima lapangan')
    const text = await previewText(page)
    assert.match(text, /Serah terima disaksikan warga setempat\./)
    const dd = await page.evaluate(() => window.__shell.state.legacy.TKS.docData())
    const value = 'Rp ' + Math.round(dd.sub * (1 + dd.ppn / 100)).toLocaleString('id-ID')
    assert.ok(text.includes(value), `contract value ${value} in the preview`)
    assert.match(
      await page.innerText('#docsHost .dc-ban'),
      /Teks suntingan dipakai; angka, tanggal, dan tabel diperbarui otomatis dari data proyek\./,
    )
    assert.ok(await page.locator('#docsHost .dc-item.on .dc-dot').count())

    // Publishing numbers it and registers it; the number lands in the form.
    await page.click('#docsHost [data-a="publish"]')
    await page.waitForFunction(() => window.__shell.docs._state.x.reg.length === 1)
    const no = await page.evaluate(() => window.__shell.docs._state.x.reg[0].no)
    assert.match(no, /^BA-STL\/001\/[IVXLC]+\/\d{4}$/)
    assert.equal(await page.inputValue('#docsHost input[data-k="nomor"]'), no)
    await page.click('#docsHost [data-a="publish"]')
    await page.waitForFunction(() => window.__shell.docs._state.x.reg[0].rev === '1')
    await settledStatus(page)
    assert.equal(JSON.parse(docsRow(path, 'x')).reg.length, 1)

    // The properties pane of the view: the document and the register.
    const pane = await page.evaluate(() => {
      const el = document.createElement('div')
      window.__shell.docs.props(el)
      return el.textContent
    })
    assert.match(pane, /BA serah terima lapangan/)
    assert.match(pane, new RegExp('1 dokumen tercatat\\.\\s*Terakhir: ' + no.replace(/[/]/g, '\\/')))
    assert.match(pane, /4\. Cetak \/ PDF atau simpan ke Word\./)
    // Another document opened from the ribbon while the centre is shown: the pane follows.
    await page.evaluate(() => window.__shell.exec({ act: 'docs:ba_prog' }))
    await page.waitForFunction(() =>
      /BA kemajuan pekerjaan/i.test(document.getElementById('pbody')?.textContent || ''),
    )
    await page.click(`#docsHost .dc-item:has-text("BA serah terima lapangan")`)

    // The edited wording kept on this device for the same document elsewhere.
    await page.click('#docsHost [data-a="mytpl"]')
    const mine = await page.evaluate(() => JSON.parse(localStorage.getItem('taksora-jt-doc-tpl')))
    assert.match(mine.ba_lap.html, /Serah terima disaksikan warga setempat\./)
    assert.ok(mine.ba_lap.t > 0)
    // Without the Word writer in this build the button says so.
    if (
      !(await page.evaluate(() =>
        import('/docs/docx.js').then(
          () => true,
          () => false,
        ),
      ))
    ) {
      await page.click('#docsHost [data-a="word"]')
      await page.waitForSelector('.modal-head:text("Dokumen Word tidak bisa dibuat")')
      assert.match(await page.innerText('.modal-body'), /belum tersedia/)
      await page.click('.modal-foot button')
    }
    assert.deepEqual(page.errors, [])
    await page.close()
  })
})

const HOSTILE =
  '<div class="pg"><p>Kalimat sah tetap ada.</p>' +
  '<script src="data:text/javascript,parent.__hit=(parent.__hit||0)+1"></script>' +
  '<script>parent.__hit=(parent.__hit||0)+1</script>' +
  '<iframe src="javascript:parent.__hit=(parent.__hit||0)+1"></iframe>' +
  '<meta http-equiv="refresh" content="0;url=javascript:parent.__hit=(parent.__hit||0)+1">' +
  '<base href="https://contoh.invalid/">' +
  '<img src="x" onerror="parent.__hit=(parent.__hit||0)+1">' +
  '<a href="javascript:parent.__hit=(parent.__hit||0)+1">tautan</a>' +
  '<p onmouseover="parent.__hit=(parent.__hit||0)+1">Kalimat kedua.</p></div>'

describe('markup from a project file and a device template', () => {
  test('runs nothing and keeps the legitimate text', async () => {
    const page = await openFrame(browser, host)
    const path = join(host.dir, 'asing.taksorajt')
    await projectFromTemplate(page, path)
    await page.keyboard.press('Control+w')
    await page.waitForSelector('body.no-project #start [data-recent="0"]')
    const ed = JSON.stringify({ ba_lap: { html: HOSTILE, sig: 'x', t: 1 } })
    sql(
      path,
      `insert into kv(ns, key, value, updated) values ('docs', 'ed', '${ed.replace(/'/g, "''")}', 1) returning ns`,
    )
    await page.evaluate(
      h =>
        localStorage.setItem(
          'taksora-jt-doc-tpl',
          JSON.stringify({ ba_lap: { html: h, t: Date.UTC(2026, 3, 5) } }),
        ),
      HOSTILE.replace('Kalimat sah', 'Templat sah'),
    )
    await page.click('#start [data-recent="0"]')
    await estimatorReady(page)
    await openDocument(page, 'BA serah terima lapangan')
    const check = async want => {
      await page.waitForFunction(w => {
        const body = document.querySelector('#docsHost .dc-frame').contentDocument?.body
        return body?.innerText.includes(w)
      }, want)
      await page.hover('#docsHost .dc-frame')
      const frame = page.locator('#docsHost .dc-frame')
      assert.equal(await frame.getAttribute('sandbox'), 'allow-same-origin')
      const body = await page.evaluate(
        () => document.querySelector('#docsHost .dc-frame').contentDocument.body.innerHTML,
      )
      assert.doesNotMatch(body, /<script|<iframe|<meta|<base|onerror|onmouseover|javascript:/i)
      assert.match(body, /Kalimat kedua\./)
    }
    await check('Kalimat sah tetap ada.')
    // Without the edit, a device template with the same hostile parts around the
    // document's own data shows, cleaned the same way.
    await page.click('#docsHost [data-a="auto"]')
    await page.waitForFunction(() => !window.__shell.docs._state.ed.ba_lap)
    const auto = await page.evaluate(
      () => document.querySelector('#docsHost .dc-frame').contentDocument.body.innerHTML,
    )
    const mine = auto.replace(
      '</h1>',
      '</h1>' + HOSTILE.replace('Kalimat sah', 'Templat sah').replace(/^<div class="pg">|<\/div>$/g, ''),
    )
    await page.evaluate(
      h =>
        localStorage.setItem(
          'taksora-jt-doc-tpl',
          JSON.stringify({ ba_lap: { html: h, t: Date.UTC(2026, 3, 5) } }),
        ),
      mine,
    )
    await page.click('#docsHost .dc-item:has-text("MC-0")')
    await page.click('#docsHost .dc-item:has-text("BA serah terima lapangan")')
    await check('Templat sah tetap ada.')
    assert.match(await page.innerText('#docsHost .dc-ban'), /Memakai Templat saya \(disimpan 5 Apr 2026\)/)
    // Printing goes through a frame that runs nothing either (print stubbed).
    await page.evaluate(() => {
      window.__printed = 0
      const make = Document.prototype.createElement
      Document.prototype.createElement = function (tag, ...rest) {
        const el = make.call(this, tag, ...rest)
        if (String(tag).toLowerCase() === 'iframe')
          el.addEventListener(
            'load',
            () => {
              try {
                el.contentWindow.print = () => window.__printed++
              } catch {}
            },
            { capture: true },
          )
        return el
      }
    })
    await page.click('#docsHost [data-a="print"]')
    await page.waitForSelector('iframe.dc-print', { state: 'attached' })
    assert.equal(await page.getAttribute('iframe.dc-print', 'sandbox'), 'allow-same-origin allow-modals')
    await page.waitForFunction(() =>
      document.querySelector('iframe.dc-print')?.contentDocument?.querySelector('.pg'),
    )
    const printed = await page.evaluate(
      () => document.querySelector('iframe.dc-print').contentDocument.body.innerHTML,
    )
    assert.doesNotMatch(printed, /<script|<iframe|onerror|javascript:/i)
    assert.equal(await page.evaluate(() => window.__hit || 0), 0)
    assert.deepEqual(page.errors, [])
    await page.close()
  })
})

describe('typing in the preview', () => {
  test('is saved before a rebuild from the form, and no pending save outlives the project', async () => {
    const page = await openFrame(browser, host)
    await projectFromTemplate(page, join(host.dir, 'ketik.taksorajt'))
    await openDocument(page, 'BA serah terima pertama (PHO)')
    await page.click('#docsHost [data-a="edit"]')
    await page.waitForFunction(
      () => document.querySelector('#docsHost .dc-frame').contentDocument?.designMode === 'on',
    )
    const typeInPreview = text =>
      page.evaluate(t => {
        const doc = document.querySelector('#docsHost .dc-frame').contentDocument
        const p = [...doc.querySelectorAll('li')].find(x =>
          x.textContent.startsWith('PIHAK KEDUA telah menyelesaikan'),
        )
        doc.getSelection().collapse(p, p.childNodes.length)
        doc.execCommand('insertText', false, t)
      }, text)
    await typeInPreview(' Kalimat pertama.')
    // A form change right away: the rebuild keeps what was typed.
    await page.fill('#docsHost input[data-k="mp"]', '365')
    await page.waitForFunction(() =>
      document
        .querySelector('#docsHost .dc-frame')
        ?.contentDocument?.body?.innerText.includes('365 (tiga ratus enam puluh lima) hari kalender'),
    )
    const text = await previewText(page)
    assert.match(text, /Kalimat pertama\./)
    assert.match(await page.evaluate(() => window.__shell.docs._state.ed.ba_pho.html), /Kalimat pertama\./)
    // Typing, then another project: nothing is left to be saved into it.
    await page.waitForFunction(
      () => document.querySelector('#docsHost .dc-frame').contentDocument?.designMode === 'on',
    )
    await typeInPreview(' Kalimat kedua.')
    const left = await page.evaluate(() => {
      const docs = window.__shell.docs
      const pending = docs._state.editPending
      docs.load([])
      return { pending, after: docs._state.editPending, timer: docs._state.editTimer, ed: docs._state.ed }
    })
    assert.deepEqual(left, { pending: true, after: false, timer: null, ed: {} })
    assert.deepEqual(page.errors, [])
    await page.close()
  })
})

describe('every document of the list', () => {
  test('reaches its template or says it is not there yet, with no broken figure', async () => {
    const page = await openFrame(browser, host)
    await projectFromTemplate(page, join(host.dir, 'semua.taksorajt'))
    await page.evaluate(() => {
      const T = window.__shell.state.legacy.TKS
      const name = T.revAdd('kontrak')
      T.setProject({ krev: T.docData().revs.find(r => r.n === name).id })
    })
    await page.click('#ntree .nitem[data-id="docs"]')
    const ids = await page.$$eval('#docsHost .dc-item', items => items.map(i => i.dataset.e))
    assert.equal(ids.length, 25)
    const seen = {}
    for (const id of ids) {
      await page.click(`#docsHost .dc-item[data-e="${id}"]`)
      await page.waitForFunction(
        i =>
          window.__shell.docs.current() === i &&
          (document.querySelector('#docsHost .dc-act') ||
            document.querySelector('#docsHost .dc-frame')?.contentDocument?.querySelector('.pg')),
        id,
      )
      const text = (await previewText(page)) || (await page.innerText('#docsHost .dc-mid'))
      assert.doesNotMatch(text, /NaN|Infinity|undefined|Dokumen tidak bisa disusun/, id)
      seen[id] = /belum tersedia/.test(text) ? 'missing' : 'shown'
    }
    for (const id of [
      'ba_lap',
      'mc0',
      'pcm',
      'ba_prog',
      'lap1',
      'ba_ter',
      'ba_pho',
      'ba_fho',
      'foto',
      'lh_jt',
      'cco',
      'esk',
      'teguran',
      'scm',
      'adendum',
      'reg',
    ])
      assert.equal(seen[id], 'shown', id)
    // The one-page report's current estimate value is the estimator's own total.
    await page.click('#docsHost .dc-item[data-e="lap1"]')
    await page.waitForFunction(() =>
      document.querySelector('#docsHost .dc-frame')?.contentDocument?.querySelector('.kps'),
    )
    const total = await page.evaluate(() => window.__shell.state.legacy.TKS.summary().total)
    assert.ok((await previewText(page)).includes('Rp ' + Math.round(total).toLocaleString('id-ID')))
    assert.deepEqual(page.errors, [])
    await page.close()
  })
})

describe('the photo report', () => {
  test("shows the field report's photo, and never the previous project's photos", async () => {
    const page = await openFrame(browser, host)
    await projectFromTemplate(page, join(host.dir, 'foto.taksorajt'))
    await goTab(page, 'lh')
    const ed = page.frameLocator('#legacy')
    // The template's question about empty basic prices is declined: the figures stay as they are.
    await ed.locator('.ov.ask button', { hasText: 'Batal' }).click()
    await ed.locator('#lgnew').click()
    const dlg = ed.locator('.pk[role="dialog"]')
    const png = await page.evaluate(() => {
      const c = document.createElement('canvas')
      c.width = 400
      c.height = 300
      const g = c.getContext('2d')
      g.fillStyle = '#3a7'
      g.fillRect(0, 0, 400, 300)
      return c.toDataURL('image/png').split(',')[1]
    })
    await dlg
      .locator('#lgfile')
      .setInputFiles({ name: 'awal.png', mimeType: 'image/png', buffer: Buffer.from(png, 'base64') })
    await dlg.locator('[data-fc]').waitFor()
    await dlg.locator('[data-fc]').fill('Kondisi awal STA 0+000')
    await dlg.locator('[data-lg="ok"]').click()
    await ed.locator('.lhc img').waitFor()
    await openDocument(page, 'Laporan dokumentasi foto')
    await page.waitForFunction(() =>
      document
        .querySelector('#docsHost .dc-frame')
        ?.contentDocument?.querySelector('.fg img[src^="data:image/"]'),
    )
    const text = await previewText(page)
    assert.match(text, /Kondisi 0% \(1 foto\)/)
    assert.match(text, /progres ±0,0% · Kondisi awal STA 0\+000/)
    await settledStatus(page)
    // Another project: its photo report starts empty.
    await page.keyboard.press('Control+w')
    await page.waitForSelector('body.no-project #start .card')
    await page.click('#start .card:has-text("Proyek kosong")')
    await estimatorReady(page)
    await page.click('#ntree .nitem[data-id="docs"]')
    await page.click('#docsHost .dc-item[data-e="foto"]')
    await page.waitForFunction(() =>
      document
        .querySelector('#docsHost .dc-frame')
        ?.contentDocument?.body?.innerText.includes('Belum ada foto. Tambahkan foto di tab Laporan lapangan'),
    )
    assert.deepEqual(page.errors, [])
    await page.close()
  })
})

describe('progress documents', () => {
  test("agree with the monitoring tab's own figures", async () => {
    const page = await openFrame(browser, host)
    await projectFromTemplate(page, join(host.dir, 'progres.taksorajt'))
    await goTab(page, 'mon')
    const ed = page.frameLocator('#legacy')
    await ed.locator('.ov.ask button', { hasText: 'Batal' }).click()
    // Week 3 filled as planned, then one row behind.
    await ed.locator('#monw').selectOption('3')
    await ed.locator('#mfill').click()
    await ed.locator('#monw option[value="3"]', { hasText: '✓' }).waitFor({ state: 'attached' })
    const first = ed.locator('input.mre').first()
    await first.fill('0')
    await first.press('Tab')
    await page.waitForFunction(() => window.__shell.state.legacy.TKS.docData().monL === 3)
    const cards = await ed.locator('.monv .kp .reco').allInnerTexts()
    const card = label =>
      cards
        .find(c => c.startsWith(label))
        .split('\n')
        .slice(1)
        .join(' ')
        .trim()
    const plan = card('Rencana kumulatif'),
      real = card('Realisasi kumulatif'),
      dev = card('Deviasi')
    await openDocument(page, 'BA kemajuan pekerjaan')
    await page.fill('#docsHost input[data-k="minggu"]', '3')
    await page.waitForFunction(() =>
      document.querySelector('#docsHost .dc-frame')?.contentDocument?.body?.innerText.includes('minggu ke-3'),
    )
    const text = (await previewText(page)).replace(/\s+/g, ' ')
    // The tab writes "<x>%" and "<dev>% <status>: …", the minute "<x> %" and "<dev> % (<status>)".
    const figure = t => /^[-+]?\d[\d.]*,\d\d/.exec(t)[0]
    assert.ok(text.includes(`Rencana kumulatif ${figure(plan)} %`), plan + ' in ' + text)
    assert.ok(text.includes(`Realisasi kumulatif ${figure(real)} %`), real + ' in ' + text)
    const status = /KONTRAK KRITIS|sesuai rencana|lebih cepat|terlambat/.exec(dev)[0]
    assert.ok(text.includes(`Deviasi ${figure(dev)} % (${status}`), dev + ' in ' + text)
    assert.deepEqual(page.errors, [])
    await page.close()
  })
})
