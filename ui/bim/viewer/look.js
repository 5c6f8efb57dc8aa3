// The viewer's fixed look and the rule that picks an element's appearance.
// Colour components (pieces and the revision colours) are sRGB, as authored.

export const BACKGROUND = { light: 0xeef2f7, dark: 0x141d2b }
export const CAMERA = { fov: 45, near: 0.05, far: 5000, position: [20, 15, 20] }
export const LIGHTS = {
  sky: 0xffffff,
  ground: 0x8a8f99,
  hemisphere: 2.2,
  sun: 0xffffff,
  sunIntensity: 1.4,
  sunFrom: [30, 50, 20],
}
export const HIGHLIGHT = 0xf0a400
export const SELECTION = { color: 0x2b6cb0, emissive: 0x0b2a55 }
export const GHOST = { color: 0x9aa7b8, opacity: 0.12 }
export const REVISION = { new: [0.18, 0.72, 0.35], chg: [0.95, 0.55, 0.1] }
// Below this alpha a piece is drawn see-through and writes no depth.
export const OPAQUE_FROM = 0.99

// Appearances, in the order their batches are drawn.
export const OWN = 0
export const HIGH = 1
export const SELECT = 2
export const NEW = 3
export const CHG = 4
export const FADED = 5
export const HIDDEN = 6

// The shared-material key: the four components × 100, rounded, comma-joined.
export const materialKey = c => [0, 1, 2, 3].map(k => Math.round((c[k] ?? 1) * 100)).join(',')

// view: {hidden: Set|null, high: Set, selected, isolate, paint: {id: 'new'|'chg'}|null}
export function appearance(id, view) {
  if (view.hidden && view.hidden.has(id)) return HIDDEN
  if (id === view.selected) return SELECT
  if (view.high.has(id)) return HIGH
  const p = view.paint && view.paint[id]
  if (p === 'new') return NEW
  if (p === 'chg') return CHG
  if ((view.isolate && view.high.size > 0) || view.paint) return FADED
  return OWN
}

// Only what is shown in a solid look can be hit by a click.
export const pickable = look => look !== HIDDEN && look !== FADED

// Part filter: every element whose part is not the chosen one is hidden.
export function hiddenFor(ids, partOf, part) {
  if (part == null) return null
  const hidden = new Set()
  for (const id of ids) if (partOf(id) !== part) hidden.add(id)
  return hidden
}
