// The BIM view in the real window as an estimator meets it at 1366 × 768 and
// 1920 × 1080: the sample model drawn in the 3D pane right after the import and
// after a reopen, a BOQ row's highlight drawn on the next frame, nothing cut off
// (model line, status chips, the kind's value in the mapping editor, enough
// BOQ rows), and groups that read "✓ di RAB" after a send, a second send and a
// reopen. The pane is judged by the window's own screenshot.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { test } from 'node:test'

import { artifactPath } from '../e2e/lib/harness.js'
import { PROBE_BLANK, PROBE_UNTIL, runWindow } from './lib.js'

const BACKGROUND = [0xee, 0xf2, 0xf7]

// Pixels of `rect` ([x, y, w, h]) of a PNG: how many differ from the 3D background,
// and how many are the highlight's orange.
function paneCounts(file, [x, y, w, h]) {
  const raw = execFileSync(
    'convert',
    [file, '-crop', `${w}x${h}+${x}+${y}`, '+repage', '-depth', '8', 'rgb:-'],
    { maxBuffer: 64 << 20 },
  )
  let model = 0
  let orange = 0
  for (let i = 0; i + 2 < raw.length; i += 3) {
    const [r, g, b] = [raw[i], raw[i + 1], raw[i + 2]]
    if (Math.abs(r - BACKGROUND[0]) + Math.abs(g - BACKGROUND[1]) + Math.abs(b - BACKGROUND[2]) > 60) model++
    if (r > 170 && g > 80 && g < r - 40 && b < 90) orange++
  }
  return { model, orange, all: raw.length / 3 }
}

// Page script: frames until the screen has caught up, a window screenshot, and the
// measures of what a user would see cut off.
// Reading the model on a busy machine may take longer than the prelude's limit.
const LONG = `
  const long = async (fn, what) => {
    const end = Date.now() + 120000
    for (let v; !(v = fn()); await new Promise(r => setTimeout(r, 50)))
      if (Date.now() > end) throw new Error('menunggu ' + what)
    return fn()
  }
`

const PAGE = `
  const frames = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
  const snap = path => window.webkit.messageHandlers.tjSnap.postMessage(path)
  const st = window.__shell.bim.state
  const box = el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom] }
  const pane = () => box(document.querySelector('#bimHost .bim-canvas')).map(Math.round)
  const chips = () => ({
    ok: document.querySelectorAll('#bimHost tr.bim-row .chip.ok').length,
    chg: [...document.querySelectorAll('#bimHost tr.bim-row')].filter(r => r.querySelector('.chip.chg')).map(r => r.dataset.g),
  })
  const cutOff = () => {
    const area = document.querySelector('#bimHost .bim-area')
    const [al, at, ar, ab] = box(area)
    const head = box(area.querySelector('thead'))[3]
    const rows = [...area.querySelectorAll('tr.bim-row')].map(box)
    const counts = document.querySelector('#bimHost .bim-counts')
    const model = document.querySelector('#bimHost .bim-model')
    return {
      counts: counts.textContent,
      countsShown: box(counts)[2] <= box(model)[2] + 0.5 && counts.scrollWidth <= counts.clientWidth + 1,
      barRight: box(document.querySelector('#bimHost .bim-bar'))[2],
      viewRight: box(document.getElementById('bimHost'))[2],
      rowsInView: rows.filter(([, t, , b]) => t >= head - 0.5 && b <= ab + 0.5).length,
      chipsCut: [...area.querySelectorAll('tr.bim-row .chip')].filter(c => {
        const cell = c.closest('td')
        return box(c)[2] > Math.min(box(cell)[2], ar) + 0.5 || c.scrollWidth > c.clientWidth + 1
      }).map(c => c.textContent),
    }
  }
  const rowOf = text => [...document.querySelectorAll('#bimHost tr.bim-row')].find(r => r.textContent.includes(text))
  const toast = async start => {
    const seen = () => [...document.querySelectorAll('#toasts > *')].map(t => t.textContent).find(t => t.startsWith(start))
    return long(seen, 'toast ' + start)
  }
  const send = async () => {
    document.getElementById('toasts').innerHTML = ''
    void window.__shell.bim.send()
    const go = await until(() => [...document.querySelectorAll('.modal-foot button')].find(b => b.textContent === 'Kirim'), 'Kirim')
    go.click()
    const t = await toast('RAB:')
    await frames()
    return t
  }
`

