// The prices module in the real window: the sources appendix prints to an A4
// PDF whose text names every analysis of the bill and its applied price source.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { execFileSync } from 'node:child_process'
import { runWindow, PROBE_BLANK, printedPdf } from './lib.js'
import { artifactPath } from '../e2e/lib/harness.js'

const PROBE =
  PROBE_BLANK +
  `
  const H = document.getElementById('hrgHost')
  T.setProject({ proyek: 'Jalan Poros Desa' })
  await T.addRab([{ a: '2.2.(5)', v: 10 }])
  T.hsdSet([{ k: 'M12', h: 1500, src: 'Perbup Contoh 40/2025 · kode 1.1.7' }])
  window.__shell.exec({ act: 'hrg:src' })
  await until(() => H.querySelector('[data-act="print"]'), 'sources view')
  H.querySelector('[data-act="print"]').click()
  const frame = await until(() => document.querySelector('body > iframe[srcdoc]'), 'appendix frame')
  await until(() => frame.contentDocument && frame.contentDocument.title, 'appendix loaded')
  return { title: frame.contentDocument.title, codes: T.srcInfo().rows.map(r => r.k) }
`

test('the sources appendix prints on A4 from the window', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-hrg-print-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const win = await runWindow({ probe: PROBE, timeoutMs: 120000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    assert.equal(r.title, 'Lampiran sumber analisa dan harga')
    const { file, pdf } = await printedPdf(out, 'hrg-appendix.pdf')
    assert.ok(
      pdf.sizes.every(s => s[0] === 595 && s[1] === 842),
      JSON.stringify(pdf.sizes),
    )
    const all = [...Array(pdf.pages).keys()].map(p => pdf.flat(p + 1)).join(' ')
    for (const text of [
      'Lampiran: Sumber Analisa Harga Satuan dan Harga Dasar',
      'Jalan Poros Desa · database',
      'A. Analisa harga satuan pekerjaan',
      'B. Harga satuan dasar',
      'Perbup Contoh 40/2025 · kode 1.1.7',
      ...r.codes,
    ])
      assert.ok(all.includes(text), text + ' in ' + all)
    execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', file, artifactPath('hrg-appendix')])
  } finally {
    await win.stop()
    delete process.env.TJ_TEST_PRINT_DIR
  }
})
