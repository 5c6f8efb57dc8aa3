// Applying the device preferences to the frame: pane layout, theme, the
// estimator page's zoom and compact table, and the two splitters; the
// actions that change them (toggle, theme, zoom).

import { register } from '../commands/exec.js'
import { host } from '../host/host.js'
import { isDark, onSystemDark } from '../host/kit.js'
import { themeModules } from './module-host.js'
import { MODULES } from '../modules/modules.js'
import { NAV_W, PROPS_W, clampWidth, clampZoom, prefs, savePrefs } from '../state/prefs.js'
import { changed, legacyRoot, on, state } from '../state/state.js'

// Views whose properties pane follows `docsProps` instead of `props`.
export const PANE_VIEWS = [...MODULES.filter(d => d.pane === 'docsProps').map(d => d.name), 'help']

const paneShown = () => (PANE_VIEWS.includes(state.view) ? !!prefs.docsProps : !!prefs.props)

export function applyLayout() {
  const body = document.body
  body.classList.toggle('nav-off', !prefs.nav)
  body.classList.toggle('props-off', !paneShown())
  body.classList.toggle('ribbon-collapsed', !!prefs.collapsed)
  const root = document.documentElement.style
  root.setProperty('--nav-w', prefs.navW + 'px')
  root.setProperty('--props-w', prefs.propsW + 'px')
  applyCompact()
}

export function applyCompact() {
  legacyRoot()?.classList.toggle('compact', !!prefs.compact)
}

function setThemeAttr(root, theme) {
  if (!root) return
  if (theme === 'light' || theme === 'dark') root.setAttribute('data-theme', theme)
  else root.removeAttribute('data-theme')
}

const tellModules = () => themeModules(isDark())

export function applyTheme() {
  setThemeAttr(document.documentElement, prefs.theme)
  setThemeAttr(legacyRoot(), prefs.theme)
  host.setTheme(prefs.theme).catch(() => {})
  setTimeout(tellModules, 50)
}

export function followSystemDark() {
  onSystemDark(tellModules)
}

export function applyZoom() {
  const root = legacyRoot()
  if (root) root.style.zoom = String(prefs.zoom)
}

export function setZoom(z) {
  prefs.zoom = clampZoom(z)
  savePrefs()
  applyZoom()
  changed('prefs')
}

export function zoomBy(step) {
  setZoom(prefs.zoom + step * 0.1)
}

// One splitter per side pane: `data-split` on the element names the pane.
const PANES = {
  nav: { key: 'navW', reset: NAV_W, sign: 1 },
  props: { key: 'propsW', reset: PROPS_W, sign: -1 },
}

export function initSplitters(root = document) {
  for (const el of root.querySelectorAll('[data-split]')) {
    const pane = PANES[el.dataset.split]
    if (!pane) continue
    let drag = null
    const frame = () => document.getElementById('legacy')
    const end = () => {
      if (!drag) return
      drag = null
      el.classList.remove('dragging')
      document.body.classList.remove('dragging')
      const f = frame()
      if (f) f.style.pointerEvents = ''
      savePrefs()
    }
    el.addEventListener('pointerdown', e => {
      if (e.button !== 0) return
      drag = { x: e.clientX, w: prefs[pane.key] }
      el.setPointerCapture(e.pointerId)
      el.classList.add('dragging')
      document.body.classList.add('dragging')
      const f = frame()
      if (f) f.style.pointerEvents = 'none'
      e.preventDefault()
    })
    el.addEventListener('pointermove', e => {
      if (!drag) return
      prefs[pane.key] = clampWidth(drag.w + pane.sign * (e.clientX - drag.x), pane.reset)
      applyLayout()
    })
    el.addEventListener('pointerup', e => {
      if (el.hasPointerCapture(e.pointerId)) el.releasePointerCapture(e.pointerId)
      end()
    })
    el.addEventListener('pointercancel', end)
    el.addEventListener('dblclick', () => {
      prefs[pane.key] = pane.reset
      savePrefs()
      applyLayout()
    })
  }
}

function toggle(name) {
  const key = name === 'props' && PANE_VIEWS.includes(state.view) ? 'docsProps' : name
  prefs[key] = !prefs[key]
  savePrefs()
  applyLayout()
  changed('prefs')
}

const ZOOM = { in: () => zoomBy(1), out: () => zoomBy(-1), reset: () => setZoom(1) }

export function initLayout() {
  register('toggle', toggle)
  register('theme', arg => {
    prefs.theme = arg
    savePrefs()
    applyTheme()
    changed('prefs')
  })
  register('zoom', arg => ZOOM[arg]?.())
  on('view', applyLayout)
}
