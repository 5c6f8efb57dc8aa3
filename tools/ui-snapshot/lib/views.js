// The markup of every view: the frame's start page and File tab, every
// estimator tab, every view of every frame module, the guide, and the ribbon's
// tabs, each with the frame around it (top bar and ribbon, navigator,
// properties pane, status bar, open modal).
import { atRest, read, settle } from './capture.js'
import { LONG, act, estimatorFrame, go, tks } from './drive.js'
import { priceList } from './fixture.js'
import { reseed } from './session.js'

const FRAME = ['#top', '#nav', '#props', '#status', '#modalRoot']
// The estimator page without its passing status line.
const ESTIMATOR = ['body > :not(#toast):not(script)']

const pad = n => String(n).padStart(2, '0')

// A stable seed per step, so ids drawn in one view do not follow from the ones before.
export const seedOf = name => [...name].reduce((h, c) => (Math.imul(h, 31) + c.charCodeAt(0)) | 0, 7)

// One capture: the selectors of the frame page, and those of the estimator page.
async function take(ctx, name, selectors, inEstimator = []) {
  const { page } = ctx
  if (!(await atRest(page))) ctx.warn(`${name}: the page did not come to rest in time`)
  const quiet = [await settle(page, selectors)]
  let text = await read(page, selectors)
  if (inEstimator.length) {
    const est = await estimatorFrame(page)
    quiet.push(await settle(est, inEstimator))
    text += '== estimator\n' + (await read(est, inEstimator))
  }
  if (quiet.includes(false)) ctx.warn(`${name}: did not settle in time`)
  ctx.sink.put(name + '.html', text)
}

// One capture or export: a failure is noted and the run goes on with the next.
// Each starts from a page at rest, so that nothing left over from the moves
// before it (a redraw put off a moment, a save) lands at a different point of it.
export async function step(ctx, name, fn) {
  const t0 = Date.now()
  if (!(await atRest(ctx.page))) ctx.warn(`${name}: the page did not come to rest before it`)
  await reseed(ctx.page, seedOf(name))
  try {
    await fn()
  } catch (e) {
    ctx.warn(`${name}: ${String(e.message || e).split('\n')[0]}`)
  }
  ctx.progress(name, Date.now() - t0)
}

// Before any project: the start page and the File tab's pages.
export async function startViews(ctx, prefix) {
  const { page } = ctx
  await step(ctx, prefix, async () => {
    await page.waitForSelector('#start .card', { timeout: LONG })
    await take(ctx, prefix, ['#start', ...FRAME])
  })
  await fileTab(ctx, prefix + '-file', ['open', 'new', 'about', 'report'])
}

async function fileTab(ctx, prefix, pages) {
  const { page } = ctx
  await act(page, 'file')
  await page.waitForSelector('#backstage:not([hidden]) .bs-side', { timeout: LONG })
  for (const id of pages)
    await step(ctx, `${prefix}-${id}`, async () => {
      await page.click(`#backstage [data-bs="${id}"]`)
      await page.waitForSelector(`#backstage [data-bs="${id}"].cur`, { timeout: LONG })
      await take(ctx, `${prefix}-${id}`, ['#backstage', '#top'])
    })
  await page.click('#backstage [data-bs="back"]')
  await page.waitForSelector('#backstage[hidden]', { state: 'attached', timeout: LONG })
}

async function estimatorTabs(ctx) {
  const { page } = ctx
  const tabs = await tks(page, T => T.tabs().map(t => t[0]))
  for (const [i, tab] of tabs.entries()) {
    const name = `estimator/${pad(i + 1)}-${tab}`
    await step(ctx, name, async () => {
      // The guide's tab opens the frame's guide instead.
      await go(page, tab)
      await page.waitForFunction(
        t => {
          const { view, tab } = window.__shell.state
          return view === 'legacy' ? tab === t : view === 'help'
        },
        tab,
        { timeout: LONG },
      )
      await take(ctx, name, ['#frameHost', '#helpHost', ...FRAME], ESTIMATOR)
    })
  }
}

// How each module lists its views, and how the list marks the one shown.
const LISTED = [
  ['docs', '[data-e]', 'e', '.dc-item.on'],
  ['kon', '[data-a="view"][data-v]', 'v', '.kn-i.on'],
  ['hrg', '[data-view]', 'view', '.kn-i.on'],
  ['kal', '[data-view]', 'view', '.kn-i.on'],
  ['nil', '[data-view]', 'view', '.kn-i.on'],
]

