// The files of every export and the markup of every print, each started by
// its own button. A save dialog is answered with a file of the work folder;
// what the page asked the dialog for (the suggested name, the filters) is kept
// beside the bytes. A print records what the page gave the print frame.
import { existsSync, readFileSync } from 'node:fs'
import { join } from 'node:path'

import { atRest, read, settle } from './capture.js'
import { LONG, act, estimatorFrame, go, tks } from './drive.js'
import { step } from './views.js'
import { isZip, unzip } from './zip.js'
import { X } from './fixture.js'

const EXPORT_MS = 3 * LONG
const GATE = '[data-vg="ok"], [data-vg="draft"]'

const printCount = page => page.evaluate(() => window.__snapPrints.length)

// Writes what one export produced: the file (a zip as its entries), the
// dialog's request, each print, and an alert shown instead.
function keep(ctx, id, { file, dialogs, prints, alert }) {
  const put = (name, data) => ctx.sink.put(`export/${id}/${name}`, data)
  if (dialogs.length) put('dialog.json', JSON.stringify(dialogs, null, 2) + '\n')
  if (file) {
    const bytes = readFileSync(file)
    if (isZip(bytes)) {
      const entries = unzip(bytes)
      put('entries.txt', entries.map(e => `${e.name}\t${e.data.length}`).join('\n') + '\n')
      for (const e of entries) if (!e.name.endsWith('/')) put('zip/' + e.name, e.data)
    } else put('file', bytes)
  }
  prints.forEach((p, i) => {
    put(`print-${i + 1}.html`, p.srcdoc ?? p.html)
  })
  if (alert) put('alert.html', alert)
}

// trigger() presses the button; the export is over once its file is written,
// its print recorded or an alert shown. The validation dialog of the
// estimator's outputs is passed on the way, and a dialog answer left unused
// is taken back, so that it cannot answer a later dialog.
//
// A print of the estimator holds its whole page, the save status and the
// status line included: the validation dialog is passed only once the page is
// at rest again (the press may have saved), as it was when the button was
// pressed (each step starts so).
async function run(ctx, id, trigger) {
  const { page, host } = ctx
  const file = join(ctx.work, 'ekspor', id)
  const asked = (await host.state()).dialogs.length
  const printed = await printCount(page)
  await host.queueDialog(file)
  await trigger()
  const est = await estimatorFrame(page)
  const end = Date.now() + EXPORT_MS
  let alert = null
  for (;;) {
    if (existsSync(file) || (await printCount(page)) > printed) break
    if (await page.locator('#modalRoot .modal').count()) {
      alert = await read(page, ['#modalRoot'])
      await page.locator('#modalRoot .modal-foot button').last().click()
      break
    }
    // The estimator may sit under a module's view, so the gate is pressed in its page.
    if (await est.locator(GATE).count()) {
      if (!(await atRest(page))) ctx.warn(`export/${id}: the page did not come to rest in time`)
      await est.evaluate(sel => document.querySelector(sel)?.click(), GATE)
    }
    if (Date.now() > end) throw new Error('nothing was written, printed or shown')
    await page.waitForTimeout(100)
  }
  const state = await host.state()
  if (state.pendingDialogs) await page.evaluate(() => window.__RAREVUZ__.dialog.save({ defaultPath: '' }))
  const prints = await page.evaluate(n => window.__snapPrints.slice(n), printed)
  keep(ctx, id, {
    file: existsSync(file) ? file : null,
    dialogs: state.dialogs.slice(asked),
    prints,
    alert,
  })
}

const attempt = (ctx, id, trigger) => step(ctx, 'export/' + id, () => run(ctx, id, trigger))

// A frame module's view, then its button.
const inModule = (ctx, command, selector) => async () => {
  const [name] = command.split(':')
  if (command.includes(':')) await act(ctx.page, command)
  else await go(ctx.page, name)
  await ctx.page.waitForSelector(`#${name}Host:not([hidden]) ${selector}`, { timeout: LONG })
  await ctx.page.click(`#${name}Host ${selector}`)
}

// An estimator tab, then its button.
const inEstimator = (ctx, tab, selector) => async () => {
  await go(ctx.page, tab)
  await ctx.page.waitForFunction(t => window.__shell.state.tab === t, tab, { timeout: LONG })
  const est = await estimatorFrame(ctx.page)
  await est.click(selector, { timeout: LONG })
}

