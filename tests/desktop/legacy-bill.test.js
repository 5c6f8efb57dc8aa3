// The bill tab in the desktop window under Xvfb: a blank project becomes a priced
// three-section bill through the page's own controls, and the tab is photographed.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync, statSync } from 'node:fs'
import { runWindow, PROBE_BLANK, PROBE_UNTIL, OPEN_TEMPLATE, PRICE_SURABAYA } from './lib.js'
import { artifactPath } from '../e2e/lib/harness.js'

const PROBE =
  PROBE_BLANK +
  `
  await go('rab')
  for (const name of ['Divisi 2 – Drainase', 'Divisi 3 – Pekerjaan Tanah dan Geosintetik']) {
    $('#addb').click()
    const input = await until(() => $('input[data-pt]'), 'prompt')
    input.value = name
    input.dispatchEvent(new w.KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))
    await until(() => [...doc.querySelectorAll('input[data-bn]')].some(x => x.value === name), 'section ' + name)
  }
  const items = [[0, 'mobilisasi', '1'], [1, 'galian saluran', '45,75'], [1, 'pasangan batu mortar', '12,5'], [2, 'galian biasa', '1.250']]
  for (const [bi, query, vol] of items) {
    const before = T.summary().items
    $('button[data-badd="' + bi + '"]').click()
    const q = await until(() => $('#pkq'), 'picker')
    q.value = query
    q.dispatchEvent(new w.Event('input', { bubbles: true }))
    ;(await until(() => $('#pkl [data-pick]'), 'results ' + query)).click()
    await until(() => T.summary().items === before + 1, 'row ' + query)
    // The new row is the last of its section.
    const last = [...doc.querySelectorAll('tr.rr')].filter(tr => {
      const heads = [...doc.querySelectorAll('tr.bh')]
      const after = heads[bi], next = heads[bi + 1]
      return after.compareDocumentPosition(tr) & 4 && (!next || tr.compareDocumentPosition(next) & 4)
    }).at(-1)
    type(last.querySelector('input[data-f="v"]'), vol)
  }
  await go('hsd')
  const prices = await until(() => doc.querySelectorAll('input.hp').length && [...doc.querySelectorAll('input.hp')], 'prices')
  for (let k = 0; k < prices.length; k++) {
    const el = doc.querySelectorAll('input.hp')[k]
    type(el, String(12000 + k * 900))
  }
  await go('rab')
  await until(() => $('[data-tot="total"]'), 'totals')
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  return {
    summary: T.summary(),
    shown: $('[data-tot="total"]').textContent,
    numerals: [...doc.querySelectorAll('tr.bh td.bno')].map(td => td.textContent),
    rows: doc.querySelectorAll('tr.rr').length,
  }
`

test('the bill tab in the window: three priced sections by the page controls', async () => {
  const snapshot = artifactPath('desktop-bill.png')
  const win = await runWindow({ snapshot, probe: PROBE, timeoutMs: 120000 })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    assert.equal(r.summary.items, 4)
    assert.equal(r.rows, 4)
    assert.deepEqual(r.numerals, ['I', 'II', 'III'])
    assert.ok(r.summary.total > 0, 'priced')
    assert.equal(r.shown, 'Rp ' + Math.round(r.summary.total).toLocaleString('id-ID'))
    assert.ok(existsSync(snapshot) && statSync(snapshot).size > 0, 'no snapshot')
  } finally {
    await win.stop()
  }
})

// A priced template's bill at 1366 × 768 as the frame opens it (compact table) and with the
// compact table off: every description whole, volumes grouped, sections named by their
// numeral (and their whole name in the tooltip), the detail buttons on one line.
const AT_1366 =
  PROBE_UNTIL +
  OPEN_TEMPLATE('jmb') +
  PRICE_SURABAYA +
  `
  const frames = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const w = doc.defaultView
  const $$ = s => [...doc.querySelectorAll(s)].filter(el => el.getClientRects().length)
  document.querySelector('#ntree .nitem[data-id="rab"]').click()
  await until(() => T.tab() === 'rab' && doc.querySelector('.rabv'), 'tab RAB')
  // Scrolled through once, so that every block of rows is drawn.
  const se = doc.scrollingElement
  for (let y = 0; y <= se.scrollHeight; y += 600) {
    se.scrollTop = y
    await frames()
  }
  await until(() => !doc.querySelector('.rabv [data-blk]'), 'semua baris')
  const look = async shot => {
    // The pricing's message gone, so the picture shows the bill.
    await until(() => !doc.querySelector('#toast.on'), 'pesan hilang')
    await frames()
    const rows = T.rabRows()
    const fmt = new w.Intl.NumberFormat('id-ID', { maximumFractionDigits: 4 })
    const heads = Object.fromEntries([...doc.querySelectorAll('tr.bh')].map(tr => [tr.querySelector('input[data-bn]').value, tr.cells[0].textContent]))
    const out = {
      cut: $$('.rab-t textarea.ru').filter(t => t.scrollHeight > t.clientHeight + 1).map(t => t.value),
      untitled: $$('.rab-t textarea.ru').filter(t => t.title !== t.value).length,
      volumes: $$('.rab-t input.vin').filter(v => v.value !== fmt.format(rows[+v.dataset.i].v)).map(v => v.value),
      faces: $$('.rab-t .ksel').filter(k => {
        const row = rows[+k.querySelector('select').dataset.i]
        return k.title !== heads[row.bag] + ' · ' + row.bag || k.querySelector('.kface b').textContent !== heads[row.bag] || k.firstElementChild.scrollWidth > k.firstElementChild.clientWidth + 1
      }).length,
      wrapped: $$('.rab-t .vcell .b').filter(b => b.getClientRects().length > 1 || b.offsetHeight > 2 * parseFloat(w.getComputedStyle(b).lineHeight || 16) + 8).length,
      wide: doc.querySelector('.rabv .xsw').scrollWidth - doc.querySelector('.rabv .xsw').clientWidth,
      big: $$('.rab-t input.vin').some(v => /^\\d{1,3}(\\.\\d{3})+/.test(v.value)),
    }
    const big = $$('.rab-t input.vin').find(v => /^\\d{1,3}(\\.\\d{3})+/.test(v.value))
    se.scrollTop += big.getBoundingClientRect().top - 300
    await frames()
    await window.webkit.messageHandlers.tjSnap.postMessage(shot)
    return out
  }
  const compact = await look(${JSON.stringify(artifactPath('bill-1366-ringkas.png'))})
  await window.__shell.exec({ act: 'toggle:compact' })
  await until(() => !doc.documentElement.classList.contains('compact'), 'tabel biasa')
  // The fields are measured again a moment after the table changed.
  await until(() => $$('.rab-t textarea.ru').every(t => t.scrollHeight <= t.clientHeight + 1), 'uraian diukur ulang')
  const normal = await look(${JSON.stringify(artifactPath('bill-1366.png'))})
  await window.__shell.exec({ act: 'toggle:compact' })
  return { width: innerWidth, compact, normal }
`

test('the bill at 1366 × 768: whole descriptions, grouped volumes, sections by numeral, compact or not', async () => {
  const win = await runWindow({ probe: AT_1366, timeoutMs: 240000, env: { TJ_TEST_WINDOW_SIZE: '1366x768' } })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr)
    assert.equal(r.width, 1366)
    for (const look of [r.compact, r.normal])
      assert.deepEqual(look, { cut: [], untitled: 0, volumes: [], faces: 0, wrapped: 0, wide: 0, big: true })
  } finally {
    await win.stop()
  }
})
