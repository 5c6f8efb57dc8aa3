// The frame's reach into the hosted estimator page: its `TKS` once the page
// is ready, and focusing its frame before a command runs there.

import { state } from '../state/state.js'

export function tks() {
  try {
    return state.legacy?.TKS ?? null
  } catch {
    return null
  }
}

// Commands that need the estimator are inert until its page has reported
// ready (and stay inert when it never does).
export const estimatorReady = () => !!(state.info && tks())

export function focusEstimator() {
  try {
    document.getElementById('legacy')?.focus()
    state.legacy?.focus()
  } catch {
    // a page on its way out
  }
}

// Calls one member of `TKS`, answering `fallback` when it is missing or fails.
export function ask(member, args = [], fallback = null) {
  try {
    const api = tks()
    return api && typeof api[member] === 'function' ? api[member](...args) : fallback
  } catch {
    return fallback
  }
}

// The project's name as the estimator holds it, else as last shown.
export const projectName = () => ask('project', [], null)?.proyek ?? state.title
