// Entry module of the frame page: wires the kit (error capture, layout,
// theme, zoom, splitters) and publishes the frame's global handle.

import { captureErrors, logEvent } from './log.js'
import { applyLayout, applyTheme, followSystemDark, initSplitters } from './layout.js'
import { prefs } from './prefs.js'
import { state, syncer } from './state.js'

captureErrors(window, logEvent)

followSystemDark()
applyLayout()
applyTheme()
initSplitters()

// For automated checks and the field calculators; the workspace parts add
// their operations (exec, openPath, newProject, save, …) as they are built.
window.__shell = { state, prefs, syncer }

// ---------------------------------------------------------------------------
// Workspace start-up goes here, in this order: create and mount the modules
// (registering each in `modules`), draw the ribbon and install the shortcut
// handler, register the close request with a callback that flushes, then
// draw everything and show the start page.
// ---------------------------------------------------------------------------
