// The work area's one visible view: the estimator, a frame module or the
// help view laid over it.

import { estimatorReady } from './estimator.js'
import { host } from './host.js'
import { icon } from './kit.js'
import { applyLayout } from './layout.js'
import { TUTORIAL_URL } from './links.js'
import { FRAME_VIEWS } from './commands.js'
import { drawNavSel } from './nav.js'
import { schedProps } from './props.js'
import { drawRibbonState } from './ribbon.js'
import { modules, state } from './state.js'
import { drawStatus } from './status.js'
import { exec } from './exec.js'

export const VIEWS = ['legacy', ...FRAME_VIEWS, 'help']

// Views whose module redraws when chosen again while already current.
const RENDER_AGAIN = ['docs', 'kon', 'kal', 'nil', 'hrg', 'ukur']

const hostOf = view => document.getElementById(view === 'legacy' ? 'frameHost' : view + 'Host')

let helpBuilt = false

function buildHelp(el) {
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
  helpBuilt = true
}

export function showView(view) {
  if (!VIEWS.includes(view)) return
  if (view === state.view) {
    if (RENDER_AGAIN.includes(view)) modules[view]?.render?.()
    return
  }
  state.view = view
  for (const v of VIEWS) if (v !== 'legacy') hostOf(v).hidden = v !== view
  if (view === 'help' && !helpBuilt) buildHelp(hostOf('help'))
  for (const name of FRAME_VIEWS) {
    const m = modules[name]
    if (!m) continue
    if (name === view) m.show()
    else m.hide()
  }
  applyLayout()
  drawNavSel()
  drawRibbonState()
  drawStatus()
  schedProps()
}
