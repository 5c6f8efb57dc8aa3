// The RAB and BQ workbooks leave the page through the save dialog and are recalculated by
// LibreOffice from scratch (every stored result removed, recalculation on load forced): every
// total must come out as the estimator's own figure, also after the overhead and the rounding
// step are changed in the Parameter sheet, and no cell may hold an error, NaN or infinity.
import assert from 'node:assert/strict'
import { existsSync, copyFileSync } from 'node:fs'
import { join } from 'node:path'
import { test } from 'node:test'

import { openFrame, waitUntil, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady, summary } from './lib/workspace.js'
import { recalc, openBook, saveBook, stripResults, readValues, badCells } from './lib/office.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})

const legacyFrame = page => page.frames().find(f => /\/legacy\//.test(f.url()))

// Ties: a base of 5, 50, 500 and 5000 with 10 % overhead is 5.5, 55, 550 and 5500, each
// exactly on the half of one rounding step, and 12345 × 1.1 = 13579.5. Coefficients that are
// no binary fractions land a hair under the half: 0.575 × 200 × 1.1 is 126.49999999999999
// and 0.009 × 50000 × 1.1 is 494.99999999999994, which a spreadsheet would round down.
const TIES = [
  ['UJI-1', 'Kost-901', 5, 1],
  ['UJI-10', 'Kost-902', 50, 1],
  ['UJI-100', 'Kost-903', 500, 1],
  ['UJI-1000', 'Kost-904', 5000, 1],
  ['UJI-H', 'Kost-905', 12345, 1],
  ['UJI-Q', 'Kost-906', 45, 0.1],
  ['UJI-N1', 'Kost-907', 200, 0.575],
  ['UJI-N10', 'Kost-908', 50000, 0.009],
]

async function buildEstimate(page) {
  const est = legacyFrame(page)
  await est.evaluate(async ties => {
    const TKS = window.TKS
    const pick = q => TKS.ahspFind(q).find(a => (TKS.ahspInfo([a.k])[0] || {}).hs !== null)
    const codes = ['galian biasa', 'pasangan batu', 'timbunan pilihan', 'beton'].map(q => pick(q).k)
    await TKS.addRab([
      { ifk: 'uji::1', a: codes[0], v: 1250.5, u: 'Galian tanah biasa', bag: 'Divisi 3 – Pekerjaan Tanah' },
      { ifk: 'uji::2', a: codes[1], v: 12.75, u: '=HYPERLINK("http://contoh")', bag: 'Divisi 2 – Drainase' },
      { ifk: 'uji::3', a: codes[2], v: 320.5, bag: 'Divisi 3 – Pekerjaan Tanah' },
      { ifk: 'uji::4', a: codes[3], v: 18.125, bag: 'Divisi 7 – Struktur' },
    ])
    TKS.hsdSet(TKS.hsdUsed().map((k, i) => ({ k, h: 10000 + i * 1375.37 })))
    const u = p => import(new URL(p, document.baseURI).href)
    const { S, buildHM, hooks } = await u('core/state.js')
    S.bag.push({ id: 'buji', n: 'Uji pembulatan' })
    ties.forEach(([code, kost, h, q], i) => {
      S.hsd.push({ k: kost, n: 'Bahan uji ' + code, s: 'kg', h, t: 'B' })
      S.ahsp.push({ k: code, n: 'Analisa uji ' + code, s: 'm2', u: 1, c: [{ k: kost, q }] })
      S.rab.push({ id: 'ruji' + String(i).padStart(3, '0'), a: code, v: 1 + i, b: 'buji' })
    })
    // Detail lines, a deduction and a direct line volume on the first row.
    const r = S.rab.find(x => x.ifk === 'uji::1')
    r.vm = 'r'
    r.bv = [
      { d: 'STA 0+000 – 0+100', n: '2', p: '100', l: '2,5', t: '0,75', v: '', k: 0 },
      { d: 'tambahan', n: '', p: '', l: '', t: '', v: '905,5', k: 0 },
      { d: 'gorong-gorong', n: '1', p: '10', l: '3', t: '', v: '', k: 1 },
    ]
    r.v = 375 + 905.5 - 30
    buildHM()
    hooks.save()
    TKS.go('rab')
  }, TIES)
}

// The estimator's own figures for the current settings.
const figures = page =>
  legacyFrame(page).evaluate(async () => {
    const u = p => import(new URL(p, document.baseURI).href)
    const { calc, unit, bulat } = await u('core/calc.js')
    const { planOf } = await u('sched/plan-memo.js')
    const c = calc()
    const P = planOf(c)
    return {
      sub: c.sub,
      ppn: c.ppn,
      total: c.total,
      bulat: bulat(c.total),
      gs: c.gs.map(g => [g.no, g.n, g.sum]),
      hs: Object.fromEntries(c.used.map(a => [a.k, unit(a)])),
      wk: P ? P.wk : [],
    }
  })

async function waitFile(path, page) {
  await waitUntil(
    async () => {
      if (existsSync(path)) return true
      // The gate asks only when it found something; go on, as final or as draft.
      const go = await legacyFrame(page).$('[data-vg="ok"], [data-vg="draft"]')
      if (go) await go.click()
    },
    { what: path + ' written' },
  )
}

// Rows of a sheet by the text in one column: label → the value in another column.
const byLabel = (rows, labelCol, valueCol) => {
  const out = new Map()
  for (const [, cells] of rows)
    if (typeof cells[labelCol] === 'string') out.set(cells[labelCol], cells[valueCol])
  return out
}

function totalsOf(book) {
  const rekap = byLabel(book.Rekap, 1, 2)
  const rab = byLabel(book.RAB, 5, 6)
  const subs = byLabel(book.RAB, 1, 6)
  // AHSP: the unit price row follows each analysis's heading "code name (per unit)".
  const hs = {}
  let code = null
  for (const [, cells] of book.AHSP) {
    const text = cells[1]
    if (typeof text === 'string' && / \(per [^)]*\)( \[Manual\])?$/.test(text) && cells[0])
      code = text.split(' ')[0]
    if (text === 'Harga satuan dipakai di RAB (dibulatkan sesuai Parameter)') hs[code] = cells[6]
  }
  const sch = book['Jadwal & Kurva S']
  const head = sch.findIndex(([, c]) => c[2] === 'Bobot (%)')
  const weeks = sch.slice(head + 1).filter(([, c]) => typeof c[0] === 'number')
  return {
    rekap,
    rab,
    subs,
    hs,
    cost: weeks.map(([, c]) => c[1]),
    weight: weeks.map(([, c]) => c[2]),
    cum: weeks.map(([, c]) => c[3]),
    sumRow: sch.find(([, c]) => c[0] === 'Jumlah')?.[1],
  }
}

