// Who hears of each draw (the host bridge's notice), apart from the draw cycle itself, so a
// view that updated itself in place can tell it without importing the draw cycle.

import { vs } from './view-state.js'

let notify = null

// After each draw, `fn(tab)`; set once the page is published.
export const onRendered = fn => {
  notify = fn
}

export const drawnInPlace = () => {
  if (notify) notify(vs.tab)
}
