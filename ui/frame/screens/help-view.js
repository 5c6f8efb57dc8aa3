// The help view: the user guide in a frame of its own, built on first use and
// kept for the life of the page.

import { estimatorReady } from '../bridge/estimator.js'
import { exec } from '../commands/exec.js'
import { host } from '../host/host.js'
import { icon } from '../host/kit.js'
import { TUTORIAL_URL } from '../host/links.js'
import { on } from '../state/state.js'
import { showView } from '../commands/views.js'

let built = false

// The guide carries no script, so the frame asks the window for A4 (the window
// keeps its own setup otherwise) and prints the guide's own document.
export async function printGuide(frame, top = window) {
  const win = frame?.contentWindow
  if (!win) return false
  let paper = null
  try {
    paper = top.webkit?.messageHandlers?.tjPrint || null
  } catch {
    paper = null
  }
  if (paper) await paper.postMessage({ paper: 'A4', w: 210, h: 297, landscape: false }).catch(() => {})
  win.focus()
  win.print()
  return true
}

function build(el) {
  el.innerHTML =
    '<div class="help-bar">' +
    `<button type="button" class="btn small" data-help="back">${icon('chevron-right', 16)}<span>Kembali ke area kerja</span></button>` +
    '<b>Panduan Taksora Jalantara</b><span class="grow"></span>' +
    `<button type="button" class="btn small" data-help="print">${icon('printer', 16)}<span>Cetak panduan</span></button>` +
    `<button type="button" class="btn small" data-help="video">${icon('play', 16)}<span>Video tutorial</span></button>` +
    '</div>' +
    '<iframe class="help-frame" src="panduan/panduan.html" title="Panduan Taksora Jalantara"></iframe>'
  el.addEventListener('click', e => {
    const btn = e.target.closest('[data-help]')
    if (!btn) return
    if (btn.dataset.help === 'back') showView('legacy')
    else if (btn.dataset.help === 'print') printGuide(el.querySelector('.help-frame'))
    else if (estimatorReady()) exec({ go: 'vid' })
    else host.openExternal(TUTORIAL_URL).catch(() => {})
  })
  built = true
}

export function initHelp() {
  on('view', view => {
    const el = document.getElementById('helpHost')
    if (view === 'help' && !built && el) build(el)
  })
}
