// What a print from the window must keep from one layout route to the next, read back page
// by page with poppler: the page count, "Halaman x dari y", the table heads and the footer of
// every page. The reference pages in fixtures/print-pages/ are today's prints of the
// estimator's whole report of every template and of the RKS; `node
// tests/desktop/fixtures/print-pages.js` writes them again from a build.
import { execFileSync } from 'node:child_process'
import { readFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { NEW_KINDS } from '../../ui/frame/screens/new-kinds.js'
import { PROBE_UNTIL } from './lib.js'

export const TEMPLATES = NEW_KINDS.filter(k => k.key !== 'blank').map(k => k.key)
export const REFERENCES = join(dirname(fileURLToPath(import.meta.url)), 'fixtures', 'print-pages')
export const referenceFile = name => join(REFERENCES, name + '.txt')

// Probe step: the template `key` opened (from the start page for the first, through a new
// project that drops the one before for the others) and priced for Kota Surabaya; leaves the
// estimator's `w`, `T`, `doc`, `$` and `go`.
const openPriced = `
  const openPriced = async (key, first) => {
    const before = window.__shell?.state.legacy?.TKS
    if (first) {
      await until(() => document.querySelector('#start .card[data-v="' + key + '"]'), 'kartu template')
      document.querySelector('#start .card[data-v="' + key + '"]').click()
    } else {
      window.__shell.newProject(key)
      const drop = await until(
        () => [...document.querySelectorAll('.modal-back button')].find(b => b.textContent === 'Jangan simpan'),
        'pertanyaan simpan',
      )
      drop.click()
    }
    await until(() => {
      const T = window.__shell?.state.legacy?.TKS
      return T && T !== before && document.querySelector('#ntree .nitem') && !window.__shell.state.busy
    }, 'estimator ' + key)
    const w = window.__shell.state.legacy, T = w.TKS, doc = w.document
    ;(await until(() => doc.querySelector('.ov.ask [data-ask="1"]'), 'pertanyaan harga')).click()
    const loc = await until(() => doc.querySelector('#hap[open] #loc'), 'panel harga otomatis')
    loc.value = 'Kota Surabaya'
    loc.dispatchEvent(new Event('change', { bubbles: true }))
    ;(await until(() => doc.querySelector('#hap[open] #aap:not([disabled])'), 'tombol terapkan')).click()
    await until(() => T.summary().total > 0 && T.ikk() === 100, 'harga terisi ' + key)
    const $ = s => doc.querySelector(s)
    const go = async tab => {
      document.querySelector('#ntree .nitem[data-id="' + tab + '"]').click()
      await until(() => T.tab() === tab, 'tab ' + tab)
    }
    return { w, T, doc, $, go }
  }
`

// Probe step: `printWhole(doc, click, file)` clicks, lets a draft or a passing estimate
// through the validation gate, and waits until the window's print to `file` is finished
// (whatever lays the pages out, the file printer ends a PDF with its trailer).
const printWhole = `
  const { host } = await import('/frame/host/host.js')
  const finished = async file => {
    try {
      const tail = (await host.readFile(file)).subarray(-32)
      return String.fromCharCode(...tail).includes('%%EOF')
    } catch {
      return false // not there yet
    }
  }
  const printWhole = async (doc, click, file) => {
    click()
    const end = Date.now() + 1200000
    for (;;) {
      const gate = doc.querySelector('[data-vg="draft"], [data-vg="ok"]')
      if (gate) gate.click()
      else if (await finished(file)) return
      if (Date.now() > end) throw new Error('menunggu ' + file)
      await new Promise(r => setTimeout(r, 100))
    }
  }
`

// Probe of one window, printing into `dir`: the whole report ("Cetak" on the report tab) of
// each template in turn, one PDF each in that order. Answers, per template, the words of the
// report's table heads (what tells a head line from a body line on a printed page).
export const reportsProbe = (keys, dir) =>
  PROBE_UNTIL +
  openPriced +
  printWhole +
  `
  const printed = []
  for (const [i, key] of ${JSON.stringify(keys)}.entries()) {
    const { doc, $, go } = await openPriced(key, i === 0)
    await go('lap')
    const button = await until(() => $('#prn'), 'tombol cetak ' + key)
    await printWhole(doc, () => button.click(), ${JSON.stringify(dir)} + '/print-' + (i + 1) + '.pdf')
    // Text node by text node: cells follow one another without a space between them.
    const heads = new Set()
    for (const head of doc.querySelectorAll('main thead')) {
      const walk = doc.createTreeWalker(head, NodeFilter.SHOW_TEXT)
      while (walk.nextNode()) heads.add(walk.currentNode.data)
    }
    printed.push({ key, heads: [...heads] })
  }
  return { printed }
`

// Probe of the bridge template's RKS and quality-test plan printed from the document centre
// ("Cetak / PDF"), the second asked for as soon as its preview shows, while the first may
// still be laid out; answered once both prints have been asked for.
export const DOCS = ['rks', 'rmk']
export const DOCS_PROBE =
  PROBE_UNTIL +
  openPriced +
  `
  await openPriced('jmb', true)
  const preview = () => document.querySelector('iframe[title="Pratinjau dokumen"]')?.contentDocument
  for (const id of ${JSON.stringify(DOCS)}) {
    const before = preview()
    await window.__shell.exec({ act: 'docs:' + id })
    await until(() => {
      const d = preview()
      return window.__shell.docs.current() === id && d && d !== before && d.querySelector('.pg h1')
    }, 'pratinjau ' + id)
    document.querySelector('[data-a="print"]').click()
    // The click's action runs after the click itself: the next document waits for it.
    await new Promise(r => setTimeout(r, 0))
  }
  return { printing: true }
`

// Which document a print of the centre is, by the title on its first page.
const DOC_TITLES = { rks: /SPESIFIKASI TEKNIS/, rmk: /RENCANA PENGUJIAN MUTU/ }
export const docOf = pages => DOCS.find(id => DOC_TITLES[id].test(pages[0] || '')) || null

const MONTHS = 'Januari|Februari|Maret|April|Mei|Juni|Juli|Agustus|September|Oktober|November|Desember'
const DATES = [
  [new RegExp('\\b\\d{1,2} (' + MONTHS + ') \\d{4}\\b', 'g'), '<tanggal>'],
  [/\b\d{2}\/\d{2}\/\d{4}\b/g, '<tanggal>'],
  [/\b\d{2}:\d{2}(:\d{2})?\b/g, '<jam>'],
  [/\/tmp\/\S+/g, '<path>'],
  // Computed over the bill rows' ids, which every new project draws anew.
  [/kode verifikasi [0-9A-Z]{4}-[0-9A-Z]{3}/g, 'kode verifikasi <kode>'],
]

// A printed page's text: `pdftotext -layout`, without what differs from one run to the next
// by design (the date and time, a temporary path, the verification code), nor trailing blanks.
export function normalise(text) {
  let t = text
  for (const [re, to] of DATES) t = t.replace(re, to)
  return t
    .split('\n')
    .map(l => l.trimEnd())
    .join('\n')
    .replace(/\n+$/, '')
}

// Every page of a PDF, normalised, in one run of pdftotext.
export function pdfPages(file) {
  const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8', maxBuffer: 1 << 28 })
  const pages = text.split('\f')
  if (pages.at(-1).trim() === '') pages.pop()
  return pages.map(normalise)
}

const squeeze = l => l.replace(/\s+/g, ' ').trim()
const lines = page => page.split('\n').map(squeeze).filter(Boolean)

// A page as the reference keeps it: its lines without the spaces of the layout between words.
export const squeezed = page => lines(page).join('\n')

export const writeReference = pages => pages.map(squeezed).join('\n\f\n') + '\n'
export const readReference = name =>
  readFileSync(referenceFile(name), 'utf8').replace(/\n$/, '').split('\n\f\n')

// The word set of the report's table heads, from their texts in the page.
export const headWords = heads => new Set(heads.flatMap(h => h.split(/\s+/).filter(Boolean)))

// What a page must keep: its number (from "Halaman x dari y"), its table heads (the lines
// made only of head words, two at least), and its footer (its last line).
export function skeleton(page, words) {
  const all = lines(page)
  const number = /Halaman\s+(\d+)\s+dari\s+(\d+)/.exec(page)
  return {
    number: number ? [Number(number[1]), Number(number[2])] : null,
    heads: all.filter(l => {
      const ws = l.split(' ')
      return ws.length > 1 && ws.every(x => words.has(x))
    }),
    footer: all.at(-1) || '',
  }
}