async function listedViews(ctx, [name, selector, attr, on]) {
  const { page } = ctx
  const hostSel = `#${name}Host`
  await go(page, name)
  await page.waitForSelector(`${hostSel}:not([hidden]) ${selector}`, { timeout: LONG })
  const keys = await page.$$eval(`${hostSel} ${selector}`, (els, a) => els.map(e => e.dataset[a]), attr)
  for (const [i, key] of keys.entries()) {
    const file = `module/${name}/${pad(i + 1)}-${key}`
    await step(ctx, file, async () => {
      await act(page, `${name}:${key}`)
      await page.waitForSelector(`${hostSel} ${on}[data-${attr}="${key}"]`, { timeout: LONG })
      await take(ctx, file, [hostSel, ...FRAME])
    })
  }
  return keys
}

// The import view again with a pasted price list matched to the basic items.
async function pastedPrices(ctx) {
  const { page } = ctx
  await step(ctx, 'module/hrg/imp-pasted', async () => {
    await act(page, 'hrg:imp')
    await page.waitForSelector('#hrgHost .kn-i.on[data-view="imp"]', { timeout: LONG })
    const items = await tks(page, T => {
      const used = new Set(T.hsdUsed())
      return T.hsdList()
        .filter(h => used.has(h.k) && h.t === 'B')
        .slice(0, 2)
    })
    await page.fill('#hrgHost [data-paste]', priceList(items))
    await page.click('#hrgHost [data-act="paste"]')
    await page.waitForSelector('#hrgHost .kn-t tbody tr', { timeout: LONG })
    await take(ctx, 'module/hrg/imp-pasted', ['#hrgHost', ...FRAME])
  })
}

// The model's geometry read and shown: no progress bar, nothing busy.
const bimIdle = page =>
  page.waitForFunction(
    () => !window.__shell.bim.busy && !!document.querySelector('#bimHost .bim-progress[hidden]'),
    null,
    { timeout: 3 * LONG },
  )

async function bimViews(ctx) {
  const { page } = ctx
  await go(page, 'bim')
  await page.waitForSelector('#bimHost:not([hidden]) .bim-tabs [data-tab]', { timeout: LONG })
  await bimIdle(page)
  const tabs = await page.$$eval('#bimHost .bim-tabs [data-tab]', els => els.map(e => e.dataset.tab))
  for (const [i, tab] of tabs.entries()) {
    const file = `module/bim/${pad(i + 1)}-${tab}`
    await step(ctx, file, async () => {
      await page.click(`#bimHost .bim-tabs [data-tab="${tab}"]`)
      await page.waitForSelector(`#bimHost .bim-tab.on[data-tab="${tab}"]`, { timeout: LONG })
      await bimIdle(page)
      await take(ctx, file, ['#bimHost', ...FRAME])
    })
  }
  // One group opened to its pay-item lines, and its element picked.
  await step(ctx, 'module/bim/boq-open', async () => {
    await page.click('#bimHost .bim-tabs [data-tab="boq"]')
    const row = page.locator('#bimHost tr.bim-row').first()
    await row.locator('button[data-a="expand"]').click({ timeout: LONG })
    await page.waitForSelector('#bimHost tr.bim-detail', { timeout: LONG })
    await row.locator('td').nth(1).click()
    await bimIdle(page)
    await take(ctx, 'module/bim/boq-open', ['#bimHost', ...FRAME])
    await row.locator('button[data-a="expand"]').click()
  })
}

async function singleView(ctx, name, file) {
  const { page } = ctx
  await step(ctx, file, async () => {
    await go(page, name)
    await page.waitForSelector(`#${name}Host:not([hidden])`, { timeout: LONG })
    await take(ctx, file, [`#${name}Host`, ...FRAME])
  })
}

async function ribbonTabs(ctx) {
  const { page } = ctx
  const ids = await page.$$eval('#rtabs [data-tab]', els => els.map(e => e.dataset.tab))
  for (const [i, id] of ids.entries())
    await step(ctx, `frame/ribbon-${pad(i + 1)}-${id}`, async () => {
      await page.click(`#rtabs [data-tab="${id}"]`)
      await page.waitForSelector(`#rtabs [data-tab="${id}"][aria-selected="true"]`, { timeout: LONG })
      await take(ctx, `frame/ribbon-${pad(i + 1)}-${id}`, ['#top'])
    })
  await page.click(`#rtabs [data-tab="${ids[0]}"]`)
}

// With the project open: every view, then the File tab and the ribbon.
export async function projectViews(ctx) {
  await estimatorTabs(ctx)
  for (const listed of LISTED) await listedViews(ctx, listed)
  await pastedPrices(ctx)
  await bimViews(ctx)
  await singleView(ctx, 'ukur', 'module/ukur/01-ukur')
  await step(ctx, 'frame/help', async () => {
    await go(ctx.page, 'help')
    await ctx.page.waitForSelector('#helpHost:not([hidden])', { timeout: LONG })
    await take(ctx, 'frame/help', ['#helpHost', ...FRAME])
  })
  await go(ctx.page, 'rab')
  await ribbonTabs(ctx)
  await fileTab(ctx, 'frame/project-file', ['info', 'new', 'open', 'about', 'report'])
}
