// The latest validation result. Every draft mark is decided by it at the moment a
// document is produced.

let V0 = null

export const latest = () => V0

export function setLatest(v) {
  V0 = v || null
}

export const critCount = () => (V0 ? V0.k || 0 : 0)

export const isDraft = () => critCount() > 0
