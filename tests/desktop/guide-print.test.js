// The user guide in the real window: F1 opens it with no project, "Cetak
// panduan" prints it (the print dialog answers itself into a PDF), and "Kembali
// ke area kerja" returns to the start page. The PDF is read back with poppler:
// A4 sheets, every chapter title at the top of its page, no table or box
// running over two pages.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, dirname } from 'node:path'
import { fileURLToPath } from 'node:url'
import { runWindow, printedPdf, PROBE_UNTIL } from './lib.js'

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..')
const HTML = readFileSync(join(ROOT, 'ui', 'panduan', 'panduan.html'), 'utf8')

const PROBE =
  PROBE_UNTIL +
  `
  await until(() => document.querySelector('#start .card'), 'start')
  document.dispatchEvent(new KeyboardEvent('keydown', { key: 'F1', bubbles: true, cancelable: true }))
  const frame = await until(() => {
    const f = document.querySelector('#helpHost:not([hidden]) iframe.help-frame')
    const d = f && f.contentDocument
    return d && d.readyState === 'complete' && d.querySelector('#bab13') && [...d.images].every(i => i.complete) && f
  }, 'panduan')
  const g = frame.contentWindow
  const images = [...g.document.images].map(i => ({ src: i.getAttribute('src'), w: i.naturalWidth }))
  const font = g.getComputedStyle(g.document.body).fontFamily
  const print = g.print.bind(g)
  g.print = () => { print(); g.__printed = true }
  document.querySelector('#helpHost [data-help="print"]').click()
  await until(() => g.__printed, 'cetak')
  document.querySelector('#helpHost [data-help="back"]').click()
  await until(() => document.getElementById('helpHost').hidden && document.querySelector('#start .card')?.getClientRects().length, 'kembali')
  return { images, font, noProject: document.body.classList.contains('no-project') }
`

// Text of an element of the guide's markup, as pdftotext gives it: tags out, spaces collapsed.
const plain = html =>
  html
    .replace(/<[^>]+>/g, ' ')
    .replace(/&amp;/g, '&')
    .replace(/&[a-z]+;/g, ' ')
    .replace(/\s+/g, ' ')
    .trim()
const words = (text, n, end = false) => {
  const w = text.split(' ').filter(Boolean)
  return (end ? w.slice(-n) : w.slice(0, n)).join(' ')
}

test('the guide opens from F1 without a project, prints as an A4 booklet and goes back to the start', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-guide-print-'))
  const win = await runWindow({ probe: PROBE, timeoutMs: 240000, env: { TJ_TEST_PRINT_DIR: out } })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    assert.ok(r.noProject, 'back on the start page, still without a project')
    assert.ok(
      r.images.length > 20 && r.images.every(i => i.w > 0),
      JSON.stringify(r.images.filter(i => !i.w)),
    )
    assert.match(r.font, /^"?Segoe UI"?, "?Noto Sans"?/)

    const { pdf } = await printedPdf(out, 'guide-print.pdf')
    assert.ok(pdf.pages >= 30, String(pdf.pages))
    assert.ok(
      pdf.sizes.every(s => s[0] === 595 && s[1] === 842),
      JSON.stringify(pdf.sizes),
    )
    // Ligatures as the PDF's text layer writes them.
    const unlig = t => t.replace(/ﬁ/g, 'fi').replace(/ﬂ/g, 'fl').replace(/ﬀ/g, 'ff')
    const pages = Array.from({ length: pdf.pages }, (_, i) => unlig(pdf.flat(i + 1)).trim())

    // No empty sheet (a section overflowing its page leaves one).
    assert.deepEqual(pages.map((p, i) => (p ? 0 : i + 1)).filter(Boolean), [])
    // Every section's title opens a page of its own.
    const titles = [...HTML.matchAll(/<section\b[^>]*>\s*<h1>([^<]*)<\/h1>/g)].map(m => plain(m[1]))
    assert.equal(titles.length, 15)
    for (const t of titles) {
      const at = pages.findIndex(p => p.startsWith(t))
      assert.ok(at >= 0, `"${t}" membuka halaman`)
    }
    assert.match(pages[0], /Taksora Jalantara — Rarevuz/)

    // Tables and boxes: where the first words are, the last words are too.
    const blocks = [
      ...[...HTML.matchAll(/<table>([\s\S]*?)<\/table>/g)].map(m => ['tabel', plain(m[1])]),
      ...[...HTML.matchAll(/<div class="box[^"]*">([\s\S]*?)<\/div>/g)].map(m => ['kotak', plain(m[1])]),
    ]
    assert.ok(blocks.length >= 15, String(blocks.length))
    const split = []
    for (const [kind, text] of blocks) {
      const head = words(text, 4)
      const tail = words(text, 4, true)
      const at = pages.findIndex(p => p.includes(head))
      if (at < 0) continue // a heading broken by the layout; the page images show it
      if (!pages[at].includes(tail)) split.push(`${kind} "${head} … ${tail}" (halaman ${at + 1})`)
    }
    assert.deepEqual(split, [])
  } finally {
    await win.stop()
  }
})
