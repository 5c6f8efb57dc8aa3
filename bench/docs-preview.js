// The document centre in Chromium against the loopback host: preview rebuilds
// (markup, merge, frame load and fit) of a 10-page document and of a 200-page
// one over a 1,000-row bill, a key typed into the form, and the work of saving
// an edit of the 200-page preview. The long document is a stand-in template
// (five bill rows to a page, every value marked; the first 50 rows for 10 pages) laid over the engine's list.
// The same page script runs in the desktop window (WebKitGTK) when a display is
// there. Run: xvfb-run -a -s "-screen 0 1600x1000x24" node bench/docs-preview.js
import { launchBrowser, startHost } from '../tests/e2e/lib/harness.js'
import { bigBill, blankProject } from './lib/legacy-page.js'
import { PROBE_BLANK, runWindow } from '../tests/desktop/lib.js'

const RUNS = 7
const GOALS = { p10: 250, p200: 2000, key: 16, save: 50 }
const median = a => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)]

// The measuring script: pages and runs in, figures out.
const MEASURE = `async ({ pages, runs }) => {
  const docs = window.__shell.docs
  const S = docs._state
  const esc = t => String(t ?? '').replace(/[&<>"']/g, c => '&#' + c.charCodeAt(0) + ';')
  // Rows per page so that the document has the asked number of pages.
  S.templates.rks = {
    id: 'rks',
    desc: 'bench',
    fields: [{ k: 'judul', l: 'Judul' }],
    render(D, F, H) {
      const per = 5
      let out = ''
      for (let p = 0; p < pages; p++) {
        const rows = D.rows.slice(p * per, (p + 1) * per)
        out +=
          '<div class="pg">' +
          H.kop(D, 'SPESIFIKASI TEKNIS', F.nomor, '') +
          rows
            .map(
              r =>
                \`<h3>\${esc(r.u)}</h3><p>Volume \${H.num(r.v)} \${esc(r.s)}, harga \${H.rp(r.hs)}, jumlah \${H.rp(r.j)}. Pekerjaan dilaksanakan sesuai gambar dan ketentuan umum; bahan diuji sebelum dipakai.</p>\` +
                H.table(
                  ['Komponen', 'Koef.'],
                  r.comp.slice(0, 4).map(c => [c.n, H.num(c.q)]),
                  { n: [1] },
                ),
            )
            .join('') +
          '</div>'
      }
      return out
    },
  }
  const frame = () => document.querySelector('#docsHost .dc-frame')
  const loaded = () =>
    new Promise(r => {
      const f = frame()
      f.addEventListener('load', () => requestAnimationFrame(() => r()), { once: true })
    })
  await window.__shell.exec({ act: 'docs:rks' })
  const ms = []
  for (let i = 0; i < runs; i++) {
    const t0 = performance.now()
    docs.render()
    await loaded()
    ms.push(performance.now() - t0)
  }
  const input = document.querySelector('#docsHost input[data-k="judul"]')
  const keys = []
  for (let i = 0; i < 40; i++) {
    input.value += 'a'
    const t0 = performance.now()
    input.dispatchEvent(new Event('input', { bubbles: true }))
    keys.push(performance.now() - t0)
  }
  // The save's own work on this preview: the body copied with its data nodes
  // emptied, read, cleaned, signed, stored as text.
  const { sanitize } = await import('/docs/sanitize.js')
  const { hash } = await import('/docs/merge.js')
  const body = frame().contentDocument.body
  const saves = []
  for (let i = 0; i < runs; i++) {
    const t0 = performance.now()
    const copy = body.cloneNode(true)
    for (const n of copy.querySelectorAll('.dv, .da, table.t, table.kv, table.pk, .kps, .bar, .fg, h1'))
      if (copy.contains(n)) n.replaceChildren()
    const html = sanitize(copy.innerHTML)
    JSON.stringify({ rks: { html, sig: hash(S.auto), t: Date.now() } })
    saves.push(performance.now() - t0)
  }
  const t1 = performance.now()
  const D = window.__shell.state.legacy.TKS.docData()
  const snap = performance.now() - t1
  const t2 = performance.now()
  S.templates.rks.render(
    D,
    { nomor: '' },
    (await import('/docs/format.js')).helpers(s => String(s)),
    {},
  )
  const markup = performance.now() - t2
  return {
    snap,
    markup,
    ms,
    keys,
    saves,
    pages: frame().contentDocument.querySelectorAll('.pg').length,
    chars: body.innerHTML.length,
  }
}`

function report(engine, results) {
  console.log(engine)
  for (const [pages, goal, r] of results) {
    const m = median(r.ms)
    console.log(
      `  preview rebuild, ${r.pages} pages (${(r.chars / 1e6).toFixed(2)} M characters): median ${m.toFixed(0)} ms of ${RUNS}` +
        ` (goal ≤ ${goal} ms: ${m <= goal ? 'met' : 'NOT met'})`,
    )
    console.log(
      `    of which the snapshot ${r.snap.toFixed(0)} ms, the template's markup ${r.markup.toFixed(0)} ms`,
    )
    const k = median(r.keys)
    console.log(
      `    a key typed in the form: median ${k.toFixed(2)} ms (goal ≤ ${GOALS.key} ms: ${k <= GOALS.key ? 'met' : 'NOT met'})`,
    )
    const s = median(r.saves)
    console.log(
      `    edit save work: median ${s.toFixed(0)} ms (goal ≤ ${GOALS.save} ms: ${s <= GOALS.save ? 'met' : 'NOT met'})`,
    )
  }
}

const CASES = [
  [10, GOALS.p10],
  [200, GOALS.p200],
]

const host = await startHost()
const browser = await launchBrowser()
try {
  const page = await blankProject(browser, host)
  await page.evaluate(`(async () => { const T = window.__shell.state.legacy.TKS; ${bigBill(1000, 50)} })()`)
  await page.click('#ntree .nitem[data-id="docs"]')
  const results = []
  for (const [pages, goal] of CASES)
    results.push([pages, goal, await page.evaluate(`(${MEASURE})({ pages: ${pages}, runs: ${RUNS} })`)])
  report('Chromium against the loopback host', results)
} finally {
  await browser.close()
  await host.stop({ clean: true })
}

if (process.env.DISPLAY) {
  const probe =
    PROBE_BLANK +
    bigBill(1000, 50) +
    `
    document.querySelector('#ntree .nitem[data-id="docs"]').click()
    await until(() => window.__shell.docs._state.visible, 'document centre')
    const out = []
    for (const pages of ${JSON.stringify(CASES.map(c => c[0]))}) out.push(await (${MEASURE})({ pages, runs: ${RUNS} }))
    return out
  `
  const win = await runWindow({ probe, timeoutMs: 300000 })
  try {
    const out = win.result
    if (!Array.isArray(out)) console.log('window: no answer ' + JSON.stringify(out))
    else
      report(
        'the desktop window (WebKitGTK)',
        CASES.map((c, i) => [c[0], c[1], out[i]]),
      )
  } finally {
    await win.stop()
  }
}
