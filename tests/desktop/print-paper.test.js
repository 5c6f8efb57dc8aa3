// Two prints whose papers both reach the window before either prints (the second print's
// layout can end while the first still waits for the window's answer): each prints on the
// paper it asked for, with no margins, not on the engine's own setup, which shrinks the
// sheet and leaves a blank one after every page.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { printedPdf, runWindow, PROBE_UNTIL } from './lib.js'

// Each frame holds one sheet of its paper, edge to edge, dark to its corner.
const PAPERS = [
  { paper: 'A4', w: 210, h: 297, landscape: true },
  { paper: 'A4', w: 210, h: 297, landscape: false },
]

const PROBE =
  PROBE_UNTIL +
  `
  await until(() => document.querySelector('#start .card'), 'start')
  const host = window.webkit.messageHandlers.tjPrint
  const frames = []
  for (const p of ${JSON.stringify(PAPERS)}) {
    const [w, h] = p.landscape ? [p.h, p.w] : [p.w, p.h]
    const f = document.createElement('iframe')
    f.style.cssText = 'position:fixed;left:0;top:0;width:10px;height:10px;visibility:hidden'
    f.srcdoc = '<!doctype html><style>html,body{margin:0}div{width:' + w + 'mm;height:calc(' + h +
      'mm - 1px);background:#000;break-after:page}</style><div></div>'
    const loaded = new Promise(r => f.addEventListener('load', r, { once: true }))
    document.body.append(f)
    await loaded
    frames.push(f)
  }
  // Both papers first, then both prints, in the same order.
  await Promise.all(${JSON.stringify(PAPERS)}.map(p => host.postMessage(p)))
  for (const f of frames) f.contentWindow.print()
  return { asked: frames.length }
`

test('two prints whose papers were both told before either printed each print on their own paper', async () => {
  const out = mkdtempSync(join(tmpdir(), 'tj-print-paper-'))
  const win = await runWindow({ probe: PROBE, env: { TJ_TEST_PRINT_DIR: out } })
  try {
    const r = win.result
    assert.ok(r && !r.probeError, 'no probe answer: ' + JSON.stringify(r) + win.stderr.slice(-3000))
    for (const [n, p] of PAPERS.entries()) {
      const { pdf } = await printedPdf(out, 'desktop-print-paper-' + (n + 1) + '.pdf', n + 1)
      const size = p.landscape ? [842, 595] : [595, 842]
      assert.deepEqual(pdf.sizes, [size], 'print ' + (n + 1) + ': one sheet of its paper')
      assert.ok(pdf.inkAtEdge(1), 'print ' + (n + 1) + ': no margin')
    }
  } finally {
    await win.stop()
  }
})
