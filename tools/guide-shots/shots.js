// The screenshots of the user guide, made from the real screens over one demo
// project: a priced template with the sample model sent to the bill, a frozen
// revision and a revised model, a week of monitoring, a field report,
// documents, finance entries, a survey, road condition and a price list.
//
//   scripts/build.sh && TJ_BUILD_DIR=$PWD/build node tools/guide-shots/shots.js [--out DIR] [--only a,b]
//
// Runs the loopback host and Debian's Chromium, writes each PNG quantised and
// stripped (ImageMagick) into ui/panduan/ (or DIR), and ends with the list of
// screens it could not make. Deterministic inputs: fixed names, dates and
// figures, no clock-dependent text on the screens it shoots where avoidable.
import { execFileSync } from 'node:child_process'
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

import { chromium } from 'playwright-core'

import { ROOT, startHost } from '../../tests/e2e/lib/harness.js'
import { estimatorReady, estimator, goTab } from '../../tests/e2e/lib/workspace.js'

const args = process.argv.slice(2)
const opt = name => {
  const i = args.indexOf(name)
  return i >= 0 ? args[i + 1] : null
}
const OUT = opt('--out') || join(ROOT, 'ui', 'panduan')
const ONLY = opt('--only') ? new Set(opt('--only').split(',')) : null
const MAX_BYTES = 150 * 1024
const VIEW = { width: 1280, height: 800 }

const tmp = mkdtempSync(join(tmpdir(), 'tj-guide-shots-'))
const made = []
const missed = []

// Quantises to a palette, fewer colours until the file fits.
function optimise(raw, file) {
  for (const colours of [256, 160, 96, 64]) {
    execFileSync('convert', [
      raw,
      '-strip',
      '-dither',
      'None',
      '-colors',
      String(colours),
      '-define',
      'png:compression-level=9',
      '-define',
      'png:exclude-chunks=all',
      'PNG8:' + file,
    ])
    if (statSync(file).size <= MAX_BYTES) return
  }
}

async function shoot(page, name, clip) {
  if (ONLY && !ONLY.has(name)) return
  const raw = join(tmp, name)
  // Toasts belong to the moment, not to the screen.
  const quiet = '#toasts,#toast{display:none!important}'
  await page.addStyleTag({ content: quiet }).catch(() => {})
  const legacy = page.frames().find(f => /\/legacy\/index\.html/.test(f.url()))
  if (legacy) await legacy.addStyleTag({ content: quiet }).catch(() => {})
  // The save state settled, so that the status bar reads "Tersimpan".
  await page
    .waitForFunction(() => !/Menyimpan/.test(document.querySelector('#status')?.textContent || ''), null, {
      timeout: 5000,
    })
    .catch(() => {})
  await frames(page)
  await page.screenshot({ path: raw, clip })
  const file = join(OUT, name)
  optimise(raw, file)
  made.push(`${name} ${Math.round(statSync(file).size / 1024)} kB`)
}

// One screen: a failure is noted and the run goes on with the next.
async function step(name, fn) {
  const t0 = Date.now()
  try {
    await fn()
  } catch (e) {
    missed.push(`${name}: ${String(e.message || e).split('\n')[0]}`)
  }
  if (process.env.TJ_SHOTS_LOG) console.log(name, Date.now() - t0, 'ms')
}

const frames = page =>
  page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))))

const tks = (page, fn, arg) =>
  page.evaluate(
    ([f, a]) => new Function('T', 'a', 'return (' + f + ')(T, a)')(window.__shell.state.legacy.TKS, a),
    [String(fn), arg],
  )

const ribbon = (page, id) => page.click(`#rtabs [data-tab="${id}"]`)

const go = (page, view) => page.evaluate(v => window.__shell.exec({ go: v }), view)
// Not awaited in the page: a command may wait for an answer in a dialog.
const act = (page, name) =>
  page.evaluate(a => {
    void window.__shell.exec({ act: a })
  }, name)
const toast = (page, text) =>
  page.locator('#toasts .toast', { hasText: text }).first().waitFor({ state: 'attached' })

async function typeInto(page, selector, text) {
  await page.fill(selector, text)
  await page.locator(selector).press('Tab')
}