const near = (a, b, what, tol = 1e-6) =>
  assert.ok(Math.abs(a - b) <= tol * Math.max(1, Math.abs(b)), what + ': ' + a + ' ≠ ' + b)

function compare(book, app, { weights = true, exported = [] } = {}) {
  const t = totalsOf(book)
  for (const [no, n, sum] of app.gs) {
    near(t.subs.get('Subjumlah ' + n), sum, 'RAB sub-total ' + n)
    near(byLabel(book.Rekap, 0, 2).get(no), sum, 'Rekap ' + no)
  }
  for (const [label, v] of [
    ['Jumlah', app.sub],
    ['PPN', app.ppn],
    ['Total', app.total],
  ]) {
    near(t.rekap.get(label), v, 'Rekap ' + label)
    near(t.rab.get(label), v, 'RAB ' + label)
  }
  assert.equal(t.rekap.get('Dibulatkan'), app.bulat, 'Rekap Dibulatkan')
  assert.equal(t.rab.get('Dibulatkan'), app.bulat, 'RAB Dibulatkan')
  assert.deepEqual(Object.keys(t.hs).sort(), Object.keys(app.hs).sort())
  for (const k in app.hs) near(t.hs[k], app.hs[k], 'unit price ' + k, 1e-12)
  if (weights) {
    assert.equal(t.weight.length, app.wk.length)
    app.wk.forEach((w, i) => near(t.weight[i], (w / app.sub) * 100, 'weight of week ' + (i + 1), 1e-9))
    let run = 0
    t.weight.forEach((w, i) => near(t.cum[i], (run += w), 'cumulative of week ' + (i + 1), 1e-9))
  } else {
    // The planned cost per week follows the new RAB sum, so its weight stays as exported.
    t.weight.forEach((w, i) => near(w, (t.cost[i] / app.sub) * 100, 'weight of week ' + (i + 1), 1e-9))
    t.weight.forEach((w, i) => near(w, exported[i], 'weight of week ' + (i + 1) + ' as exported', 1e-9))
  }
  return t
}

