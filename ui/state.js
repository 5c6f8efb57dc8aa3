// The frame's shared records: its state, the module registry and the redraw
// hooks that the workspace parts fill in when they are started.

import { host } from './host.js'
import { Syncer } from './sync.js'

export const state = {
  info: null, // ProjectInfo of the open project
  legacy: null, // the estimator page's window once it is ready
  gen: 0,
  wait: null,
  tab: null,
  title: '',
  sync: 'ok',
  startup: null,
  build: null,
  busy: false,
  bsPage: 'info',
  view: 'legacy',
  rabSel: null,
}

// Frame modules by name (bim, docs, kon, kal, nil, hrg, ukur), once created.
export const modules = {}

// Redraws owned by the navigator, ribbon and status bar; no-ops until those
// parts replace them.
export const redraw = {
  status() {},
  ribbonState() {},
  props() {},
}

// The BIM model for the problem report: {name, schema, elements, groups} or
// null; the BIM wiring replaces it.
export const reportHooks = {
  model: () => null,
}

export const syncer = new Syncer(host, {
  onState(s) {
    state.sync = s
    redraw.status()
  },
})

// The estimator page's root element, or null while there is none.
export function legacyRoot() {
  try {
    return state.legacy?.document?.documentElement ?? null
  } catch {
    return null
  }
}
