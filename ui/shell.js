// Entry module of the frame page: wires the kit (error capture, layout,
// theme, zoom, splitters), starts the workspace and publishes the frame's
// global handle.

import { initBackstage } from './frame/screens/file-tab.js'
import { exec, handleShortcut } from './frame/commands/exec.js'
import { initHelp } from './frame/screens/help-view.js'
import { host } from './frame/host/host.js'
import { icon } from './frame/host/kit.js'
import {
  closeCurrent,
  flushAll,
  newProject,
  onWindowClose,
  openPath,
  save,
  saveAs,
} from './frame/screens/lifecycle.js'
import { captureErrors, logEvent } from './shared/log.js'
import {
  applyLayout,
  applyTheme,
  followSystemDark,
  initLayout,
  initSplitters,
} from './frame/screens/layout.js'
import { createModules, mountModules } from './frame/screens/module-host.js'
import { initNav } from './frame/screens/nav.js'
import { prefs } from './frame/state/prefs.js'
import { initProps } from './frame/screens/props.js'
import { drawRibbon, initRibbon } from './frame/screens/ribbon.js'
import { initStart } from './frame/screens/start-page.js'
import { loadStartup } from './frame/screens/startup.js'
import { changed, drawAll, modules, state, syncer } from './frame/state/state.js'
import { initStatus } from './frame/screens/status.js'

captureErrors(window, logEvent)

// The layout first: every later subscriber draws into the panes it shows.
initLayout()
initHelp()
await createModules()
mountModules()
followSystemDark()
applyLayout()
applyTheme()
initRibbon()
drawRibbon()
initSplitters()
initNav()
initProps()
initStatus()
initStart()
initBackstage()

window.addEventListener(
  'keydown',
  e => {
    if (!handleShortcut(e)) return
    e.preventDefault()
    e.stopPropagation()
  },
  true,
)

// The pane headers' close buttons run the same toggles as the ribbon.
for (const btn of document.querySelectorAll('.pane-x[data-cmd]')) {
  btn.innerHTML = icon('x', 14)
  btn.addEventListener('click', () => exec({ act: btn.dataset.cmd }))
}

document.getElementById('status')?.addEventListener('click', e => {
  if (e.target.closest('[data-zoom-reset]')) exec({ act: 'zoom:reset' })
})

fetch('legacy/build-info.json')
  .then(res => (res.ok ? res.json() : null))
  .then(build => {
    if (!build) return
    state.build = build
    changed('startup')
  })
  .catch(() => {})

host.onCloseRequested(onWindowClose).catch(e => logEvent('galat', 'close: ' + (e?.message || e)))

// For automated checks and the field calculators.
window.__shell = {
  state,
  prefs,
  exec,
  openPath,
  newProject,
  save,
  saveAs,
  closeCurrent,
  flushAll,
  syncer,
  ...modules,
}

drawAll()
await loadStartup()
if (state.startup?.open_path) await openPath(state.startup.open_path)