// Copies of the book without stored results, each with [overhead, rounding step] set in
// its Parameter sheet; their paths.
async function withSettings(rabPath, settings, stem) {
  const files = []
  for (const [oh, rs] of settings) {
    const wb = await openBook(rabPath)
    stripResults(wb)
    const prm = wb.getWorksheet('Parameter')
    prm.getCell('B6').value = oh
    prm.getCell('B8').value = rs
    const file = join(host.dir, `${stem}-${oh}-${rs}.xlsx`)
    await saveBook(wb, file)
    files.push(file)
  }
  return files
}

test('RAB.xlsx and BQ.xlsx recalculate in LibreOffice to the estimator figures', async () => {
  const page = await openFrame(browser, host)
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await buildEstimate(page)
  const est = legacyFrame(page)
  await est.waitForSelector('#xl:not(.soon)')

  const rabPath = join(host.dir, 'RAB.xlsx')
  await host.queueDialog(rabPath)
  await est.click('#xl')
  await waitFile(rabPath, page)
  const saved = (await host.state()).dialogs.at(-1)
  assert.equal(saved.kind, 'save')

  const bqPath = join(host.dir, 'BQ.xlsx')
  await host.queueDialog(bqPath)
  await est.evaluate(async () => {
    const { exportBq } = await import(new URL('xlsx/bq.js', document.baseURI).href)
    await exportBq()
  })
  await waitFile(bqPath, page)

  const app0 = await figures(page)
  assert.ok(Math.abs((await summary(page)).total - app0.total) < 1e-6)
  assert.ok(app0.sub > 0 && app0.wk.length > 0)

  // The file as written carries the estimator's figures before any recalculation.
  assert.deepEqual(badCells(rabPath), [])
  const exported = compare(readValues(rabPath), app0).weight

  // Settings to recalculate: each [overhead, rounding step]. The ties sit on the half of
  // steps 1, 10, 100 and 1000.
  const SETTINGS = [
    [10, 0],
    [10, 1],
    [10, 10],
    [10, 100],
    [10, 1000],
    [0, 1000],
    [12.5, 0],
  ]
  const files = await withSettings(rabPath, SETTINGS, 'RAB')
  // The BQ with prices typed into its yellow cells.
  const bq = await openBook(bqPath)
  const bqWs = bq.getWorksheet('BQ')
  const typed = []
  bqWs.eachRow((row, n) => {
    const cell = row.getCell(5)
    if (n > 5 && cell.fill?.fgColor?.argb === 'FFFFF9E0') {
      cell.value = 1000 * (typed.length + 1) + 0.5
      typed.push([n, row.getCell(4).value, cell.value])
    }
  })
  assert.equal(typed.length, 12)
  stripResults(bq)
  const bqTyped = join(host.dir, 'BQ-diisi.xlsx')
  await saveBook(bq, bqTyped)
  copyFileSync(bqPath, join(host.dir, 'BQ-kosong.xlsx'))

  const out = recalc([...files, bqTyped, join(host.dir, 'BQ-kosong.xlsx')])

  for (let k = 0; k < SETTINGS.length; k++) {
    const [oh, rs] = SETTINGS[k]
    await est.evaluate(([o, r]) => window.TKS.setProject({ oh: o, rhs: String(r) }), [oh, rs])
    const app = await figures(page)
    assert.deepEqual(badCells(out[k]), [], `oh ${oh}, step ${rs}`)
    const t = compare(readValues(out[k]), app, { weights: oh === 10 && rs === 0, exported })
    if (rs === 0 && oh === 10) assert.equal(t.hs['UJI-H'], 13579.5)
    if (rs === 1)
      assert.deepEqual([t.hs['UJI-1'], t.hs['UJI-H'], t.hs['UJI-N1'], t.hs['UJI-N10']], [6, 13580, 127, 495])
    if (rs === 10) assert.deepEqual([t.hs['UJI-10'], t.hs['UJI-N10']], [60, 500])
    if (rs === 100) assert.equal(t.hs['UJI-100'], 600)
    if (rs === 1000 && oh === 10) assert.equal(t.hs['UJI-1000'], 6000)
  }

  // BQ: amounts, sub-totals, VAT and total follow the typed prices; untouched it stays 0.
  assert.deepEqual(badCells(out.at(-2)), [])
  const rows = new Map(readValues(out.at(-2)).BQ)
  let sum = 0
  for (const [n, vol, price] of typed) {
    near(rows.get(n)[5], vol * price, 'BQ amount row ' + n, 1e-12)
    sum += vol * price
  }
  const label = byLabel(readValues(out.at(-2)).BQ, 1, 5)
  near(label.get('Jumlah'), sum, 'BQ Jumlah', 1e-12)
  near(label.get('PPN 11%'), (sum * 11) / 100, 'BQ PPN', 1e-12)
  near(label.get('Total'), (sum * 111) / 100, 'BQ Total', 1e-12)
  const subs = [...label.entries()].filter(([k]) => k.startsWith('Subjumlah '))
  assert.equal(subs.length, 4)
  near(
    subs.reduce((s, [, v]) => s + v, 0),
    sum,
    'BQ sub-totals',
    1e-12,
  )
  const empty = byLabel(readValues(out.at(-1)).BQ, 1, 5)
  assert.equal(empty.get('Total'), 0)
  assert.deepEqual(page.errors, [])
})

