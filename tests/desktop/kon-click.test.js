// The finance module in the real window at 1366 × 768, driven by the X
// server's own pointer and keyboard (xdotool): a figure typed over a field's
// text (a click into it, select all, typing) and a control clicked right
// after, without leaving the field first. The click must reach the control
// and act on the state that holds the typed figure.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { existsSync, mkdtempSync, readFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { describe, test } from 'node:test'

import { LONG_WAIT_MS, artifactPath, waitUntil } from '../e2e/lib/harness.js'
import { PROBE_BLANK, runWindow } from './lib.js'

// Where the test first puts the pointer: the probe reads the page's
// coordinates of it and so learns where the page lies on the screen.
const ANCHOR = [300, 700]
const WEEK = '2026-03-02'

const xdo = (...args) => execFileSync('xdotool', args.map(String))

// The probe prepares the view and writes a file into `home` (through the
// host's own file command) at each step the page has reached: "targets.json"
// (where the field and the control are), "focused" (the field has the focus),
// "typed" (the field holds the typed text). Then it waits until the view shows
// what the typing and the click did. The window hands keys and pointer events
// to the page in queues of their own, so on a busy machine a key sent before a
// click can reach the page after it: the test types once the field has the
// focus and clicks once the page has every key.
const probe = (home, c) =>
  PROBE_BLANK +
  `
  let seen = null
  addEventListener('mousemove', e => (seen = [e.clientX, e.clientY]), true)
  const { host } = await import('./frame/host/host.js')
  const K = document.getElementById('konHost')
  const q = s => K.querySelector(s)
  const L = () => window.__shell.kon._state.L
  const load = d => window.__shell.kon.load([{ ns: 'kon', key: 'd', value: JSON.stringify(d) }])
  ${c.setup}
  await until(() => seen, 'pointer')
  const [ox, oy] = [${ANCHOR[0]} - seen[0], ${ANCHOR[1]} - seen[1]]
  const centre = s => {
    const r = q(s).getBoundingClientRect()
    return [Math.round(r.x + r.width / 2 + ox), Math.round(r.y + r.height / 2 + oy)]
  }
  const field = () => q(${JSON.stringify(c.field)})
  const at = { field: centre(${JSON.stringify(c.field)}), control: centre(${JSON.stringify(c.control)}) }
  const reached = (step, data = {}) =>
    host.writeFile(${JSON.stringify(home)} + '/' + step, new TextEncoder().encode(JSON.stringify(data)))
  await reached('targets.json', at)
  await until(() => document.activeElement === field(), 'fokus di kolom')
  await reached('focused')
  await until(() => field().value === ${JSON.stringify(c.text)}, 'ketikan di kolom')
  await reached('typed')
  ${c.outcome}
`

// The window's answer once the probe has seen the outcome; meanwhile the
// pointer rests on the anchor until the probe has placed it, then clicks into
// the field, types, and clicks the control, each once the page is there.
async function typeThenClick(c) {
  const home = mkdtempSync(join(tmpdir(), 'tj-win-click-'))
  const targets = join(home, 'targets.json')
  const win = runWindow({
    probe: probe(home, c),
    home,
    snapshot: artifactPath(c.shot),
    env: { TJ_TEST_WINDOW_SIZE: '1366x768' },
    timeoutMs: 180000,
  })
  let ended = false
  win.then(() => (ended = true))
  for (let i = 0; !ended && !existsSync(targets); i++) {
    // a move only counts when the pointer goes somewhere; one pixel is within any control
    xdo('mousemove', ANCHOR[0] + (i % 2), ANCHOR[1])
    await new Promise(r => setTimeout(r, 100))
  }
  // A probe that fails ends the window, and its answer says what it waited for.
  const reached = async step => {
    await waitUntil(() => ended || existsSync(join(home, step)), { timeout: LONG_WAIT_MS, what: step })
    return existsSync(join(home, step))
  }
  if (existsSync(targets)) {
    const at = JSON.parse(readFileSync(targets, 'utf8'))
    xdo('mousemove', ...at.field, 'click', 1)
    if (await reached('focused')) {
      xdo('key', 'ctrl+a')
      xdo('type', '--delay', 30, c.text)
      if (await reached('typed')) xdo('mousemove', ...at.control, 'click', 1)
    }
  }
  const w = await win
  await w.stop()
  assert.ok(w.result && !w.result.probeError, 'no probe answer: ' + JSON.stringify(w.result) + w.stderr)
  return w.result
}

const worker = { id: 't1', n: 'Ani', peran: 'Pekerja', upah: 150000, lem: 20000 }

describe('a click right after typing, in the window', () => {
  test('overtime typed, then "Catat pembayaran": the week is paid with the overtime', async () => {
    const r = await typeThenClick({
      setup: `
        load({ v: 1, tk: [${JSON.stringify(worker)}], abs: { '${WEEK}': { d: { t1: [1, 0, 0, 0, 0, 0, 0] }, lj: {} } } })
        window.__shell.kon._state.week = '${WEEK}'
        await window.__shell.exec({ act: 'kon:upah' })
        await until(() => /150\\.000/.test(q('[data-a="pay"]')?.textContent || ''), 'pay button')
      `,
      field: 'input[data-lj="t1"]',
      control: '[data-a="pay"]',
      text: '3',
      // shown either as paid or, when the click was lost, as a button with the new total
      outcome: `
        const week = () => L().abs['${WEEK}']
        await until(() => week()?.lj?.t1 === 3 && (week().paid || /210\\.000/.test(q('[data-a="pay"]')?.textContent || '')), 'hasil')
        const toast = document.querySelector('#toasts')?.textContent || ''
        return { week: week(), chip: q('.chip.ok')?.textContent || '', toast }
      `,
      shot: 'kon-click-upah-window.png',
    })
    assert.equal(r.week.lj.t1, 3)
    assert.equal(r.week.paid, '2026-03-07', 'the week is paid')
    assert.equal(r.week.beku.total, 210000, 'with the overtime just typed')
    assert.equal(r.chip, 'Dibayar 07/03/2026')
    assert.match(r.toast, /Upah minggu ini dicatat sebagai pengeluaran\./)
  })

  test('a receipt amount typed, then "diterima" ticked: the money is in the cash balance', async () => {
    const inc = [{ id: 'i1', tg: WEEK, jenis: 'Termin', u: 'Termin 1', jml: 0, rencana: true }]
    const r = await typeThenClick({
      setup: `
        load({ v: 1, inc: ${JSON.stringify(inc)} })
        await window.__shell.exec({ act: 'kon:kas' })
        await until(() => q('input[data-e="inc:jml"]'), 'receipt')
      `,
      field: 'input[data-e="inc:jml"]',
      control: 'input[data-e="inc:ok"]',
      text: '5000000',
      outcome: `
        const card = () => [...K.querySelectorAll('.kn-kp')].find(k => k.textContent.includes('Saldo sekarang'))?.textContent || ''
        // drawn again either way: the amount then reads in the id-ID form
        await until(() => L().inc[0].jml === 5000000 && q('input[data-e="inc:jml"]').value === '5.000.000', 'hasil')
        return { inc: L().inc[0], card: card(), ticked: q('input[data-e="inc:ok"]').checked }
      `,
      shot: 'kon-click-kas-window.png',
    })
    assert.equal(r.inc.jml, 5000000)
    assert.equal(r.inc.rencana, false, 'the receipt is received')
    assert.equal(r.ticked, true)
    assert.match(r.card, /Saldo sekarang\s*Rp 5\.000\.000/)
  })
})