const MODULES = [
  ['kon-print', 'kon:ring', '[data-a="print"]'],
  ['kon-xlsx', 'kon:ring', '[data-a="xlsx"]'],
  ['hrg-print', 'hrg:src', '[data-act="print"]'],
  ['hrg-xlsx', 'hrg:src', '[data-act="xlsx"]'],
  ['hrg-ppk', 'hrg:src', '[data-act="ppk"]'],
  ['kal-haul-print', 'kal:haul', '[data-act="print"]'],
  ['kal-qry-print', 'kal:qry', '[data-act="print"]'],
  ['kal-tl-print', 'kal:tl', '[data-act="print"]'],
  ['nil-jalan-print', 'nil:jalan', '[data-act="print"]'],
  ['nil-jalan-xlsx', 'nil:jalan', '[data-act="xlsx"]'],
  ['nil-mutu-print', 'nil:mutu', '[data-act="print"]'],
  ['nil-mutu-xlsx', 'nil:mutu', '[data-act="xlsx"]'],
  ['ukur-print', 'ukur', '[data-act="print"]:not([disabled])'],
  ['ukur-xlsx', 'ukur', '[data-act="xlsx"]:not([disabled])'],
  ['bim-boq-csv', 'bim', '[data-a="csv"]'],
  ['bim-cut-csv', 'bim', '[data-a="cut"]'],
  ['bim-backup', 'bim', '[data-a="backup"]'],
  ['bim-sta', 'bim', '[data-a="sta"]'],
]

const ESTIMATOR = [
  ['rab-csv', 'rab', '#csv'],
  ['rab-xlsx', 'rab', '#xl'],
  ['ahsp-template-csv', 'ahsp', '#ta'],
  ['hsd-csv', 'hsd', '#eh'],
  ['rek-print', 'rek', '#rkp'],
  ['mon-print', 'mon', '#monp'],
  ['mat-print', 'mat', '#prbl'],
  ['cov-print', 'cov', '#cvprn'],
  ['lap-xlsx', 'lap', '#xl'],
  ['lap-html', 'lap', '#dlh'],
  ['lap-print', 'lap', '#prn'],
  ['lh-print', 'lh', '#lgprn'],
  ['lh-day-print', 'lh', '[data-lgp]'],
  ['ter-print', 'ter', '#terp'],
  ['bq-xlsx', 'bq', '#bqx'],
  ['bq-print', 'bq', '#bqp'],
  ['bq-offer-print', 'bq', '#penp'],
  ['rev-compare-print', 'rev', '#rpc'],
  ['rev-cco-print', 'rev', '#rpo'],
  ['tkdn-print', 'tkdn', '#tkp'],
  ['val-audit-csv', 'val', '#audx'],
  ['set-project-json', 'set', '#psave'],
  ['aman-project-json', 'aman', '#psave1'],
  ['aman-backup-json', 'aman', '#bkall'],
]

// The BIM view's validation list has its own CSV button.
async function bimValidation(ctx) {
  await attempt(ctx, 'bim-val-csv', async () => {
    await go(ctx.page, 'bim')
    await ctx.page.click('#bimHost .bim-tabs [data-tab="val"]', { timeout: LONG })
    await ctx.page.click('#bimHost [data-a="valCsv"]', { timeout: LONG })
  })
  await ctx.page.click('#bimHost .bim-tabs [data-tab="boq"]')
}

// Each section of the report printed alone.
async function reportSections(ctx) {
  await go(ctx.page, 'lap')
  await ctx.page.waitForFunction(() => window.__shell.state.tab === 'lap', null, { timeout: LONG })
  const est = await estimatorFrame(ctx.page)
  const ids = await est.$$eval('[data-p1]', els => els.map(b => b.getAttribute('data-p1')))
  for (const sec of ids)
    await attempt(ctx, 'lap-section-' + sec, inEstimator(ctx, 'lap', `[data-p1="${sec}"]`))
}

// Every document of the document centre: its print and its Word file, or the
// action its entry starts.
async function documents(ctx) {
  const { page } = ctx
  await go(page, 'docs')
  const ids = await page.$$eval('#docsHost [data-e]', els => els.map(e => e.dataset.e))
  for (const id of ids) {
    await act(page, 'docs:' + id)
    await page.waitForSelector(`#docsHost .dc-item.on[data-e="${id}"]`, { timeout: LONG })
    const buttons = await page.$$eval('#docsHost .dc-mid [data-a="act"], #docsHost .dc-bar [data-a]', els =>
      els.map(b => b.dataset.a).filter(a => ['act', 'print', 'word'].includes(a)),
    )
    for (const a of buttons)
      await attempt(ctx, `docs-${id}-${a}`, inModule(ctx, 'docs:' + id, `[data-a="${a}"]`))
  }
}

// The problem report of the File tab.
async function problemReport(ctx) {
  const { page } = ctx
  await attempt(ctx, 'frame-problem-report', async () => {
    await act(page, 'report')
    await page.waitForSelector('#bsDesc', { timeout: LONG })
    // The page is drawn again once the start-up record is read.
    await settle(page, ['#backstage'])
    await page.fill('#bsDesc', X)
    await page.click('#backstage [data-bs-act="report"]')
  })
  await page.click('#backstage [data-bs="back"]').catch(() => {})
}

export async function runExports(ctx) {
  for (const [id, command, selector] of MODULES) await attempt(ctx, id, inModule(ctx, command, selector))
  await bimValidation(ctx)
  await documents(ctx)
  for (const [id, tab, selector] of ESTIMATOR) await attempt(ctx, id, inEstimator(ctx, tab, selector))
  await reportSections(ctx)
  await problemReport(ctx)
  await tks(ctx.page, T => T.go('rab'))
}
