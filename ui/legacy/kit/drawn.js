// The draw cycle as views and dialogs reach it: the cycle installs itself here, and the host
// bridge's notice of each draw is kept here, so that nothing below the cycle imports the cycle
// that imports every view.

import { vs } from './view-state.js'

let full = () => {}
let notify = null

export function installDraw(draw) {
  full = draw
}

// Rebuilds the open tab from the state.
export const redraw = () => full()

// Rebuilds the open tab for a print that copies it at once; answers the screen's measuring of
// the view, to run once the copy is taken.
export const redrawForPrint = () => full({ measureLater: true }) || (() => {})

// Rebuilds the open tab and gives the focus back to the field `id`, by default the one that
// holds it when the redraw runs; `caret` puts the caret at the end, `later` waits until a
// change has let the focus move on first.
export function redrawKeep(id, { caret = true, later = false } = {}) {
  if (later) return void setTimeout(() => redrawKeep(id, { caret }), 0)
  const keep = id || document.activeElement?.id
  redraw()
  const el = keep && document.getElementById(keep)
  if (!el) return
  el.focus()
  if (caret) {
    const n = el.value.length
    el.setSelectionRange?.(n, n)
  }
}

// After each draw, `fn(tab)`; set once the page is published.
export const onRendered = fn => {
  notify = fn
}

// A view that updated itself in place reports the draw as a full one would.
export const drawnInPlace = () => {
  if (notify) notify(vs.tab)
}