// One run in the window: the sample imported from the empty card, looked at, a
// group highlighted, sent twice, its editor opened; saved to `target` when given.
const importRun = (size, target) =>
  PROBE_BLANK +
  LONG +
  PAGE +
  `
  window.__shell.exec({ go: 'bim' })
  await until(() => document.querySelector('#bimHost .bim-empty-card'), 'kartu kosong')
  document.querySelector('#bimHost .bim-empty-card button[data-a="sample"]').click()
  await long(() => window.__shell.bim.hasModel && !st.busy && st.meshLoaded, 'model contoh')
  await toast('Jalan-Jembatan-Contoh.ifc:')
  document.getElementById('toasts').innerHTML = ''
  await frames()
  await snap(${JSON.stringify(artifactPath(`bim-window-${size}-import.png`))})
  const imported = { pane: pane(), meshes: st.viewer.count(), layout: cutOff() }

  const girders = rowOf('Gelagar beton pratekan')
  girders.querySelector('td.c-kat').click()
  await until(() => st.active === girders.dataset.g, 'sorot')
  await frames()
  await snap(${JSON.stringify(artifactPath(`bim-window-${size}-highlight.png`))})
  // a double click brings the 3D view up to the group
  rowOf('Gelagar beton pratekan').querySelector('td.c-kat').dispatchEvent(new MouseEvent('dblclick', { bubbles: true }))
  await frames()
  await snap(${JSON.stringify(artifactPath(`bim-window-${size}-fitted.png`))})
  const highlighted = { pane: pane(), active: st.active }

  const first = await send()
  const afterFirst = chips()
  const second = await send()
  const afterSecond = chips()
  await snap(${JSON.stringify(artifactPath(`bim-window-${size}-sent.png`))})
  const layout = cutOff()

  // the asphalt group's editor: every kind's value in view
  const wc = rowOf('Laston AC-WC')
  wc.querySelector('button[data-a="expand"]').click()
  const editor = await until(() => document.querySelector('#bimHost .bim-editor'), 'editor')
  editor.scrollIntoView({ block: 'start' })
  await frames()
  const area = box(document.querySelector('#bimHost .bim-area'))
  const kinds = [...editor.querySelectorAll('select[data-a="kind"]')].map(sel => {
    const value = sel.parentElement.querySelector('.bim-kq')
    const [l, , r] = box(value)
    return { value: value.textContent, shown: l >= area[0] && r <= area[2] && value.scrollWidth <= value.clientWidth + 1, label: sel.selectedOptions[0].textContent }
  })
  await snap(${JSON.stringify(artifactPath(`bim-window-${size}-editor.png`))})
  // a factor changed after the send: that group asks to be sent again, its chip whole
  const factor = editor.querySelector('input[data-a="factor"]')
  factor.value = '2,4'
  factor.dispatchEvent(new Event('change', { bubbles: true }))
  await until(() => document.querySelector('#bimHost tr.bim-row .chip.chg'), 'kirim ulang')
  document.querySelector('#bimHost tr.bim-row .chip.chg').closest('tr').scrollIntoView({ block: 'center' })
  await frames()
  const resend = { ...chips(), layout: cutOff() }
  await snap(${JSON.stringify(artifactPath(`bim-window-${size}-resend.png`))})
  ${
    target
      ? `
  window.__RAREVUZ__.dialog.save = async () => ${JSON.stringify(target)}
  await window.__shell.saveAs()
  await until(() => window.__shell.state.info && !window.__shell.state.info.untitled, 'simpan sebagai')`
      : ''
  }
  return { imported, highlighted, first, afterFirst, second, afterSecond, layout, kinds, resend }
`

function checkLayout(layout, what) {
  assert.match(layout.counts, /^ · 123 elemen · 64 grup · trase 240 m$/, what)
  assert.ok(layout.countsShown, what + ': the counts of the model line in view')
  assert.ok(layout.barRight <= layout.viewRight + 0.5, what + ': the toolbar within the view')
  assert.deepEqual(layout.chipsCut, [], what + ': status chips whole')
}

