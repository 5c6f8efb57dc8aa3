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

// After each draw, `fn(tab)`; set once the page is published.
export const onRendered = fn => {
  notify = fn
}

// A view that updated itself in place reports the draw as a full one would.
export const drawnInPlace = () => {
  if (notify) notify(vs.tab)
}
