// A walk through every tab of a priced template in the real window at the two
// common screen sizes, as a new user would click through it: no tab may scroll
// sideways as a whole page, and no text a user reads may show NaN, undefined,
// Infinity or a number with a decimal point where the Indonesian comma belongs.
// Each tab leaves a screenshot in test-artifacts/ to be looked at.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { artifactPath } from '../e2e/lib/harness.js'
import { runWindow, PROBE_UNTIL } from './lib.js'
import { TABS } from '../../ui/legacy/tabs/ids.js'

// Places where a decimal point is the prescribed form, or where the text is a
// code and not a quantity: analysis and item codes, row numbers, the
// monitoring table's cells, the S-curve's cumulative weights, station texts,
// version tags, file names and the guide's own prose.
const POINT_ALLOWED = [
  '.kd',
  '.code',
  'code',
  'kbd',
  '[data-code]',
  '.no',
  '.mon-tab',
  '.kurva',
  'svg',
  '.sta',
  '.ver',
  'option',
].join(',')

const probe = (key, size) =>
  PROBE_UNTIL +
  `
  const frames = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  await until(() => document.querySelector('#start .card[data-v="${key}"]'), 'kartu template')
  document.querySelector('#start .card[data-v="${key}"]').click()
  await until(() => window.__shell.state.legacy?.TKS && document.querySelector('#ntree .nitem'), 'estimator')
  const doc = document.getElementById('legacy').contentDocument
  const w = doc.defaultView
  const ok = await until(() => doc.querySelector('.ov.ask [data-ask="1"]'), 'pertanyaan harga')
  ok.click()
  const loc = await until(() => doc.querySelector('#hap[open] #loc'), 'panel harga otomatis')
  loc.value = 'Kota Surabaya'
  loc.dispatchEvent(new Event('change', { bubbles: true }))
  const apply = await until(() => doc.querySelector('#hap[open] #aap:not([disabled])'), 'tombol terapkan')
  apply.click()
  const T = window.__shell.state.legacy.TKS
  await until(() => T.summary().total > 0 && T.ikk() === 100, 'harga terisi')
  const allowed = ${JSON.stringify(POINT_ALLOWED)}
  // Text a user reads: visible text nodes and the values of text fields.
  const readable = root => {
    const out = []
    const walk = doc.createTreeWalker(root, w.NodeFilter.SHOW_TEXT)
    for (let n = walk.nextNode(); n; n = walk.nextNode()) {
      const el = n.parentElement
      if (!el || !n.data.trim() || el.closest('script,style,template,[hidden],details:not([open]) > :not(summary)')) continue
      if (!el.getClientRects().length) continue
      out.push({ text: n.data, el })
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
  const seen = []
  for (const tab of tabs) {
    document.querySelector('#ntree .nitem[data-id="' + tab + '"]').click()
    // The guide opens in the frame's own help view.
    const help = tab === 'pan'
    if (help) await until(() => window.__shell.state.view === 'help', 'panduan')
    else {
      await until(() => T.tab() === tab && window.__shell.state.view !== 'help', 'tab ' + tab)
      await until(() => doc.querySelector('#view')?.children.length, 'isi tab ' + tab)
    }
    await frames()
    const main = help ? doc.createElement('div') : doc.querySelector('#view')
    const bad = [], points = []
    for (const { text, el } of readable(main)) {
      for (const m of text.matchAll(/\\b(NaN|undefined|Infinity)\\b/g)) bad.push(m[0] + ' @ ' + where(el) + ': ' + text.trim().slice(0, 80))
      if (el.closest(allowed)) continue
      // A point between digits that is not a thousands group: 1.03, 0.000125, 12.5.
      for (const m of text.matchAll(/(?<![\\d.,])\\d+\\.(\\d{1,2}|\\d{4,})(?![\\d.,])/g))
        points.push(m[0] + ' @ ' + where(el) + ': ' + text.trim().slice(0, 80))
    }
    const wide = { frame: pageWide(document), page: pageWide(doc) }
    const shot = ${JSON.stringify(artifactPath('tour-' + size + '-'))} + tab + '.png'
    await window.webkit.messageHandlers.tjSnap.postMessage(shot)
    seen.push({ tab, wide, bad, points: points.slice(0, 12) })
  }
  return { width: innerWidth, height: innerHeight, seen }
`

for (const size of ['1366x768', '1920x1080'])
  test('every tab of a priced template at ' + size, async () => {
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
      const faults = r.seen.flatMap(s => [
        ...(s.wide.frame > 1 || s.wide.page > 1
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
