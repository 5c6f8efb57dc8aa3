// The finance module in the real window: a week of attendance paid and a
// worker deleted afterwards leaves the paid week as it was, and the finance
// report prints to an A4 PDF (the window's print answers itself in tests).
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
  const K = document.getElementById('konHost')
  const q = s => K.querySelector(s)
  const qa = s => [...K.querySelectorAll(s)]
  const set = (el, v) => {
    el.value = v
    el.dispatchEvent(new Event('change', { bubbles: true }))
  }
  T.setProject({ proyek: 'Jalan Desa: Sukamaju', lok: 'Kab. Garut' })
  await T.addRab([{ a: '2.2.(5)', v: 10 }])
  T.hsdSet([{ k: 'M12', h: 1500 }, { k: 'M01a', h: 250000 }])
  document.querySelector('#ntree .nitem[data-id="kon"]').click()
  await until(() => q('.kn'), 'finance page')
  const view = async v => {
    q('.kn-i[data-v="' + v + '"]').click()
    await until(() => q('.kn-i.on[data-v="' + v + '"]'), 'view ' + v)
  }

  await view('exp')
  set(q('[data-form="exp"] [name="u"]'), 'Sewa scaffolding')
  set(q('[data-form="exp"] [name="jml"]'), '1.250.000')
  set(q('[data-form="exp"] [name="kat"]'), 'Lain-lain')
  q('[data-a="addExp"]').click()
  await until(() => window.__shell.kon._state.L.exp.length === 1, 'expense')

  await view('upah')
  set(q('select[data-c="worker"]'), '')
  q('[data-a="addWorker"]').click()
  await until(() => qa('input[data-e="tk:n"]').length === 1, 'worker 1')
  q('[data-a="addWorker"]').click()
  await until(() => qa('input[data-e="tk:n"]').length === 2, 'worker 2')
  set(qa('input[data-e="tk:n"]')[0], 'Ani')
  set(qa('input[data-e="tk:upah"]')[0], '150.000')
  set(qa('input[data-e="tk:n"]')[1], 'Budi')
  set(qa('input[data-e="tk:upah"]')[1], '100.000')
  for (let d = 0; d < 5; d++) set(qa('select.kn-day[data-day="' + d + '"]')[0], '1')
  set(qa('select.kn-day[data-day="0"]')[1], '0.5')
  await until(() => q('[data-a="pay"]') && /800\\.000/.test(q('[data-a="pay"]').textContent), 'pay button')
  q('[data-a="pay"]').click()
  await until(() => q('fieldset.kn-grid[disabled]'), 'paid grid')
  const footBefore = q('fieldset.kn-grid tfoot').textContent
  qa('[data-a="del"][data-list="tk"]')[1].click()
  await until(() => qa('input[data-e="tk:n"]').length === 1, 'worker deleted')
  set(qa('input[data-e="tk:upah"]')[0], '300.000')
  await until(() => window.__shell.kon._state.L.tk[0].upah === 300000, 'wage raised')
  const footAfter = q('fieldset.kn-grid tfoot').textContent
  const gridAfter = q('fieldset.kn-grid').textContent
  await view('exp')
  const wageRow = qa('tr.kn-der').map(r => r.textContent).find(t => t.includes('Upah minggu')) || ''

  await view('upah')
  window.__shell.kon.print()
  await until(() => document.querySelector('body > iframe[srcdoc]'), 'report frame')
  const frame = document.querySelector('body > iframe[srcdoc]')
  await until(() => frame.contentDocument && frame.contentDocument.title, 'report loaded')
  // The snapshot shows the dark theme, taken without a reload.
  const light = getComputedStyle(q('.kn-list')).backgroundColor
  await window.__shell.exec({ act: 'theme:dark' })
  await until(() => getComputedStyle(q('.kn-list')).backgroundColor !== light, 'dark theme')
  return { footBefore, footAfter, gridAfter, wageRow, title: frame.contentDocument.title }
`

test('a paid week outlives its worker, and the finance report prints on A4', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-kon-print-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const snapshot = artifactPath('kon-window-upah-dark.png')
  const win = await runWindow({ probe: PROBE, snapshot, timeoutMs: 180000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    assert.equal(r.footAfter, r.footBefore)
    assert.match(r.footAfter, /2 orang.*5,5.*Rp 800\.000/)
    assert.match(r.gridAfter, /Budi/)
    assert.match(r.wageRow, /\(2 orang, 5,5 HOK\).*Rp 800\.000/)
    assert.equal(r.title, 'Laporan keuangan proyek - Jalan Desa Sukamaju')

    const { file, pdf } = await printedPdf(out, 'kon-report.pdf')
    assert.ok(
      pdf.sizes.every(s => s[0] === 595 && s[1] === 842),
      JSON.stringify(pdf.sizes),
    )
    const all = [...Array(pdf.pages).keys()].map(p => pdf.flat(p + 1)).join(' ')
    for (const text of [
      'Laporan Keuangan Proyek',
      'Jalan Desa: Sukamaju · Kab. Garut · dicetak',
      'Ringkasan',
      'Biaya per kategori',
      'Pengeluaran',
      'Arus kas',
      'Upah per minggu',
      'Material & stok',
      'Sewa scaffolding',
      'Upah minggu',
      'Rp 800.000',
      'Rp 1.250.000',
    ])
      assert.ok(all.includes(text), text + ' in ' + all)
    execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', file, artifactPath('kon-report')])
  } finally {
    await win.stop()
    delete process.env.TJ_TEST_PRINT_DIR
  }
})
