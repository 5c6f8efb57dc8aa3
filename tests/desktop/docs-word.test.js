// The technical documents in the real window under Xvfb: the bridge template priced for a
// city, the RKS and the quality-test plan saved through "Word" and printed through
// "Cetak / PDF"; outside readers check the files. Also a drawing (the S-curve) on its way
// into a Word file through the window's own canvas.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync, copyFileSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { execFileSync } from 'node:child_process'
import { printedPdf, runWindow, PROBE_UNTIL } from './lib.js'
import { artifactPath } from '../e2e/lib/harness.js'
import * as W from '../node/lib/word-check.js'
import { readPdf } from '../e2e/lib/pdf.js'

const probe = out =>
  PROBE_UNTIL +
  `
  await until(() => document.querySelector('#start .card[data-v="jmb"]'), 'kartu template')
  document.querySelector('#start .card[data-v="jmb"]').click()
  await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem'), 'estimator')
  const doc = document.getElementById('legacy').contentDocument
  ;(await until(() => doc.querySelector('.ov.ask [data-ask="1"]'), 'pertanyaan harga')).click()
  const loc = await until(() => doc.querySelector('#hap[open] #loc'), 'panel harga otomatis')
  loc.value = 'Kota Surabaya'
  loc.dispatchEvent(new Event('change', { bubbles: true }))
  ;(await until(() => doc.querySelector('#hap[open] #aap:not([disabled])'), 'tombol terapkan')).click()
  const TKS = window.__shell.state.legacy.TKS
  await until(() => TKS.summary().total > 0, 'harga terisi')

  // The save dialog answers with a file in the test's folder; the bytes still take the
  // window's own export road.
  const { host } = await import('/frame/host/host.js')
  const saved = []
  host.pickSave = async name => (saved.push(name), ${JSON.stringify(out)} + '/' + saved.length + '.docx')
  const toasts = () => [...document.querySelectorAll('#toasts .toast')].map(t => t.textContent)
  const shown = {}
  for (const id of ['rks', 'rmk']) {
    await window.__shell.exec({ act: 'docs:' + id })
    const preview = await until(() => {
      const f = document.querySelector('iframe[title="Pratinjau dokumen"]')
      return f && f.contentDocument && f.contentDocument.querySelector('.pg h1') && f
    }, 'pratinjau ' + id)
    shown[id] = preview.contentDocument.body.innerText
    const n = saved.length
    document.querySelector('[data-a="word"]').click()
    await until(() => saved.length === n + 1 && toasts().some(t => t.startsWith('Dokumen Word ')), 'Word ' + id)
    document.querySelector('[data-a="print"]').click()
    await until(() => document.querySelector('iframe.dc-print'), 'cetak ' + id)
    await new Promise(r => setTimeout(r, 300))
  }

  // Does this engine taint a canvas drawn with an SVG image? Either way the curve must arrive.
  let tainted = false
  try {
    const img = new Image()
    await new Promise((ok, bad) => {
      img.onload = ok
      img.onerror = bad
      img.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="red"/></svg>')
    })
    const c = document.createElement('canvas')
    c.getContext('2d').drawImage(img, 0, 0)
    c.toDataURL('image/png')
  } catch (e) {
    tainted = String(e && e.name)
  }
  const { helpers } = await import('/docs/format.js')
  const { htmlToDocx } = await import('/docs/docx.js')
  const H = helpers(s => String(s))
  const D = { sub: 100, monL: 2, plan: { W: 4, wk: [10, 30, 40, 20] }, rows: [{ k: 'x', j: 100, w0: 1, w1: 4, mon: [20, 45] }] }
  const bytes = await htmlToDocx('<div class="pg"><h2>Kurva S</h2>' + H.curve(D, 4, 2) + '</div>', { title: 'Kurva' })
  let bin = ''
  for (let i = 0; i < bytes.length; i += 8192) bin += String.fromCharCode(...bytes.subarray(i, i + 8192))
  return { saved, shown, tainted, curve: btoa(bin) }
`

