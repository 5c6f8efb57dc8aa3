// Builds the snapshot project through the estimator's programming interface,
// the modules' stored documents and, where neither reaches, the screens a user
// would use; saves it to a file and opens that file again, so that every view
// afterwards draws from what was stored.
import { estimatorReady } from '../../../tests/e2e/lib/workspace.js'
import { LONG, act, answerModal, estimatorFrame, estimatorQuiet, flush, go, queueDoc, tks } from './drive.js'
import { reseed } from './session.js'
import { X, docsExtras, hrgDoc, kalDoc, konDoc, nilDoc, ukurDoc } from './fixture.js'

// The flexible-pavement template, priced for one location.
async function template(page) {
  await page.click('#start .card[data-v="jbl"]')
  await estimatorReady(page, LONG)
  // The first automatic version is the template as it came.
  await estimatorQuiet(page, 5000)
  const est = await estimatorFrame(page)
  await est.locator('.ov.ask button', { hasText: 'Isi harga' }).click({ timeout: LONG })
  await est.locator('#hap[open] #loc').selectOption('Kota Surabaya', { timeout: LONG })
  await est.locator('#hap[open] #aap:not([disabled])').click({ timeout: LONG })
  await est
    .locator('#toast', { hasText: 'harga diisi otomatis' })
    .waitFor({ state: 'attached', timeout: LONG })
}

// The project's texts, three rows of its own sections, two prices with a
// typed source: one change.
async function estimate(page) {
  await tks(
    page,
    (T, x) => {
      T.setProject({
        proyek: x,
        lok: x,
        client: x,
        ta: x,
        pembuat: x,
        pj: x,
        jab: x,
        ttdK: x,
        ttdT: '2026-03-02',
        hsrc: x,
        rcat: x + '\n' + x,
      })
      T.addRab([
        { a: '3.1.(1)', v: 125.5, u: x, bag: x, sg: x, vs: x },
        { a: '2.2.(1)', v: 12.25, u: x, bag: x },
        { a: '3.2.(1)', v: 40, bag: x, vs: x },
      ])
      const used = T.hsdUsed().slice(0, 2)
      T.hsdSet(used.map((k, i) => ({ k, h: 15000 + 2500 * i, src: x })))
    },
    X,
  )
  await estimatorQuiet(page)
}

// A custom basic item through its dialog on the basic-price tab.
async function customPrice(page) {
  await page.click('#ntree .nitem[data-id="hsd"]')
  const est = await estimatorFrame(page)
  await est.locator('#addh').click({ timeout: LONG })
  await est.locator('#kn').fill(X)
  await est.locator('#ks').fill(X)
  await est.locator('#kh').fill('12.500')
  await est.locator('#kok').click()
  await est.locator('#kn').waitFor({ state: 'detached', timeout: LONG })
  await estimatorQuiet(page)
}

// The sample model, sent to the bill.
async function model(page) {
  await go(page, 'bim')
  await page.click('#bimHost .bim-empty-card button[data-a="sample"]', { timeout: LONG })
  await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy, null, {
    timeout: 3 * LONG,
  })
  await act(page, 'bim:send')
  await answerModal(page, /^Kirim$/)
  await page.waitForFunction(() => window.__shell.state.legacy.TKS.rabRows().some(r => r.ifk), null, {
    timeout: LONG,
  })
  await estimatorQuiet(page)
}

// A revision, a week of progress and a field report.
async function execution(page) {
  await tks(page, (T, x) => T.revAdd(x), X)
  await estimatorQuiet(page)
  await page.click('#ntree .nitem[data-id="mon"]')
  const est = await estimatorFrame(page)
  await est.locator('#mfill').click({ timeout: LONG })
  await estimatorQuiet(page)
  await page.click('#ntree .nitem[data-id="lh"]')
  await est.locator('#lgnew').click({ timeout: LONG })
  const dlg = est.locator('.pk[role="dialog"]')
  await dlg.locator('#lgc').selectOption('Cerah', { timeout: LONG })
  await dlg.locator('[data-tk]').first().fill('12')
  await dlg.locator('#lgk').fill(X)
  await dlg.locator('#lgmt').fill(X)
  await dlg.locator('#lgal').fill(X)
  await dlg.locator('#lgkd').fill(X)
  await dlg.locator('[data-lg="ok"]').click()
  await dlg.waitFor({ state: 'detached', timeout: LONG })
  await estimatorQuiet(page)
}

async function moduleDocs(page) {
  const rows = await tks(page, T => T.rabRows().map(r => r.id))
  await queueDoc(page, 'kon', 'd', konDoc(rows))
  await queueDoc(page, 'kal', 'd', kalDoc())
  await queueDoc(page, 'nil', 'd', nilDoc(rows))
  await queueDoc(page, 'ukur', 'd', ukurDoc())
  await queueDoc(page, 'hrg', 'd', hrgDoc())
  await queueDoc(page, 'docs', 'x', docsExtras())
}

// Every text field of every document form, typed as the form would be: the
// document centre stores what each field's change event carries.
async function documentFields(page) {
  await go(page, 'docs')
  const ids = await page.$$eval('#docsHost [data-e]', els => els.map(e => e.dataset.e))
  for (const id of ids) {
    await act(page, 'docs:' + id)
    await page.waitForSelector(`#docsHost .dc-item.on[data-e="${id}"]`, { timeout: LONG })
    await page.evaluate(x => {
      const fields = document.querySelectorAll(
        '#docsHost .dc-mid input[type="text"][data-k]:not([inputmode]), #docsHost .dc-mid textarea[data-k]',
      )
      for (const el of fields) {
        el.value = x
        el.dispatchEvent(new Event('change', { bubbles: true }))
      }
    }, X)
  }
}

const STAGES = [template, estimate, customPrice, model, execution, moduleDocs, documentFields]

// Each stage draws its random ids from a seed of its own.
export async function buildProject(page, host, path) {
  for (const [i, stage] of STAGES.entries()) {
    await reseed(page, 1000 + i)
    await stage(page)
  }
  await flush(page)
  await host.queueDialog(path)
  await page.evaluate(() => window.__shell.saveAs())
  await page.waitForFunction(p => window.__shell.state.info?.path === p, path, { timeout: LONG })
  await flush(page)
  await page.evaluate(() => window.__shell.closeCurrent())
  await page.waitForFunction(() => !window.__shell.state.info, null, { timeout: LONG })
}

// The saved project, open again.
export async function openProject(page, path) {
  await page.evaluate(p => window.__shell.openPath(p), path)
  await estimatorReady(page, LONG)
  await page.waitForFunction(() => window.__shell.bim.hasModel && !window.__shell.bim.busy, null, {
    timeout: 3 * LONG,
  })
  await estimatorQuiet(page)
}
