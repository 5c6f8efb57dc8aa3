// The frame's shared records: its state, the modules once created, the sync,
// and the announcements of what changed. Whoever changes the state announces
// it by topic; the views subscribe and redraw themselves, so no action ever
// calls into a view.
//
// Topics:
//   project   a project was opened, created, saved or closed: redraw all
//   started   a project has just started (the File tab closes)
//   ready     the estimator page has reported ready
//   view      the work area shows another view
//   tab       the estimator drew a tab
//   data      project data changed; detail: the module's name, or 'legacy'
//             for the estimator and the selected bill row
//   summary   the project's value as last read (`state.summary`)
//   title     the project's name (`state.title`)
//   sync      the sync's state or time of its last write
//   prefs     a device preference changed
//   startup   the start-up record (`state.startup`) or the build record
//   command   a command is about to run

import { host } from '../host/host.js'
import { logEvent } from '../../shared/log.js'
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
  backstage: false,
  bsPage: 'info',
  view: 'legacy',
  rabSel: null,
  summary: null, // {total, items} as last read; kept between redraws
}

// Frame modules by name (bim, docs, kon, kal, nil, hrg, ukur), once created.
export const modules = {}

const listeners = new Map()

// fn(detail) runs on every announcement of the topic, in subscription order.
export function on(topic, fn) {
  if (!listeners.has(topic)) listeners.set(topic, [])
  listeners.get(topic).push(fn)
}

// One failing view must not keep the others from redrawing.
export function changed(topic, detail) {
  for (const fn of listeners.get(topic) ?? []) {
    try {
      fn(detail)
    } catch (e) {
      logEvent('galat', topic + ': ' + (e?.message || e))
    }
  }
}

export const drawAll = () => changed('project')

// The BIM model for the problem report: {name, schema, elements, groups} or
// null; the BIM wiring replaces it.
export const reportHooks = {
  model: () => null,
}

export const syncer = new Syncer(host, {
  onState(s) {
    state.sync = s
    changed('sync')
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
