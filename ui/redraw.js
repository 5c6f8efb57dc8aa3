// Redrawing every informational surface from the frame's state at once.

import { clearNav, drawNavProject } from './nav.js'
import { schedProps } from './props.js'
import { drawRibbonState } from './ribbon.js'
import { state } from './state.js'
import { drawDocTitle, drawStatus } from './status.js'

export function drawAll() {
  drawRibbonState()
  drawNavProject()
  drawDocTitle()
  drawStatus()
  if (state.info) return schedProps()
  clearNav()
  const pane = document.getElementById('pbody')
  if (pane) pane.innerHTML = ''
}