// The sample model with the deck and the approach courses a little thicker:
// the revision a consultant would send after a design review.
function revisedSample() {
  const text = readFileSync(join(ROOT, 'ui', 'contoh', 'Jalan-Jembatan-Contoh.ifc'), 'utf8')
  // The wearing course respecified, and the left guardrail redrawn (a new element).
  const out = text
    .replaceAll("'AC-WC t=4 cm'", "'AC-WC t=5 cm'")
    .replace("IFCRAILING('2GSnHgdXxJ9646C2yFOWAP'", "IFCRAILING('2GSnHgdXxJ9646C2yFOWAQ'")
  const file = join(tmp, 'Jalan-Jembatan-Revisi-1.ifc')
  writeFileSync(file, out)
  return file
}

async function main() {
  // A home of fixed name, so that the paths on the screens read the same every run.
  const home = join(tmpdir(), 'panduan-contoh')
  rmSync(home, { recursive: true, force: true })
  const host = await startHost({ home })
  // The browser's own date fields follow its interface language.
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--lang=id-ID',
    ],
  })
  // Indonesian dates and numbers in the browser's own fields too.
  const context = await browser.newContext({ viewport: VIEW, locale: 'id-ID', timezoneId: 'Asia/Jakarta' })
  const page = await context.newPage()
  await page.goto(`${host.base}/?token=${host.token}`)
  const est = () => estimator(page)
  mkdirSync(join(home, 'Proyek'), { recursive: true })
  const demo = join(home, 'Proyek', 'Ruas Sukamaju–Sukamakmur.taksorajt')

  // A priced flexible-pavement template for Kota Surabaya, saved to a file.
  await page.click('#start .card[data-v="jbl"]')
  await estimatorReady(page)
  const ask = est().locator('.ov.ask .pk')
  await ask.waitFor()
  await ask.locator('button', { hasText: 'Isi harga' }).click()
  await est().locator('#hap[open] #loc').selectOption('Kota Surabaya')
  await est().locator('#hap[open] #aap:not([disabled])').waitFor()
  await step('harga-lokasi.png', async () => {
    await est().locator('#hap[open]').scrollIntoViewIfNeeded()
    await shoot(page, 'harga-lokasi.png')
  })
  await est().locator('#hap[open] #aap:not([disabled])').click()
  await est()
    .locator('#toast', { hasText: 'harga diisi otomatis untuk Kota Surabaya' })
    .waitFor({ state: 'attached' })
  await tks(page, T =>
    T.setProject({
      proyek: 'Pembangunan Jalan Ruas Sukamaju–Sukamakmur (L = 1 km)',
      lok: 'Kota Surabaya',
      client: 'Dinas Pekerjaan Umum Bina Marga Kota Contoh',
      ta: '2027',
      pembuat: 'CV Contoh Rekayasa',
      pj: 'Ir. Contoh Estimator',
      jab: 'Estimator',
      ttdK: 'Surabaya',
    }),
  )
  await host.queueDialog(demo)
  await page.keyboard.press('Control+Shift+S')
  await page.waitForFunction(p => window.__shell.state.info?.path === p, demo)

  // The sample model, its BOQ, a group's detail, the health check.
  await step('bim.png', async () => {
    await go(page, 'bim')
    await page.click('#bimHost .bim-empty-card button[data-a="sample"]')
    await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy)
    await page.waitForSelector('#bimHost tr.bim-row')
    await ribbon(page, 'bim')
    await page.locator('#bimHost tr.bim-row', { hasText: 'AC-WC' }).first().locator('td.c-kat').click()
    await shoot(page, 'bim.png')
  })
  await step('bim-rincian.png', async () => {
    await page
      .locator('#bimHost tr.bim-row', { hasText: 'AC-WC' })
      .first()
      .locator('button[data-a="expand"]')
      .click()
    await page.waitForSelector('#bimHost tr.bim-detail')
    await shoot(page, 'bim-rincian.png')
    await page
      .locator('#bimHost tr.bim-row', { hasText: 'AC-WC' })
      .first()
      .locator('button[data-a="expand"]')
      .click()
  })
  await step('validasi.png', async () => {
    await page.click('#bimHost .bim-tab[data-tab="val"]')
    await page.waitForSelector('#bimHost .bim-health')
    await shoot(page, 'validasi.png')
    await page.click('#bimHost .bim-tab[data-tab="boq"]')
  })

  // Sending to the bill: the question with the cost check, then the rows.
  await step('kirim.png', async () => {
    await act(page, 'bim:send')
    const modal = page.locator('.modal', { hasText: 'Kirim ke RAB' })
    await modal.waitFor()
    await shoot(page, 'kirim.png')
    await modal.locator('.modal-foot button', { hasText: /^Kirim$/ }).click()
    await page.waitForFunction(() => window.__shell.state.legacy.TKS.rabRows().some(r => r.ifk))
  })

  // The bill with the model's rows and the properties of one of them.
  await step('area-kerja.png', async () => {
    await ribbon(page, 'beranda')
    await goTab(page, 'rab')
    // The asphalt division, where the model's rows sit under their sub-headings.
    await est()
      .locator('body')
      .evaluate(body => {
        const w = body.ownerDocument.defaultView
        const walk = body.ownerDocument.createTreeWalker(body, w.NodeFilter.SHOW_TEXT)
        for (let n = walk.nextNode(); n; n = walk.nextNode())
          if (/Divisi 6/.test(n.data) && n.parentElement.getClientRects().length) {
            n.parentElement.scrollIntoView({ block: 'start' })
            return
          }
      })
    await est().locator('input[data-f="v"], td input').nth(0).waitFor()
    await shoot(page, 'area-kerja.png')
  })

  // Back-up per station: the exported page itself.
  await step('sta.png', async () => {
    const file = join(tmp, 'backup-sta.html')
    await host.queueDialog(file)
    await act(page, 'bim:sta')
    for (let k = 0; k < 100; k++) {
      try {
        statSync(file)
        break
      } catch {
        await page.waitForTimeout(100)
      }
    }
    const other = await page.context().newPage()
    await other.setViewportSize(VIEW)
    await other.goto('file://' + file)
    await shoot(other, 'sta.png')
    await other.close()
  })

  // The contract revision, then the revised model and its changes.
  await step('revisi', async () => {
    await goTab(page, 'rev')
    await est().locator('#radd').click()
    await est().locator('[data-pt]').fill('RAB kontrak')
    await est().locator('[data-pt-ok]').click()
    await est().locator('[data-rk]').first().click()
  })
  await step('perubahan.png', async () => {
    await go(page, 'bim')
    await ribbon(page, 'bim')
    await host.queueDialog(revisedSample())
    await act(page, 'bim:import')
    await page.locator('.modal-foot button', { hasText: 'Ganti model' }).click()
    await page.waitForSelector('#bimHost .bim-tab[data-tab="diff"]')
    await page.waitForFunction(() => !window.__shell.bim.busy)
    await page.click('#bimHost .bim-tab[data-tab="diff"]')
    await shoot(page, 'perubahan.png')
    await act(page, 'bim:send')
    const modal = page.locator('.modal', { hasText: 'Kirim ke RAB' })
    await modal.waitFor()
    await modal.locator('.modal-foot button', { hasText: /^Kirim$/ }).click()
    await page.locator('.modal').waitFor({ state: 'detached' })
  })

  // A week of progress and a field report.
  await step('monitoring', async () => {
    await goTab(page, 'mon')
    await est().locator('#mfill').click()
  })
  await step('laporan lapangan', async () => {
    await goTab(page, 'lh')
    await est().locator('#lgnew').click()
    const dlg = est().locator('.pk[role="dialog"]')
    await dlg.locator('#lgc').selectOption('Cerah')
    await dlg.locator('[data-tk="Pekerja"]').fill('12')
    await dlg.locator('#lgk').fill('Galian biasa STA 0+000–0+150 dan penghamparan LPB STA 0+000–0+050.')
    await dlg.locator('[data-lg="ok"]').click()
  })

  // The document centre.
  const doc = async (title, name) => {
    await go(page, 'docs')
    await ribbon(page, 'dokumen')
    await page.click(`#docsHost .dc-item:has-text("${title}")`)
    await page
      .waitForFunction(
        () =>
          (document.querySelector('#docsHost .dc-frame')?.contentDocument?.body?.innerText || '').length >
          200,
        null,
        { timeout: 15000 },
      )
      .catch(async e => {
        const seen = await page.evaluate(() => document.querySelector('#docsHost')?.innerText.slice(0, 300))
        throw new Error(`${title}: ${seen}`)
      })
    await page.waitForTimeout(300) // the preview's pictures
    await shoot(page, name)
  }
  await step('pusat-dokumen.png', () => doc('Spesifikasi teknis', 'pusat-dokumen.png'))
  await step('jmf.png', async () => {
    await go(page, 'docs')
    await page.click('#docsHost .dc-item:has-text("Permohonan persetujuan JMF")')
    const pick = page.locator('#docsHost select').filter({ hasText: 'AC-WC' }).first()
    const value = await pick.locator('option', { hasText: 'AC-WC' }).first().getAttribute('value')
    await pick.selectOption(value)
    await doc('Permohonan persetujuan JMF', 'jmf.png')
  })
  await step('rmk.png', () => doc('Rencana pengujian mutu', 'rmk.png'))
  await step('cco.png', () => doc('CCO dari revisi', 'cco.png'))
  await step('lap1.png', () => doc('Laporan proyek satu halaman', 'lap1.png'))
  await step('register.png', async () => {
    for (const title of ['Spesifikasi teknis', 'Permohonan persetujuan JMF', 'Rencana pengujian mutu']) {
      await go(page, 'docs')
      await page.click(`#docsHost .dc-item:has-text("${title}")`)
      await page.click('#docsHost [data-a="publish"]')
      await page.waitForTimeout(200)
      const ok = page.locator('.modal-foot button.primary')
      if (await ok.count()) await ok.first().click()
    }
    await doc('Register dokumen', 'register.png')
  })

  // Contractor finance: expenses, receipts, a crew and its week.
  await step('kon-ringkasan.png', async () => {
    await page.click('#ntree .nitem[data-id="kon"]')
    await ribbon(page, 'kontraktor')
    await page.locator('#konHost .kn').waitFor()
    await page.locator('#konHost .kn-i[data-v="exp"]').click()
    const form = page.locator('#konHost [data-form="exp"]')
    for (const [u, jml, kat] of [
      ['Agregat kelas B 120 m³', 'Rp 42.000.000', 'Material'],
      ['Sewa excavator 3 hari', 'Rp 9.600.000', 'Alat'],
      ['Solar 600 liter', 'Rp 4.050.000', 'Alat'],
      ['Upah minggu 1', 'Rp 11.200.000', 'Upah'],
    ]) {
      await form.locator('[name="u"]').fill(u)
      await form.locator('[name="jml"]').fill(jml)
      await form.locator('[name="kat"]').selectOption(kat)
      await form.locator('button[data-a="addExp"]').click()
      await page.waitForTimeout(150)
    }
    await page.locator('#konHost .kn-i[data-v="ring"]').click()
    await page.locator('#konHost .kn-i.on[data-v="ring"]').waitFor()
    await shoot(page, 'kon-ringkasan.png')
  })
  await step('kon-upah.png', async () => {
    await page.locator('#konHost .kn-i[data-v="upah"]').click()
    await page.locator('#konHost .kn-i.on[data-v="upah"]').waitFor()
    const crew = [
      ['Suparman (mandor)', '175.000'],
      ['Ahmad', '125.000'],
      ['Budi', '125.000'],
      ['Joko', '110.000'],
    ]
    for (const [i, [n, upah]] of crew.entries()) {
      await page.locator('#konHost button[data-a="addWorker"]').click()
      await page.locator('#konHost input[data-e="tk:n"]').nth(i).fill(n)
      await page.locator('#konHost input[data-e="tk:n"]').nth(i).press('Tab')
      await page.locator('#konHost input[data-e="tk:upah"]').nth(i).fill(upah)
      await page.locator('#konHost input[data-e="tk:upah"]').nth(i).press('Tab')
    }
    for (let i = 0; i < crew.length; i++)
      for (let d = 0; d < 6; d++)
        await page
          .locator(`#konHost select.kn-day[data-day="${d}"]`)
          .nth(i)
          .selectOption(i === 3 && d === 5 ? '0.5' : '1')
    await shoot(page, 'kon-upah.png')
  })

  // The survey, the haul from its mass diagram, road condition.
  await step('ukur-jbl.png', async () => {
    await go(page, 'ukur')
    await ribbon(page, 'perencanaan')
    await page.click('#ukurHost [data-act="sample"]')
    const yes = page.locator('.modal-foot button.primary')
    if (await yes.count()) await yes.first().click()
    await page.waitForSelector('#ukurHost svg')
    // The figures, the cross-section and the mass diagram rather than the survey text.
    await page
      .locator('#ukurHost .kn-kps')
      .first()
      .evaluate(el => el.scrollIntoView({ block: 'start' }))
    await shoot(page, 'ukur-jbl.png')
  })
  await step('v21-kal.png', async () => {
    await go(page, 'kal')
    await page.waitForSelector('#kalHost .kn-kps')
    await typeInto(page, '#kalHost [data-p="fh"]', '50')
    await shoot(page, 'v21-kal.png')
  })
  await step('v21-nil.png', async () => {
    await go(page, 'nil')
    await page.fill(
      '#nilHost .nl-paste',
      [
        '0+000;0+500;2,8',
        '0+500;1+000;3,6',
        '1+000;1+500;4,9',
        '1+500;2+000;5,6',
        '2+000;2+500;7,4',
        '2+500;3+000;9,8',
        '3+000;3+500;12,6',
      ].join('\n'),
    )
    await page.click('#nilHost [data-act="paste"]')
    await toast(page, 'segmen dibaca')
    await shoot(page, 'v21-nil.png')
  })

  // A regional price list pasted and matched.
  await step('v21-hrg.png', async () => {
    const used = await tks(page, T => {
      const u = new Set(T.hsdUsed())
      return T.hsdList()
        .filter(h => u.has(h.k) && (h.t === 'B' || h.t === 'A'))
        .slice(0, 10)
    })
    const lines = ['Kode;Uraian;Spesifikasi;Satuan;Harga']
    used.forEach((h, i) =>
      lines.push(`1.1.${String(i + 1).padStart(2, '0')};${h.n};;${h.s};${Math.round(h.h * 1.04)}`),
    )
    await act(page, 'hrg:imp')
    await page.locator('#hrgHost .kn-fh h2', { hasText: 'Impor harga SHS / HSPK' }).waitFor()
    await page.fill('#hrgHost [data-doc="doc"]', 'Perwali Kota Contoh No. 12 Tahun 2026 tentang SHS')
    await page.locator('#hrgHost [data-doc="doc"]').press('Tab')
    await page.fill('#hrgHost [data-paste]', lines.join('\n'))
    await page.click('#hrgHost [data-act="paste"]')
    await page.locator('#hrgHost .kn-t tbody tr').first().waitFor()
    // The matches, with the source fields just above them.
    const matched = page.locator('#hrgHost .kn-t tbody tr:has(input:checked)').first()
    await ((await matched.count()) ? matched : page.locator('#hrgHost .kn-t').first()).evaluate(el =>
      el.scrollIntoView({ block: 'center' }),
    )
    await shoot(page, 'v21-hrg.png')
  })

  await step('video.png', async () => {
    await goTab(page, 'vid')
    await ribbon(page, 'dokumen')
    await shoot(page, 'video.png')
  })

  // The start page last, with the demo file in its recent list.
  await step('mulai.png', async () => {
    await page.evaluate(() => window.__shell.flushAll?.())
    await page.keyboard.press('Control+w')
    await page.waitForSelector('#start [data-recent="0"]')
    await shoot(page, 'mulai.png')
  })

  await browser.close()
  await host.stop({ clean: true })
}

try {
  await main()
} finally {
  rmSync(tmp, { recursive: true, force: true })
  console.log('dibuat:\n  ' + made.join('\n  '))
  if (missed.length) console.log('tidak dibuat:\n  ' + missed.join('\n  '))
}
process.exit(missed.length ? 1 : 0)
