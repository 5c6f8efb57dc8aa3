// Printing in the desktop window under Xvfb. The page lays out its own pages and the window
// prints them (test hook: its print dialog answers itself, one PDF per print); poppler reads
// the files back: paper, page count, footers, the draft mark, the marginless cover.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, printedPdf, PROBE_BLANK } from './lib.js'
import { PT } from '../e2e/lib/pdf.js'

const NAME = 'Jalan Lingkar Utara Tahap II'

const PROBE =
  PROBE_BLANK +
  `
  // Presses a print button, lets a draft through the gate, and waits until the page's own
  // pages have come and gone. Returns what the gate asked and the footer rule of the moment.
  // The page reports its laid-out pages just before it prints them (a short print may come
  // and go between two looks at the page).
  const prints = []
  let laid = 0
  w.__tjPrintProfile = x => x.phase === 'laid' && laid++
  const printBy = async (sel, label) => {
    const before = laid
    $(sel).click()
    const seen = await until(() => laid > before || doc.querySelector('[data-vg="draft"], [data-vg="ok"]'), 'print of ' + label)
    let gate = null
    if (seen.dataset && seen.dataset.vg) {
      gate = seen.dataset.vg
      seen.click()
      await until(() => laid > before, 'pages of ' + label)
    }
    const footer = /@bottom-left\\{content:"([^"]*)"/.exec(doc.getElementById('pgs').textContent)[1]
    await until(() => !doc.getElementById('pgd'), 'end of ' + label)
    prints.push({ label, gate, footer })
  }

  await go('set')
  type($('input[data-set="proyek"]'), ${JSON.stringify(NAME)})
  await go('rab')
  $('#addb').click()
  const input = await until(() => $('input[data-pt]'), 'prompt')
  input.value = 'Divisi 3 – Pekerjaan Tanah'
  input.dispatchEvent(new w.KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))
  await until(() => $('button[data-badd="0"]'), 'section')
  for (const [query, vol] of [['galian biasa', '1.250'], ['timbunan biasa', '830'], ['penyiapan badan jalan', '5.400']]) {
    const before = T.summary().items
    $('button[data-badd="0"]').click()
    const q = await until(() => $('#pkq'), 'picker')
    q.value = query
    q.dispatchEvent(new w.Event('input', { bubbles: true }))
    ;(await until(() => $('#pkl [data-pick]'), 'results ' + query)).click()
    await until(() => T.summary().items === before + 1, 'row ' + query)
    type([...doc.querySelectorAll('tr.rr input[data-f="v"]')].at(-1), vol)
  }
  // Unpriced components: the estimate is a draft.
  await go('cov')
  await printBy('#cvprn', 'cover')
  await go('rek')
  await printBy('#rkp', 'recap draft')

  await go('hsd')
  const prices = await until(() => doc.querySelectorAll('input.hp').length && doc.querySelectorAll('input.hp'), 'prices')
  for (let k = 0; k < prices.length; k++) type(doc.querySelectorAll('input.hp')[k], String(15000 + k * 700))
  await go('rek')
  await printBy('#rkp', 'recap priced')

  await go('lap')
  const paper = $('#ppr')
  paper.value = 'F4'
  paper.dispatchEvent(new w.Event('change', { bubbles: true }))
  await until(() => $('#ppr') && $('#ppr').value === 'F4', 'paper F4')
  await printBy('#prn', 'report F4')
  await printBy('[data-p1="rab"]', 'bill alone F4')
  // The tab comes back with every section after the print.
  await until(() => T.tab() === 'lap' && doc.querySelectorAll('#lapv section.rep').length > 1, 'whole report back')
  const ori = $('#ori')
  ori.value = 'l'
  ori.dispatchEvent(new w.Event('change', { bubbles: true }))
  await printBy('#prn', 'report F4 landscape')
  // The screen measures its wide tables again once the print has copied the report: in a
  // narrow view they scroll in their own boxes, before the print and after it.
  $('#view').style.maxWidth = '480px'
  await go('set')
  await go('lap')
  const wideBefore = doc.querySelectorAll('#lapv .fitw .fitk').length
  await printBy('#prn', 'report in a narrow view')
  const wideAfter = doc.querySelectorAll('#lapv .fitw .fitk').length
  return { prints, total: T.summary().total, wideBefore, wideAfter }
`