test('the sample in the window at 1366 × 768: drawn, highlighted, whole, "✓ di RAB" after sends and a reopen', async () => {
  const home = mkdtempSync(join(tmpdir(), 'tj-win-bimws-'))
  const target = join(home, 'contoh.taksorajt')
  const win = await runWindow({
    home,
    timeoutMs: 180000,
    env: { TJ_TEST_WINDOW_SIZE: '1366x768' },
    probe: importRun('1366', target),
  })
  await win.stop()
  const r = win.result
  assert.ok(r && !r.probeError, JSON.stringify(r) + win.stderr)

  const [x0, y0, x1, y1] = r.imported.pane
  const rect = [x0, y0, x1 - x0, y1 - y0]
  assert.ok(rect[2] > 600 && rect[3] > 200, 'pane ' + rect)
  assert.equal(r.imported.meshes, 123)
  const drawn = paneCounts(artifactPath('bim-window-1366-import.png'), rect)
  assert.ok(drawn.model > 500, 'the model on screen right after the import: ' + JSON.stringify(drawn))
  const high = paneCounts(artifactPath('bim-window-1366-highlight.png'), rect)
  assert.ok(
    high.orange > drawn.orange + 20,
    'the highlight on the next frames: ' + JSON.stringify({ drawn, high }),
  )
  const fitted = paneCounts(artifactPath('bim-window-1366-fitted.png'), rect)
  assert.ok(fitted.orange > 0.01 * fitted.all, 'the girders brought up: ' + JSON.stringify(fitted))

  assert.match(r.first, /^RAB: \d+ baris ditambahkan, 0 diperbarui\.$/)
  assert.match(r.second, /^RAB: 0 baris ditambahkan, \d+ diperbarui\.$/)
  for (const c of [r.afterFirst, r.afterSecond]) {
    assert.deepEqual(c.chg, [], 'no group asks to be sent again')
    assert.ok(c.ok > 40, 'groups in the bill: ' + c.ok)
  }
  checkLayout(r.imported.layout, 'after the import')
  checkLayout(r.layout, 'after the sends')
  assert.ok(r.layout.rowsInView >= 6, 'BOQ rows in view: ' + r.layout.rowsInView)
  assert.equal(r.resend.chg.length, 1)
  checkLayout(r.resend.layout, 'after a factor change')
  assert.ok(r.kinds.length >= 4, JSON.stringify(r.kinds))
  for (const k of r.kinds) {
    assert.match(k.value, /^\d[\d.]*(,\d+)? (m³|m²|m'|kg|ton|bh)$|^tidak tersedia$/, k.label)
    assert.ok(k.shown, 'the value of "' + k.label + '" in view')
  }

  // reopened: drawn again from the stored bytes, and still in the bill
  const again = await runWindow({
    home,
    args: [target],
    timeoutMs: 180000,
    env: { TJ_TEST_WINDOW_SIZE: '1366x768' },
    probe:
      PROBE_UNTIL +
      `
      ${LONG}
      await long(() => window.__shell?.state.legacy?.TKS && window.__shell.bim?.hasModel, 'proyek terbuka')
      ${PAGE}
      window.__shell.exec({ go: 'bim' })
      await long(() => st.meshLoaded && st.viewer && st.viewer.count() > 100 && !st.busy, '3D dari file proyek')
      await until(() => document.querySelector('#bimHost tr.bim-row .chip.ok'), 'status')
      await frames()
      await snap(${JSON.stringify(artifactPath('bim-window-1366-reopen.png'))})
      return { pane: pane(), chips: chips() }
    `,
  })
  await again.stop()
  const b = again.result
  assert.ok(b && !b.probeError, JSON.stringify(b) + again.stderr)
  assert.deepEqual(b.pane, r.imported.pane)
  const reopened = paneCounts(artifactPath('bim-window-1366-reopen.png'), rect)
  assert.ok(reopened.model > 500, 'the model on screen after the reopen: ' + JSON.stringify(reopened))
  const { layout, ...statuses } = r.resend
  assert.deepEqual(b.chips, statuses, 'the same groups in the bill, one to send again')
})

test('the sample in the window at 1920 × 1080: drawn, highlighted and whole', async () => {
  const win = await runWindow({
    timeoutMs: 180000,
    env: { TJ_TEST_WINDOW_SIZE: '1920x1080' },
    probe: importRun('1920'),
  })
  await win.stop()
  const r = win.result
  assert.ok(r && !r.probeError, JSON.stringify(r) + win.stderr)
  const [x0, y0, x1, y1] = r.imported.pane
  const rect = [x0, y0, x1 - x0, y1 - y0]
  const drawn = paneCounts(artifactPath('bim-window-1920-import.png'), rect)
  assert.ok(drawn.model > 500, JSON.stringify(drawn))
  const high = paneCounts(artifactPath('bim-window-1920-highlight.png'), rect)
  assert.ok(high.orange > drawn.orange + 20, JSON.stringify({ drawn, high }))
  const fitted = paneCounts(artifactPath('bim-window-1920-fitted.png'), rect)
  assert.ok(fitted.orange > 0.01 * fitted.all, JSON.stringify(fitted))
  assert.deepEqual(r.afterSecond.chg, [])
  checkLayout(r.layout, '1920')
  assert.equal(r.resend.chg.length, 1)
  checkLayout(r.resend.layout, '1920, after a factor change')
  assert.ok(r.layout.rowsInView >= 10, 'BOQ rows in view: ' + r.layout.rowsInView)
  for (const k of r.kinds) assert.ok(k.shown, k.label)
})
