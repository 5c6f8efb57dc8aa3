// The help view: the user guide in a frame of its own, built on first use and
// kept for the life of the page.

import { estimatorReady } from './estimator.js'
import { exec } from './exec.js'
import { host } from './host.js'
import { icon } from './kit.js'
import { TUTORIAL_URL } from './links.js'
import { on } from './state.js'
import { showView } from './views.js'

let built = false

function build(el) {
  el.innerHTML =
    '<div class="help-bar">' +
    `<button type="button" class="btn small" data-help="back">${icon('chevron-right', 16)}<span>Kembali ke area kerja</span></button>` +
    '<b>Panduan Taksora Jalantara</b><span class="grow"></span>' +
    `<button type="button" class="btn small" data-help="video">${icon('play', 16)}<span>Video tutorial</span></button>` +
    '</div>' +
    '<iframe class="help-frame" src="panduan/panduan.html" title="Panduan Taksora Jalantara"></iframe>'
  el.addEventListener('click', e => {
    const btn = e.target.closest('[data-help]')
    if (!btn) return
    if (btn.dataset.help === 'back') showView('legacy')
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