const F4 = [Math.round(215 * PT), Math.round(330 * PT)]

test('printing in the window: cover, recap and report on their paper, with footers and the draft mark', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-print-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const win = await runWindow({ probe: PROBE, timeoutMs: 240000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    const read = []
    for (let n = 1; n <= r.prints.length; n++)
      read.push((await printedPdf(out, 'desktop-print-' + n + '.pdf', n)).pdf)
    const [cover, recapDraft, recap, report, alone, wide] = read
    const footers = Object.fromEntries(r.prints.map(p => [p.label, p.footer]))

    // The cover: one A4 sheet, edge to edge, no footer.
    assert.equal(cover.pages, 1)
    assert.deepEqual(cover.sizes, [[595, 842]])
    assert.match(cover.text(1), /RENCANA ANGGARAN BIAYA/)
    assert.doesNotMatch(cover.text(1), /Halaman/)
    assert.ok(cover.inkAtEdge(1), 'the cover reaches the sheet edge')

    // The recap of a draft, then of the priced estimate.
    assert.ok(footers['recap draft'].endsWith(' – DRAF BELUM TERVALIDASI'), footers['recap draft'])
    for (const [doc, footer] of [
      [recapDraft, footers['recap draft']],
      [recap, footers['recap priced']],
    ]) {
      assert.ok(
        doc.sizes.every(s => s[0] === 595 && s[1] === 842),
        JSON.stringify(doc.sizes),
      )
      for (let p = 1; p <= doc.pages; p++) {
        const t = doc.flat(p)
        assert.ok(t.includes(footer), 'page ' + p + ' footer ' + footer + ' in ' + t)
        assert.ok(t.includes('Halaman ' + p + ' dari ' + doc.pages), t)
      }
      assert.match(doc.flat(1), /Rekapitulasi/i)
      assert.doesNotMatch(doc.flat(1), /Keterangan tanda tangan penyusun/)
    }
    assert.match(recapDraft.flat(1), /DRAF BELUM TERVALIDASI/)

    // The report tab after its print: its wide tables scroll in their boxes as before.
    assert.ok(r.wideBefore > 0, 'a wide table on the report tab')
    assert.equal(r.wideAfter, r.wideBefore)

    // The whole report on F4: the cover first without footer, then every page numbered.
    assert.ok(report.pages >= 3, 'report pages ' + report.pages)
    assert.ok(
      report.sizes.every(s => s[0] === F4[0] && s[1] === F4[1]),
      JSON.stringify(report.sizes),
    )
    assert.doesNotMatch(report.flat(1), /Halaman/)
    for (let p = 2; p <= report.pages; p++)
      assert.ok(report.flat(p).includes('Halaman ' + p + ' dari ' + report.pages), report.flat(p))
    assert.ok(report.flat(2).includes(NAME))
    // The wide section (HSP) is laid out landscape and turned onto its portrait sheet.
    const hsp = [...Array(report.pages).keys()]
      .map(i => i + 1)
      .filter(p => /Daftar harga satuan pekerjaan/.test(report.flat(p)))
    assert.ok(hsp.length > 0)
    for (let p = 2; p <= report.pages; p++) assert.equal(report.upright(p), !hsp.includes(p), 'page ' + p)

    // One section alone: its own page count, the previous tab back afterwards.
    assert.ok(alone.pages >= 1)
    assert.match(alone.flat(1), /Rencana Anggaran Biaya/)
    assert.ok(alone.flat(1).includes('Halaman 1 dari ' + alone.pages))
    assert.ok(alone.pages < report.pages)

    // Landscape: every sheet lies across; the portrait cover is turned onto its sheet.
    assert.ok(
      wide.sizes.every(s => s[0] === F4[1] && s[1] === F4[0]),
      JSON.stringify(wide.sizes),
    )
    assert.ok(wide.pages < report.pages + 2 && wide.pages >= 3)
    for (let p = 2; p <= wide.pages; p++)
      assert.ok(wide.flat(p).includes('Halaman ' + p + ' dari ' + wide.pages))
    assert.ok(wide.inkAtEdge(1), 'the turned cover still fills its sheet')
    for (let p = 2; p <= wide.pages; p++) assert.equal(wide.upright(p), true, 'page ' + p)
  } finally {
    await win.stop()
    delete process.env.TJ_TEST_PRINT_DIR
  }
})
