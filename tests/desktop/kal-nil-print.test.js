// The field calculators' and the road-condition module's prints from the real
// window (its print dialog answers itself with a PDF): A4, the view's title
// and its figures, fields printed as their text and no buttons.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { runWindow, printedPdf, PROBE_BLANK } from './lib.js'

const PROBE =
  PROBE_BLANK +
  `
  T.setProject({ proyek: 'Jalan Lingkar', lok: 'Kabupaten Uji' })
  window.__shell.exec({ go: 'ukur' })
  ;(await until(() => document.querySelector('#ukurHost [data-act="sample"]'), 'earthwork')).click()
  window.__shell.exec({ go: 'kal' })
  const kalPrint = await until(() => document.querySelector('#kalHost [data-act="print"]'), 'haul view')
  // Each print blocks the page until the window has written it: answer first.
  setTimeout(() => {
    kalPrint.click()
    setTimeout(async () => {
      window.__shell.exec({ go: 'nil' })
      document.querySelector('#nilHost [data-view="mutu"]').click()
      document.querySelector('#nilHost [data-act="addlot"]').click()
      const ta = document.querySelector('#nilHost [data-p="lot.0.ta"]')
      ta.value = '35'
      ta.dispatchEvent(new Event('change', { bubbles: true }))
      document.querySelector('#nilHost [data-act="print"]').click()
    }, 0)
  }, 0)
  return { ok: true }
`

test('haul and quality-control prints from the window', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-kal-print-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const win = await runWindow({ probe: PROBE, timeoutMs: 180000 })
  try {
    assert.ok(win.result?.ok, 'no probe answer: ' + JSON.stringify(win.result) + win.stderr)
    const docs = []
    for (let n = 1; n <= 2; n++) docs.push((await printedPdf(out, 'kal-nil-' + n + '.pdf', n)).pdf)
    const haul = docs.find(d => d.flat(1).includes('Jarak angkut (diagram massa)'))
    const mutu = docs.find(d => d.flat(1).includes('Kontrol mutu & pembayaran'))
    assert.ok(haul && mutu, docs.map(d => d.flat(1).slice(0, 80)).join(' | '))
    for (const d of docs)
      assert.ok(
        d.sizes.every(([w, h]) => w === 595 && h === 842),
        JSON.stringify(d.sizes),
      )
    const h = haul.flat(1)
    assert.match(h, /Rata-rata jarak angkut/)
    assert.match(h, /Angkutan lebih \(overhaul\) [\d.,]+ m³·km/)
    assert.match(h, /Jarak angkut bebas \(m\) ?0 /)
    assert.doesNotMatch(h, /Cetak/)
    const m = mutu.flat(1)
    assert.match(m, /Jalan Lingkar · Kabupaten Uji/)
    assert.match(m, /Lot Laston 40 35 98 0 0 /)
    assert.match(m, /Lapis Aus AC-WC \(6\.3\)/)
    assert.match(m, /0,75 × 1,00/)
    assert.doesNotMatch(m, /Tambah lot|parameter/)
  } finally {
    await win.stop()
  }
})
