// The BIM files of a model whose names carry markup and a formula, saved
// through the window's file road: the CSV files read back by Python's csv
// module and by LibreOffice Calc (every cell as written, no formula), the HTML
// back-ups checked by xmllint and printed by Chromium with the network shut.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, describe, test } from 'node:test'

import { LONG_WAIT_MS, ROOT, artifactPath, openFrame, withHostAndBrowser } from './lib/harness.js'
import { estimatorReady, readCsv } from './lib/workspace.js'

let host, browser
withHostAndBrowser((h, b) => {
  host = h
  browser = b
})
const tmp = mkdtempSync(join(tmpdir(), 'tj-bim-csv-'))
after(() => rmSync(tmp, { recursive: true, force: true }))

// no colon: the type reader would take what precedes one for a family name
const FORMULA = '=HYPERLINK("#A1","klik")'
const MARKUP = '<img src=x onerror="window.__ran=1">'

// The sample with a formula as the pile caps' type and markup in a part name.
function hostileModel() {
  const text = readFileSync(join(ROOT, 'ui', 'contoh', 'Jalan-Jembatan-Contoh.ifc'), 'latin1')
    .replaceAll("'Pile Cap 3,6 x 10 x 1,2 m'", `'${FORMULA}'`)
    .replace("'Kepala Jembatan A1'", `'Kepala Jembatan A1 ${MARKUP}'`)
  const file = join(tmp, 'model-aneh.ifc')
  writeFileSync(file, text, 'latin1')
  return file
}

// Cells as LibreOffice reads the file, through an xlsx copy and openpyxl, in the
// Indonesian locale the numbers are written for (an English one takes 84,005 for 84005).
function calcCells(csv) {
  execFileSync(
    'soffice',
    [
      '--headless',
      `-env:UserInstallation=file://${tmp}/lo`,
      '--infilter=CSV:44,34,76,1,,1057',
      '--convert-to',
      'xlsx',
      '--outdir',
      tmp,
      csv,
    ],
    { stdio: 'ignore', timeout: LONG_WAIT_MS },
  )
  const xlsx = csv.replace(/\.csv$/, '.xlsx')
  return JSON.parse(
    // Debian's interpreter: openpyxl is its package
    execFileSync(
      '/usr/bin/python3',
      [
        '-c',
        `import json,sys,openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
out = []
for row in ws.iter_rows():
    out.append([[c.data_type, c.value if not isinstance(c.value, float) else repr(c.value)] for c in row])
print(json.dumps(out, default=str))`,
        xlsx,
      ],
      { encoding: 'utf8' },
    ),
  )
}

let page
const alerts = []
// One project with the model for every test, made by the first.
let opened = null
const ready = () => (opened ||= openModel())
async function openModel() {
  page = await openFrame(browser, host)
  page.on('dialog', d => (alerts.push(d.message()), d.dismiss()))
  await page.waitForSelector('#start .card')
  await page.click('#start .card:has-text("Proyek kosong")')
  await estimatorReady(page)
  await page.evaluate(() => window.__shell.exec({ go: 'bim' }))
  await host.queueDialog(hostileModel())
  await page.click('#bimHost button[data-a="import"] >> nth=0')
  await page.waitForSelector('#bimHost .bim-model')
}

// Saves one file through the module and the host's save dialog.
async function saveFile(name, call) {
  await ready()
  const file = join(tmp, name)
  await host.queueDialog(file)
  await page.evaluate(call)
  await page.waitForFunction(
    n =>
      [...document.querySelectorAll('#toasts .toast')].some(t => t.textContent.startsWith('Tersimpan: ' + n)),
    name,
    { timeout: LONG_WAIT_MS },
  )
  return file
}