test('Word and print of the RKS and the quality-test plan from the window', async t => {
  const out = mkdtempSync(join(tmpdir(), 'tj-docs-word-'))
  const prints = mkdtempSync(join(tmpdir(), 'tj-docs-print-'))
  process.env.TJ_TEST_PRINT_DIR = prints
  const win = await runWindow({ probe: probe(out), timeoutMs: 240000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'probe: ' + JSON.stringify(r) + win.stderr)
    assert.deepEqual(
      r.saved.map(n => n.replace(/ - .*$/, '')),
      ['Spesifikasi teknis khusus', 'Rencana pengujian mutu (RMK)'],
    )
    const [rksFile, plan] = [1, 2].map(i => join(out, i + '.docx'))
    for (const [f, name] of [
      [rksFile, 'desktop-docs-rks.docx'],
      [plan, 'desktop-docs-rmk.docx'],
    ]) {
      assert.match(W.unzipTest(f), /No errors detected/)
      W.xmllintAll(f)
      copyFileSync(f, artifactPath(name))
    }
    const s = W.pyDocx(rksFile)
    assert.equal(s.author, 'Taksora Rarevuz')
    assert.equal(s.title, 'Spesifikasi teknis / khusus')
    assert.deepEqual(
      s.sections.map(x => x.orientation),
      [0],
    )
    assert.ok(s.paragraphs.some(p => p.startsWith('3.1 ')))
    assert.deepEqual(
      W.pyDocx(plan).sections.map(x => x.orientation),
      [1],
    )
    // Writer reads the Word files with the pages and words of the preview.
    const words = t => t.replace(/\s+/g, ' ').trim()
    const rksPdf = W.toPdf(rksFile)
    assert.ok(W.pdfPages(rksPdf).every(([w, h]) => w === 595 && h === 842))
    const rksText = words(W.pdfText(rksPdf))
    for (const line of r.shown.rks
      .split('\n')
      .filter(l => /^(BAB|\d\.\d)/.test(l.trim()))
      .slice(0, 40))
      assert.ok(rksText.includes(words(line)), line)
    assert.ok(W.pdfPages(W.toPdf(plan)).every(([w, h]) => w === 842 && h === 595))

    // The prints: the RKS on portrait A4, the test plan on one landscape A4 sheet.
    // Each read once the file printer has finished it: on a busy machine it writes a long
    // document page after page, and a file read on the way holds the first pages only.
    // The two are laid out side by side, so on a busy machine the short plan can reach the
    // printer first: each print is known by its title.
    const both = []
    for (const n of [1, 2]) both.push((await printedPdf(prints, 'desktop-docs-print-' + n + '.pdf', n)).file)
    const [specPrint, planPrint] = /SPESIFIKASI TEKNIS/.test(readPdf(both[0]).flat(1)) ? both : both.reverse()
    const specPages = W.pdfPages(specPrint)
    assert.ok(
      specPages.length > 3 && specPages.every(([w, h]) => w === 595 && h === 842),
      JSON.stringify(specPages),
    )
    assert.match(words(W.pdfText(specPrint)), /BAB 3 PERSYARATAN PELAKSANAAN/)
    // The window prints on the portrait sheet of its page setup: the landscape page is laid
    // out across and turned onto it, as the estimator's wide reports are.
    const planPdf = readPdf(planPrint)
    assert.ok(
      planPdf.sizes.every(([w, h]) => w === 595 && h === 842),
      JSON.stringify(planPdf.sizes),
    )
    const box = execFileSync('pdftotext', ['-bbox', '-f', '1', '-l', '1', planPrint, '-'], {
      encoding: 'utf8',
    })
    const title = /xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">PENGUJIAN</.exec(box)
    assert.ok(title && title[4] - title[2] > title[3] - title[1], 'the title runs up the sheet')
    assert.match(planPdf.flat(1), /RENCANA PENGUJIAN MUTU/)
    assert.match(planPdf.flat(1), /setiap tiang/)

    // The S-curve reaches the Word file as a picture with ink on it.
    t.diagnostic('canvas drawn with an SVG image: ' + (r.tainted ? 'tainted (' + r.tainted + ')' : 'clean'))
    const curve = join(out, 'curve.docx')
    writeFileSync(curve, Buffer.from(r.curve, 'base64'))
    assert.match(W.unzipTest(curve), /No errors detected/)
    assert.ok(
      W.entryNames(curve).includes('word/media/image1.png'),
      'curve picture (canvas tainted: ' + r.tainted + ')',
    )
    const png = execFileSync('unzip', ['-p', curve, 'word/media/image1.png'])
    writeFileSync(artifactPath('desktop-docs-curve.png'), png)
    const size = execFileSync('identify', ['-format', '%w %h', 'png:-'], { input: png, encoding: 'utf8' })
    assert.equal(size, '760 380')
    const mean = Number(
      execFileSync('convert', ['png:-', '-colorspace', 'Gray', '-format', '%[fx:mean]', 'info:'], {
        input: png,
        encoding: 'utf8',
      }),
    )
    assert.ok(mean < 0.995, 'the picture is not blank: ' + mean)
  } finally {
    await win.stop()
    delete process.env.TJ_TEST_PRINT_DIR
  }
})

