// Documents of the document centre printed in the desktop window under Xvfb:
// the print frame lays its pages out on A4 (a landscape appendix turned onto
// its sheet) and the window prints them; poppler reads the files back.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { test } from 'node:test'

import { PROBE_UNTIL, printedPdf, runWindow } from './lib.js'

const PROBE =
  PROBE_UNTIL +
  `
  await until(() => document.querySelector('#start .card'), 'start')
  ;[...document.querySelectorAll('#start .card')].find(c => c.textContent.includes('Jalan baru perkerasan lentur')).click()
  await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem') && !window.__shell.state.busy, 'estimator')
  const host = document.getElementById('docsHost')
  const printed = []
  const printDoc = async id => {
    await window.__shell.exec({ act: 'docs:' + id })
    await until(() => host.querySelector('.dc-frame')?.contentDocument?.querySelector('.pg'), 'preview ' + id)
    host.querySelector('[data-a="print"]').click()
    const frame = await until(() => document.querySelector('iframe.dc-print'), 'print frame ' + id)
    // The frame tells of its end (its pages may be laid out and printed between two looks).
    let end = null
    frame.addEventListener('tj-printed', () => (end = 'printed'), { once: true })
    frame.addEventListener('tj-print-error', e => (end = 'error: ' + e.detail), { once: true })
    await until(() => end, 'printed ' + id)
    if (end !== 'printed') throw new Error(id + ' ' + end)
    frame.remove()
    printed.push(id)
  }
  // Editing in place in this engine: the wording typed into the preview is kept, the data stay locked.
  await window.__shell.exec({ act: 'docs:ba_lap' })
  await until(() => host.querySelector('.dc-frame')?.contentDocument?.querySelector('.pg'), 'preview')
  host.querySelector('[data-a="edit"]').click()
  const fdoc = await until(() => {
    const d = host.querySelector('.dc-frame')?.contentDocument
    return d?.designMode === 'on' && d.querySelector('.pg') && d
  }, 'design mode')
  const para = [...fdoc.querySelectorAll('p')].find(p => p.textContent.startsWith('PIHAK PERTAMA menyerahkan'))
  fdoc.defaultView.focus()
  fdoc.getSelection().collapse(para, para.childNodes.length)
  fdoc.execCommand('insertText', false, ' Disaksikan warga setempat.')
  const locked = [...fdoc.querySelectorAll('.dv, .da')].every(n => n.getAttribute('contenteditable') === 'false')
  // Deleting backwards from right after a value leaves the value in place.
  const marks = fdoc.querySelectorAll('.dv').length
  const open = [...fdoc.querySelectorAll('p')].find(p => p.textContent.startsWith('Pada hari ini'))
  const after = [...open.childNodes].find(n => n.nodeType === 3 && n.textContent.startsWith(' tanggal'))
  fdoc.getSelection().collapse(after, 0)
  fdoc.execCommand('delete')
  fdoc.execCommand('delete')
  await new Promise(r => setTimeout(r, 0))
  const kept = fdoc.querySelectorAll('.dv').length === marks
  await until(() => window.__shell.docs._state.ed.ba_lap?.html.includes('Disaksikan warga setempat.'), 'edit saved')
  host.querySelector('[data-a="edit"]').click()
  await until(() => host.querySelector('.dc-frame')?.contentDocument?.designMode === 'off', 'edit mode left')
  // A contract revision, then one more row: the change order has a line to list.
  const T = window.__shell.state.legacy.TKS
  const name = T.revAdd('kontrak')
  T.setProject({ krev: T.docData().revs.find(r => r.n === name).id })
  const priced = T.docData().rows.find(r => r.k && r.hs > 0)
  await T.addRab([{ a: priced.k, v: 12, u: 'Pekerjaan tambahan' }])
  for (const id of DOCS) await printDoc(id)
  return { printed, locked, kept }
`

const DOCS = ['ba_lap', 'mc0', 'cco']

// Whether a word of the page runs across the sheet (true) or was turned a quarter.
function across(file, page, word) {
  const box = execFileSync('pdftotext', ['-bbox', '-f', String(page), '-l', String(page), file, '-'], {
    encoding: 'utf8',
  })
  const m = new RegExp(`xMin="([\\d.]+)" yMin="([\\d.]+)" xMax="([\\d.]+)" yMax="([\\d.]+)">${word}<`).exec(
    box,
  )
  assert.ok(m, word + ' on page ' + page)
  return +m[3] - +m[1] > +m[4] - +m[2]
}

test('documents print on A4 in the window', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-docs-print-'))
  process.env.TJ_TEST_PRINT_DIR = out
  const win = await runWindow({ probe: `const DOCS = ${JSON.stringify(DOCS)}\n` + PROBE, timeoutMs: 180000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    const file = n => join(out, 'print-' + n + '.pdf')
    const read = []
    for (const [i, id] of DOCS.entries())
      read.push((await printedPdf(out, `desktop-docs-${id}.pdf`, i + 1)).pdf)
    assert.equal(r.locked, true)
    assert.equal(r.kept, true)
    const [lap, mc0, cco] = read
    assert.deepEqual(lap.sizes, [[595, 842]])
    assert.match(lap.flat(1), /BERITA ACARA SERAH TERIMA LAPANGAN/)
    assert.match(lap.flat(1), /Demikian berita acara ini dibuat dengan sebenarnya/)
    assert.match(lap.flat(1), /Nilai kontrak : Rp 254\.938\.140/)
    assert.match(lap.flat(1), /Disaksikan warga setempat\./)

    // MC-0: the minute upright, its appendix (the whole bill, two sheets) laid out
    // landscape and turned onto the A4 sheets.
    assert.ok(mc0.pages >= 3, 'pages ' + mc0.pages)
    assert.ok(
      mc0.sizes.every(s => s[0] === 595 && s[1] === 842),
      JSON.stringify(mc0.sizes),
    )
    assert.match(mc0.flat(1), /BERITA ACARA PEMERIKSAAN BERSAMA \(MUTUAL CHECK 0%\)/)
    assert.match(mc0.flat(1), /Nilai setelah MC-0 Rp 254\.938\.140 \(\+0,00%\)/)
    assert.match(mc0.flat(2), /LAMPIRAN BERITA ACARA MC-0/)
    assert.match(mc0.flat(mc0.pages), /Jumlah/)
    assert.equal(across(file(2), 1, 'BERSAMA'), true)
    assert.equal(across(file(2), 2, 'LAMPIRAN'), false)
    assert.equal(across(file(2), mc0.pages, 'Jumlah'), false)

    // The change order: its minute, then the landscape list of added work, turned onto A4.
    assert.equal(cco.pages, 2)
    assert.ok(
      cco.sizes.every(s => s[0] === 595 && s[1] === 842),
      JSON.stringify(cco.sizes),
    )
    assert.match(cco.flat(1), /BERITA ACARA PERUBAHAN PEKERJAAN \(CONTRACT CHANGE ORDER\)/)
    assert.match(cco.flat(2), /LAMPIRAN – DAFTAR PEKERJAAN TAMBAH DAN KURANG/)
    assert.match(cco.flat(2), /item baru/)
    assert.equal(across(file(3), 1, 'PERUBAHAN'), true)
    assert.equal(across(file(3), 2, 'LAMPIRAN'), false)
  } finally {
    await win.stop()
  }
})