// Templates of a road, a bridge and an urban street, each with its safety cost applied.
for (const tpl of ['jbl', 'jmb', 'kot']) {
  test(`template ${tpl} with its safety cost recalculates to the estimator figures under other parameters`, async () => {
    const page = await openFrame(browser, host)
    await page.waitForSelector('#start .card')
    await page.click('#start .card:has-text("Proyek kosong")')
    await estimatorReady(page)
    const est = legacyFrame(page)
    // The template asks whether to fill its empty prices; the test sets its own.
    const made = est.evaluate(kind => window.TKS.newProject(kind), tpl)
    await est.click('[data-ask="0"]')
    assert.equal(await made, true)
    await est.evaluate(async () => {
      const TKS = window.TKS
      TKS.hsdSet(TKS.hsdUsed().map((k, i) => ({ k, h: 10000 + i * 1375.37 })))
      const u = p => import(new URL(p, document.baseURI).href)
      const { S, buildHM, hooks } = await u('core/state.js')
      if (!S.set.smkk?.on || !S.rab.some(r => r.a === 'SMKK'))
        throw new Error('no safety cost in the template')
      buildHM()
      hooks.save()
      TKS.go('rab')
    })
    await est.waitForSelector('#xl:not(.soon)')
    const rabPath = join(host.dir, `RAB-smkk-${tpl}.xlsx`)
    await host.queueDialog(rabPath)
    await est.click('#xl')
    await waitFile(rabPath, page)
    const app0 = await figures(page)
    assert.ok(app0.hs.SMKK > 0)
    const exported = compare(readValues(rabPath), app0).weight
    assert.ok(Math.abs(exported.reduce((a, b) => a + b, 0) - 100) < 1e-9, 'the whole bill is planned')

    const SETTINGS = [
      [0, 1000],
      [15, 100],
      [12.5, 0],
    ]
    const out = recalc(await withSettings(rabPath, SETTINGS, `RAB-smkk-${tpl}`))
    for (let k = 0; k < SETTINGS.length; k++) {
      const [oh, rs] = SETTINGS[k]
      const at = `${tpl}, oh ${oh}, step ${rs}`
      await est.evaluate(([o, r]) => window.TKS.setProject({ oh: o, rhs: String(r) }), [oh, rs])
      const app = await figures(page)
      assert.deepEqual(badCells(out[k]), [], at)
      const book = readValues(out[k])
      const t = compare(book, app, { weights: false, exported })
      near(t.cum.at(-1), 100, 'last cumulative weight at ' + at, 1e-9)
      near(t.hs.SMKK, app.hs.SMKK, 'safety cost at ' + at, 1e-12)
      // The SMKK sheet's own total is what the estimator prices the safety cost from.
      const smkkTotal = byLabel(book.SMKK, 1, 5).get('Total biaya penerapan SMKK')
      const whole = await est.evaluate(async () => {
        const { smkkTot } = await import(new URL('cost/smkk.js', document.baseURI).href)
        return smkkTot()
      })
      near(smkkTotal, whole, 'SMKK sheet total at ' + at, 1e-12)
    }
    assert.deepEqual(page.errors, [])
  })
}