// Every document the centre has saves through "Word" as a file the outside readers accept.
const allProbe = out =>
  PROBE_UNTIL +
  `
  await until(() => document.querySelector('#start .card[data-v="jbl"]'), 'kartu template')
  document.querySelector('#start .card[data-v="jbl"]').click()
  await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem'), 'estimator')
  const doc = document.getElementById('legacy').contentDocument
  ;(await until(() => doc.querySelector('.ov.ask [data-ask]'), 'pertanyaan harga')).click()
  const { host } = await import('/frame/host/host.js')
  const { TEMPLATE_IDS } = await import('/docs/registry.js')
  const saved = []
  host.pickSave = async name => (saved.push(name), ${JSON.stringify(out)} + '/' + saved.length + '.docx')
  const toasts = () => [...document.querySelectorAll('#toasts .toast')].map(t => t.textContent)
  const done = []
  for (const id of TEMPLATE_IDS) {
    try {
      await import('/docs/templates/' + id + '.js')
    } catch {
      continue
    }
    const frame = () => document.querySelector('iframe[title="Pratinjau dokumen"]')
    const before = frame()?.contentDocument
    await window.__shell.exec({ act: 'docs:' + id })
    // This document's own preview, not the one before it still in the frame.
    await until(() => {
      const d = frame()?.contentDocument
      return window.__shell.docs.current() === id && d && d !== before && d.querySelector('.pg')
    }, 'pratinjau ' + id)
    const n = saved.length
    document.querySelector('[data-a="word"]').click()
    // Its own toast by the file's name: earlier toasts come and go meanwhile.
    const name = ' ' + (n + 1) + '.docx '
    await until(() => saved.length === n + 1 && toasts().some(t => t.includes(name)), 'Word ' + id)
    done.push(id)
  }
  return { done }
`

test('every document of the centre saves as a Word file that unzip, xmllint, python-docx and Writer read', async t => {
  const out = mkdtempSync(join(tmpdir(), 'tj-docs-all-'))
  const win = await runWindow({ probe: allProbe(out), timeoutMs: 240000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'probe: ' + JSON.stringify(r) + win.stderr)
    t.diagnostic('saved as Word: ' + r.done.join(', '))
    for (const id of ['rks', 'metode', 'req', 'jmf', 'rmk']) assert.ok(r.done.includes(id), id)
    r.done.forEach((id, i) => {
      const f = join(out, i + 1 + '.docx')
      assert.match(W.unzipTest(f), /No errors detected/, id)
      W.xmllintAll(f)
      const d = W.pyDocx(f)
      assert.ok(d.sections.length >= 1 && d.author === 'Taksora Rarevuz', id)
      const pages = W.pdfPages(W.toPdf(f))
      assert.ok(
        pages.length >= 1 && pages.every(([w, h]) => (w === 595 && h === 842) || (w === 842 && h === 595)),
        id,
      )
    })
  } finally {
    await win.stop()
  }
})
