// What the estimator page's benchmarks share: the median, long priced bills
// built through the programming interface, and the page on its own in Chromium.
import { launchBrowser, openFrame, startHost } from '../../tests/e2e/lib/harness.js'
import { estimatorReady } from '../../tests/e2e/lib/workspace.js'
import { realBillText } from './real-bill.js'

// The frame in Chromium with a new blank project open, its estimator ready.
export async function blankProject(browser, host) {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  return page
}

export const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]

// Page script, with `T` the programming interface: prices every basic item and adds
// `rows` rows of the realistic bill (the templates over many segments). It runs in the
// estimator page or in the frame around it; the project keeps its own schedule settings,
// under which this bill takes a little over two years.
export const bigBill = rows => `
  const est = document.getElementById('legacy')?.contentWindow || window
  const { TPL } = await import(new URL('tpl-data.js', est.document.baseURI).href)
  T.hsdSet(T.hsdList().map((h, i) => ({ k: h.k, h: 1000 + ((i * 7919) % 250000) })))
  const real = (${realBillText})(TPL, k => !!T.ahspInfo(k), ${rows})
  const names = new Map(real.bag.map(b => [b.id, b.n]))
  await T.addRab(real.rab.map((r, i) => ({ ifk: 'bench::' + i, a: r.a, v: r.v, u: r.u, bag: names.get(r.b) })), {})
  T.flush()
`

// The stress case: `rows` rows over the database's analyses, `perSection` to a section,
// placed one after another into a schedule of centuries.
export const stressBill = (rows, perSection) => `
  const codes = []
  for (let d = 1; d <= 10; d++) for (const a of T.ahspFind(String(d))) codes.push(a.k)
  T.hsdSet(T.hsdList().map((h, i) => ({ k: h.k, h: 1000 + ((i * 7919) % 250000) })))
  const items = []
  for (let i = 0; i < ${rows}; i++)
    items.push({ ifk: 'bench::' + i, a: codes[(i * 37) % codes.length], v: 1 + ((i * 13) % 500), u: 'Pekerjaan ' + i, bag: 'Divisi ' + (1 + Math.floor(i / ${perSection})) })
  await T.addRab(items, {})
  T.flush()
`

// The estimator page alone against the loopback host, with the network shut;
// `run(body)` evaluates a page script with `T` bound and answers its result.
// `bypassCSP`: the page may take scripts of the benchmark's own.
export async function legacyPage({ bypassCSP = false } = {}) {
  const host = await startHost()
  const browser = await launchBrowser()
  try {
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, bypassCSP })
    await context.route(
      u => u.protocol === 'https:',
      r => r.abort(),
    )
    const page = await context.newPage()
    await page.goto(`${host.base}/legacy/index.html?token=${host.token}`)
    await page.waitForFunction(() => window.TKS)
    return {
      page,
      run: body => page.evaluate(`(async () => { const T = window.TKS; ${body} })()`),
      async close() {
        await browser.close()
        await host.stop({ clean: true })
      },
    }
  } catch (e) {
    await browser.close()
    await host.stop({ clean: true })
    throw e
  }
}
