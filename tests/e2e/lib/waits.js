// How the browser and desktop tests wait: on a condition, with a limit that only guards
// against a hang.

// Long enough for a loaded two-core machine; never a measure of speed.
export const WAIT_MS = 120000
// The same for one long step: a whole print, an office conversion.
export const LONG_WAIT_MS = 600000

// Polls fn until it answers something truthy and returns that; fails with `what` after
// `timeout`.
export async function waitUntil(fn, { timeout = WAIT_MS, every = 100, what = String(fn) } = {}) {
  const end = Date.now() + timeout
  for (;;) {
    const value = await fn()
    if (value) return value
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}`)
    await new Promise(r => setTimeout(r, every))
  }
}
