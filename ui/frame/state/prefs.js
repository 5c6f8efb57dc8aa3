// Device preferences of the frame. Stored in this machine's web storage only,
// never in a project file. No DOM and no imports.

export const PREFS_KEY = 'taksora-desktop-prefs'

export const ZOOM_MIN = 0.7
export const ZOOM_MAX = 1.6
export const PANE_MIN = 180
export const PANE_MAX = 460
export const NAV_W = 232
export const PROPS_W = 288
export const THEMES = ['system', 'light', 'dark']

export const DEFAULT_PREFS = Object.freeze({
  nav: true,
  props: true,
  compact: true,
  navW: NAV_W,
  propsW: PROPS_W,
  zoom: 1,
  theme: 'system',
  ribbon: 'beranda',
  collapsed: false,
  closedGroups: Object.freeze([]),
})

export function clampZoom(z) {
  const v = Math.round(Number(z) * 10) / 10
  if (!Number.isFinite(v)) return 1
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, v))
}

export function clampWidth(w, fallback) {
  const v = Math.round(Number(w))
  if (!Number.isFinite(v)) return fallback
  return Math.min(PANE_MAX, Math.max(PANE_MIN, v))
}

const BOOLEANS = ['nav', 'props', 'docsProps', 'compact', 'collapsed']

// Merges a stored record over the defaults, keeping every value inside the
// range the frame can draw; anything of the wrong kind falls back.
export function normalizePrefs(stored) {
  const src = stored && typeof stored === 'object' && !Array.isArray(stored) ? stored : {}
  const p = { ...DEFAULT_PREFS, closedGroups: [] }
  for (const k of BOOLEANS) if (typeof src[k] === 'boolean') p[k] = src[k]
  if (typeof src.navW === 'number') p.navW = clampWidth(src.navW, NAV_W)
  if (typeof src.propsW === 'number') p.propsW = clampWidth(src.propsW, PROPS_W)
  if (typeof src.zoom === 'number') p.zoom = clampZoom(src.zoom)
  if (THEMES.includes(src.theme)) p.theme = src.theme
  if (typeof src.ribbon === 'string' && src.ribbon) p.ribbon = src.ribbon
  if (Array.isArray(src.closedGroups)) {
    p.closedGroups = [...new Set(src.closedGroups.filter(g => typeof g === 'string'))]
  }
  return p
}

export function readPrefs(storage) {
  try {
    const text = storage?.getItem(PREFS_KEY)
    return normalizePrefs(text ? JSON.parse(text) : null)
  } catch {
    return normalizePrefs(null)
  }
}

export function writePrefs(storage, p) {
  try {
    storage?.setItem(PREFS_KEY, JSON.stringify(p))
  } catch {
    // a full or blocked storage only costs the preference
  }
}

const pageStorage = () => {
  try {
    return globalThis.localStorage
  } catch {
    return undefined
  }
}

// The frame's live preferences, read once when the page loads.
export const prefs = readPrefs(pageStorage())

export function savePrefs() {
  writePrefs(pageStorage(), prefs)
}
