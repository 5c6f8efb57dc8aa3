// The work area's one visible view: the estimator, a frame module or the
// help view laid over it. Switching shows the view's host element, tells the
// modules and announces the change; the panes redraw themselves.

import { FRAME_VIEWS } from './commands.js'
import { moduleNamed } from '../modules/modules.js'
import { changed, modules, state } from '../state/state.js'

export const VIEWS = ['legacy', ...FRAME_VIEWS, 'help']

const hostOf = view => document.getElementById(view === 'legacy' ? 'frameHost' : view + 'Host')

// Redraws the current module view (after undo or redo): `render` where the
// descriptor asks for it, else `show` again.
export function renderCurrent() {
  const m = modules[state.view]
  if (!m) return
  if (moduleNamed(state.view).renderAgain) m.render?.()
  else m.show()
}

export function showView(view) {
  if (!VIEWS.includes(view)) return
  if (view === state.view) {
    if (moduleNamed(view)?.renderAgain) modules[view]?.render?.()
    return
  }
  state.view = view
  for (const v of VIEWS) if (v !== 'legacy') hostOf(v).hidden = v !== view
  for (const name of FRAME_VIEWS) {
    const m = modules[name]
    if (!m) continue
    if (name === view) m.show()
    else m.hide()
  }
  changed('view', view)
}