describe('BIM CSV files', () => {
  test('BOQ and validation CSV of a model with markup and a formula in its names', async () => {
    await ready()
    // the markup of the part name shows as text
    await page.waitForFunction(m => document.querySelector('#bimHost').textContent.includes(m), MARKUP)
    assert.equal(await page.evaluate(() => document.querySelectorAll('#bimHost img').length), 0)

    const csv = join(tmp, 'boq-ifc.csv')
    await host.queueDialog(csv)
    await page.click('#bimHost button[data-a="csv"] >> nth=0')
    await page.waitForFunction(() =>
      [...document.querySelectorAll('#toasts .toast')].some(t =>
        t.textContent.startsWith('Tersimpan: boq-ifc.csv'),
      ),
    )
    const bytes = readFileSync(csv)
    assert.equal(bytes.subarray(0, 3).toString('hex'), 'efbbbf')
    const text = bytes.toString('utf8')
    assert.equal(text.split('\n').length, text.split('\r\n').length, 'every row ends in CR LF')

    const rows = readCsv(csv)
    assert.equal(rows[0].length, 16)
    assert.ok(rows.every(r => r.length === 16))
    const capRow = rows.find(r => r[2].includes('HYPERLINK'))
    assert.equal(capRow[2], "'" + FORMULA)
    assert.ok(rows.some(r => r[0].endsWith('Kepala Jembatan A1 ' + MARKUP)))
    assert.ok(rows.some(r => r[5] === '7.6.(18a)' && r[1] === 'Tiang bor beton'))
    assert.ok(
      rows.some(r => r[5] === '6.3.(4a1)' && r[9] === '2,315'),
      'factor with a decimal comma',
    )

    const cells = calcCells(csv)
    assert.equal(cells.length, rows.length)
    // Numbers become numbers of the same value, read the Indonesian way.
    const value = v => Number(v.replace(/\./g, '').replace(',', '.'))
    cells.forEach((r, i) => {
      rows[i].forEach((v, k) => {
        const [type, got] = r[k] || ['s', null]
        assert.notEqual(type, 'f', `row ${i + 1} holds a formula`)
        if (v === '') assert.ok(got == null || got === '', `row ${i + 1} col ${k + 1}: ${got}`)
        else if (type === 'n')
          assert.equal(Number(got), value(v), `row ${i + 1} col ${k + 1}: ${v} read as ${got}`)
        else assert.equal(String(got), v, `row ${i + 1} col ${k + 1}`)
      })
    })

    const val = join(tmp, 'validasi-ifc.csv')
    await host.queueDialog(val)
    await page.evaluate(() => window.__shell.bim.exportCsv('val'))
    const vrows = readCsv(val)
    assert.deepEqual(vrows[0], [
      'Tingkat',
      'Kategori',
      'Nama elemen',
      'Bagian',
      'Masalah',
      'Saran',
      'GlobalId',
    ])
    assert.deepEqual(alerts, [])
    assert.equal(await page.evaluate(() => window.__ran), undefined)
    assert.deepEqual(page.errors, [])
  })
})

// Chromium prints a back-up from the file itself with every request refused.
async function printed(file) {
  const context = await browser.newContext()
  const requests = []
  await context.route('**/*', r => {
    if (r.request().url().startsWith('file:')) return r.continue()
    requests.push(r.request().url())
    return r.abort()
  })
  const p = await context.newPage()
  await p.goto('file://' + file)
  const ran = await p.evaluate(() => ({
    ran: window.__ran,
    scripts: document.scripts.length,
    imgs: [...document.images].map(i => i.src.slice(0, 23)),
  }))
  const pdf = file.replace(/\.html$/, '.pdf')
  await p.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true })
  await context.close()
  copyFileSync(pdf, artifactPath(pdf.split('/').pop()))
  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' })
  return {
    ...ran,
    requests,
    info,
    text: execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }),
  }
}

const pageSize = info =>
  info
    .match(/Page size:\s+([\d.]+) x ([\d.]+) pts/)
    .slice(1)
    .map(v => Math.round(Number(v)))

describe('BIM back-ups', () => {
  test('volume back-up: valid HTML, A4 portrait, pictures, escaped names, no script', async () => {
    const file = await saveFile('backup-volume-bim.html', () => window.__shell.bim.exportBackup())
    execFileSync('xmllint', ['--html', '--noout', file])
    const html = readFileSync(file, 'utf8')
    assert.ok(html.includes('Kepala Jembatan A1 &lt;img src=x onerror=&quot;window.__ran=1&quot;&gt;'))
    assert.doesNotMatch(html, /<img src=x/)
    const r = await printed(file)
    assert.equal(r.ran, undefined)
    assert.equal(r.scripts, 0)
    assert.deepEqual(r.requests, [])
    assert.ok(r.imgs.length > 20 && r.imgs.every(s => s.startsWith('data:image/jpeg;base64')), r.imgs.length)
    assert.deepEqual(pageSize(r.info), [595, 842])
    for (const t of [
      'Back-up Kuantitas dari Model BIM Jalan & Jembatan',
      'Rincian elemen',
      'Tiang bor beton',
      'Disetujui oleh,',
      '7.6.(18a)',
    ])
      assert.ok(r.text.includes(t), t)
  })

  test('station back-up: landscape A4, rows along the axis, the recap per pay item', async () => {
    const file = await saveFile('backup-kuantitas-per-sta.html', () => window.__shell.bim.exportSta())
    execFileSync('xmllint', ['--html', '--noout', file])
    const r = await printed(file)
    assert.equal(r.scripts, 0)
    assert.deepEqual(r.requests, [])
    assert.deepEqual(pageSize(r.info), [842, 595])
    for (const t of [
      'Back-up Kuantitas per STA (Model BIM)',
      'Rincian per STA',
      'Rekapitulasi',
      'STA 0+000,0 – 0+240,0 · 240,0 m',
      '6.3.(4a1)',
    ])
      assert.ok(r.text.includes(t), t)
    assert.deepEqual(alerts, [])
    assert.deepEqual(page.errors, [])
  })
})
