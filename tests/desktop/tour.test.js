// A walk through every tab of a priced template in the real window at the two
// common screen sizes, as a new user would click through it: no tab may scroll
// sideways as a whole page, and no text a user reads may show NaN, undefined,
// Infinity or a number with a decimal point where the Indonesian comma belongs.
// Each tab leaves a screenshot in test-artifacts/ to be looked at. A window cannot be larger
// than the X screen: run under `xvfb-run -s "-screen 0 1920x1080x24"` for the largest size.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { execFileSync } from 'node:child_process'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

import { artifactPath } from '../e2e/lib/harness.js'
import { runWindow, PROBE_UNTIL, PROBE_NAMES, OPEN_TEMPLATE, PRICE_SURABAYA } from './lib.js'
import { TABS } from '../../ui/legacy/page/tab-ids.js'

// Where a decimal point is the prescribed form: the monitoring table's cells, the S-curve's
// cumulative weights (class dp) and drawings.
const POINT_ALLOWED = '.mont, .dp, svg'
// Where a number is read as a quantity: figure cells, number entries, and numbers followed
// by a percent sign or a unit. Codes ("1.2", "2.3.(4a)") and times ("21.55") stand elsewhere.
const QUANTITY = 'td.n, td.num, .fig, input'
const UNIT_AFTER = /^\s?(%|m3|m2|m'|kg|ton|liter|hari|minggu|jt|km|orang)(?![a-z])/

const probe = (key, size) =>
  PROBE_UNTIL +
  `
  const frames = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  await until(() => document.querySelector('#start .card[data-v="${key}"]'), 'kartu template')
  await frames()
  // The start page: nothing beside or below what it holds.
  const start = document.getElementById('start')
  const startWide = start.scrollWidth - start.clientWidth
  const startTall = start.scrollHeight - start.clientHeight
  const startRest = start.scrollHeight - Math.ceil(start.lastElementChild.getBoundingClientRect().bottom - start.getBoundingClientRect().top)
  await window.webkit.messageHandlers.tjSnap.postMessage(${JSON.stringify(artifactPath('tour-' + size + '-start.png'))})
  ` +
  OPEN_TEMPLATE(key) +
  PRICE_SURABAYA +
  `
  const w = doc.defaultView
  const allowed = ${JSON.stringify(POINT_ALLOWED)}
  const UNIT_AFTER = ${UNIT_AFTER}
  // Text a user reads: visible text nodes and the values of text fields.
  const readable = root => {
    const out = []
    const walk = doc.createTreeWalker(root, w.NodeFilter.SHOW_TEXT)
    for (let n = walk.nextNode(); n; n = walk.nextNode()) {
      const el = n.parentElement
      if (!el || !n.data.trim() || el.closest('script,style,template,[hidden],details:not([open]) > :not(summary)')) continue
      if (!el.getClientRects().length) continue
      out.push({ text: n.data, el, node: n })
    }
    for (const el of root.querySelectorAll('input:not([type]),input[type=text],input[type=number],textarea'))
      if (el.getClientRects().length && el.value) out.push({ text: el.value, el })
    return out
  }
  const where = el => el.tagName.toLowerCase() + (el.className && typeof el.className === 'string' ? '.' + el.className.trim().split(/\\s+/).join('.') : '')
  const pageWide = d => {
    const s = d.scrollingElement
    return s.scrollWidth - s.clientWidth
  }
  const tabs = ${JSON.stringify(TABS.map(t => t[0]))}
  const titles = ${JSON.stringify(Object.fromEntries(TABS))}
  const pane = document.getElementById('pbody')
  const modul = () => [...pane.querySelectorAll('.prow')].find(r => r.textContent.startsWith('Modul'))?.textContent
  const seen = []
  const shown = {}
  for (const tab of tabs) {
    document.querySelector('#ntree .nitem[data-id="' + tab + '"]').click()
    // The guide opens in the frame's own help view.
    const help = tab === 'pan'
    if (help) {
      await until(() => window.__shell.state.view === 'help', 'panduan')
      await until(() => document.querySelector('.help-frame')?.contentDocument?.body?.children.length, 'isi panduan')
    }
    else {
      await until(() => T.tab() === tab && window.__shell.state.view !== 'help', 'tab ' + tab)
      await until(() => doc.querySelector('#view')?.children.length, 'isi tab ' + tab)
      // The properties pane keeps up with the walk.
      await until(() => modul() === 'Modul' + titles[tab], 'panel properti ' + tab)
    }
    // A few folded panels opened, so that what they hold is read too (analysis components).
    for (const d of [...doc.querySelectorAll('#view details:not([open])')].slice(0, 4)) d.open = true
    await frames()
    const main = help ? doc.createElement('div') : doc.querySelector('#view')
    const bad = [], points = []
    for (const { text, el, node } of readable(main)) {
      for (const m of text.matchAll(/\\b(NaN|undefined|Infinity)\\b/g)) bad.push(m[0] + ' @ ' + where(el) + ': ' + text.trim().slice(0, 80))
      // An amount broken across lines: "Rp" on one, its number on the next.
      if (node) for (const m of text.matchAll(/Rp\\s[\\d.,]+/g)) {
        const range = doc.createRange()
        range.setStart(node, m.index)
        range.setEnd(node, m.index + m[0].length)
        const tops = new Set([...range.getClientRects()].filter(r => r.width > 0).map(r => Math.round(r.top)))
        if (tops.size > 1) bad.push('Rp terpisah @ ' + where(el) + ': ' + m[0])
      }
      if (el.closest(allowed)) continue
      // A point between digits that is not a thousands group: 1.03, 0.000125, 12.5.
      const quantity = el.closest(${JSON.stringify(QUANTITY)})
      for (const m of text.matchAll(/(?<![\\d.,])\\d+\\.(\\d{1,2}|\\d{4,})(?![\\d.,])/g))
        if (quantity || UNIT_AFTER.test(text.slice(m.index + m[0].length)))
          points.push(m[0] + ' @ ' + where(el) + ': ' + text.trim().slice(0, 80))
    }
    const wide = { frame: pageWide(document), page: pageWide(doc) }
    // The bill shows every column without its own sideways scrolling.
    const bill = doc.querySelector('.rabv .xsw')
    if (bill) wide.bill = bill.scrollWidth - bill.clientWidth
    // The total as the revisions tab and the untouched offer show it.
    const cellAfter = (sel, label) => {
      const el = [...doc.querySelectorAll(sel)].find(e => e.textContent.trim().startsWith(label))
      return el ? el.textContent.trim().slice(label.length).trim() : null
    }
    if (tab === 'rev') shown.rev = [...doc.querySelectorAll('#view tr')].find(tr => tr.cells[0]?.textContent.trim() === 'RAB saat ini')?.cells[4]?.textContent.trim() ?? null
    if (tab === 'bq') {
      shown.offer = cellAfter('#view .reco', 'Total penawaran')
      shown.hps = cellAfter('#view .reco', 'HPS')
    }
    if (tab === 'rab') shown.bill = doc.querySelector('.rabv [data-tot="total"]')?.textContent.trim()
    const shot = ${JSON.stringify(artifactPath('tour-' + size + '-'))} + tab
    await window.webkit.messageHandlers.tjSnap.postMessage(shot + '.png')
    // The field report's form, as a new report opens it.
    if (tab === 'lh') {
      doc.getElementById('lgnew').click()
      const cancel = await until(() => doc.querySelector('[data-lg="x"]'), 'formulir laporan harian')
      await frames()
      await window.webkit.messageHandlers.tjSnap.postMessage(shot + '-form.png')
      cancel.click()
      await until(() => !doc.querySelector('[data-lg="x"]'), 'formulir tertutup')
    }
    // And once more further down, where the tables are.
    const se = doc.scrollingElement
    if (!help && se.scrollHeight > se.clientHeight * 1.5) {
      se.scrollTop = se.clientHeight * 0.8
      await frames()
      await window.webkit.messageHandlers.tjSnap.postMessage(shot + '-2.png')
      se.scrollTop = 0
    }
    seen.push({ tab, wide, bad, points: points.slice(0, 12) })
  }
  // The dark theme on a form with hints: a hint must read as a hint, not as a value.
  await window.__shell.exec({ act: 'theme:dark' })
  document.querySelector('#ntree .nitem[data-id="set"]').click()
  await until(() => T.tab() === 'set' && doc.querySelector('#view [placeholder]'), 'tab set')
  await until(() => doc.documentElement.dataset.theme === 'dark' || getComputedStyle(doc.body).colorScheme === 'dark', 'tema gelap')
  await until(() => modul() === 'Modul' + titles.set, 'panel properti set')
  doc.querySelector('#view input[placeholder]:placeholder-shown').scrollIntoView({ block: 'center' })
  await frames()
  await window.webkit.messageHandlers.tjSnap.postMessage(${JSON.stringify(artifactPath('tour-' + size + '-dark-set.png'))})
  await window.__shell.exec({ act: 'theme:light' })
  return { width: innerWidth, height: innerHeight, lang: navigator.language, seen, shown, total: T.summary().total, start: { startWide, startTall, startRest } }
`

// The X screen's size, from the root window.
function screenSize() {
  try {
    const text = execFileSync('xwininfo', ['-root'], { encoding: 'utf8' })
    return [+/Width:\s*(\d+)/.exec(text)[1], +/Height:\s*(\d+)/.exec(text)[1]]
  } catch {
    return [0, 0]
  }
}

for (const size of ['1366x768', '1440x900', '1920x1080']) {
  const [sw, sh] = screenSize()
  const [ww, wh] = size.split('x').map(Number)
  const skip = sw < ww || sh < wh ? 'the X screen (' + sw + 'x' + sh + ') is smaller than ' + size : false
  test('every tab of a priced template at ' + size, { skip }, async () => {
    const win = await runWindow({
      probe: probe('jbl', size),
      timeoutMs: 240000,
      env: { TJ_TEST_WINDOW_SIZE: size },
    })
    try {
      const r = win.result
      assert.ok(r && !r.probeError, 'probe: ' + JSON.stringify(r) + win.stderr)
      assert.equal(r.width, Number(size.split('x')[0]))
      assert.equal(r.seen.length, TABS.length)
      // The start page never scrolls sideways, and downwards only as far as its content reaches.
      assert.ok(r.start.startWide <= 1, JSON.stringify(r.start))
      assert.ok(r.start.startTall <= 1 || r.start.startRest <= 1, JSON.stringify(r.start))
      // One estimate, one total: the bill, the revisions tab's current bill, the untouched
      // offer and the HPS it is measured against.
      const rp =
        'Rp ' + new Intl.NumberFormat('id-ID', { maximumFractionDigits: 0 }).format(Math.round(r.total))
      assert.deepEqual(r.shown, { bill: rp, rev: rp, offer: rp, hps: rp })
      // Date fields follow the web view's language, whatever the machine's locale.
      assert.equal(r.lang, 'id-ID')
      const faults = r.seen.flatMap(s => [
        ...(Object.values(s.wide).some(x => x > 1)
          ? [s.tab + ': halaman bergeser ke samping ' + JSON.stringify(s.wide)]
          : []),
        ...s.bad.map(b => s.tab + ': ' + b),
        ...s.points.map(p => s.tab + ': titik desimal ' + p),
      ])
      assert.deepEqual(faults, [])
    } finally {
      await win.stop()
    }
  })
}

test('the properties pane follows the project data, the tab and the selected row', async () => {
  const win = await runWindow({
    timeoutMs: 120000,
    probe:
      PROBE_UNTIL +
      `
      // In a block of its own: the names below bring their own doc.
      {` +
      OPEN_TEMPLATE('jbl') +
      `
      doc.querySelector('.ov.ask [data-ask="0"]').click()
      }` +
      PROBE_NAMES +
      `
      const pane = () => document.getElementById('pbody')
      const field = k => pane().querySelector('#pf-' + k)?.value
      const modul = () => [...pane().querySelectorAll('.prow')].find(r => r.textContent.startsWith('Modul'))?.textContent
      await go('set')
      for (const [k, v] of [['proyek', 'Jalan Lingkar Timur'], ['lok', 'Kab. Sleman'], ['ta', '2027']]) {
        type($('[data-set="' + k + '"]'), v)
        await until(() => field(k) === v, 'panel ' + k)
      }
      await go('rab')
      await until(() => modul() === 'ModulRAB', 'modul aktif RAB')
      const vol = $('.rabv input.vin[data-f="v"]:not([readonly])')
      vol.focus()
      await until(() => pane().textContent.includes('Baris RAB terpilih'), 'baris terpilih')
      type(vol, '900')
      await until(() => pane().textContent.includes('Volume' + '900 '), 'volume baru di panel')
      return { ok: true }
    `,
  })
  try {
    assert.deepEqual(win.result, { ok: true }, win.stderr)
  } finally {
    await win.stop()
  }
})

test('the print note stays inside the window with room around its text', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'tj-print-'))
  const win = await runWindow({
    timeoutMs: 120000,
    env: { TJ_TEST_WINDOW_SIZE: '1366x768', TJ_TEST_PRINT_DIR: dir },
    probe:
      PROBE_UNTIL +
      `
      ` +
      OPEN_TEMPLATE('jbl') +
      `
      doc.querySelector('.ov.ask [data-ask="0"]').click()
      const T = window.__shell.state.legacy.TKS
      T.go('lap')
      ;(await until(() => doc.querySelector('[data-p1]'), 'tab laporan')).click()
      const note = await until(() => doc.querySelector('.pgd[role="status"]'), 'catatan cetak')
      const r = note.getBoundingClientRect(), cs = doc.defaultView.getComputedStyle(note)
      return {
        inside: r.left >= 0 && r.right <= doc.documentElement.clientWidth && r.bottom <= doc.documentElement.clientHeight,
        padded: parseFloat(cs.paddingLeft) >= 8 && parseFloat(cs.paddingTop) >= 4,
        fits: note.scrollWidth <= note.clientWidth,
      }
    `,
  })
  try {
    assert.deepEqual(win.result, { inside: true, padded: true, fits: true }, win.stderr)
  } finally {
    await win.stop()
  }
})
