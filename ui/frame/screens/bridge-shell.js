// The frame's side of the estimator bridge.
//
//   loadLegacy() → promise: next generation, a new `TaksoraShell` on this window, the estimator
//     page in a fresh iframe of #frameHost; resolves once the page called `ready` and the frame
//     took it over (zoom, compact, theme, undo base, navigator, redraw); rejects after 30 s
//     with "Modul aplikasi tidak termuat. Mulai ulang aplikasi.".
//   unloadLegacy(): the next generation (the old facade falls silent) and the iframe removed.
//   makeShell(gen) → the frozen facade of one generation; its reports act only while `gen` is
//     the frame's current one, except downloads, external links and error texts.

import { handleShortcut } from '../commands/exec.js'
import { host, saveDownload } from '../host/host.js'
import { msg, toast } from '../host/kit.js'
import { applyCompact, applyTheme, applyZoom, zoomBy } from './layout.js'
import { logEvent } from '../../shared/log.js'
import { changed, drawAll, state, syncer } from '../state/state.js'
import { showView } from '../commands/views.js'
import { spilled } from '../state/storage-spill.js'

export const LOAD_LIMIT_MS = 30000
export const NOT_LOADED = 'Modul aplikasi tidak termuat. Mulai ulang aplikasi.'

const hostEl = () => document.getElementById('frameHost')

// A failure in the frame must never break the estimator page that reported.
const guard =
  fn =>
  (...args) => {
    try {
      return fn(...args)
    } catch (e) {
      try {
        logEvent('galat', 'bridge: ' + msg(e))
      } catch {}
      return undefined
    }
  }

function ready(gen, win) {
  state.legacy = win
  const api = win.TKS
  state.tab = api?.tab?.() ?? null
  state.rabSel = null
  applyZoom()
  applyCompact()
  applyTheme()
  try {
    api?.undoReset?.()
  } catch {}
  changed('ready')
  drawAll()
  const wait = state.wait
  if (wait && wait.gen === gen) {
    state.wait = null
    wait.resolve()
  }
}

export function makeShell(gen) {
  const live = () => state.gen === gen
  // Gated members do nothing, and answer `stale`, once a newer page was loaded.
  const gated = (fn, stale) => guard((...args) => (live() ? fn(...args) : stale))
  return Object.freeze({
    gen,
    lsChanged: gated((key, value) => {
      syncer.lsChanged(key, value)
      changed('data', 'legacy')
    }),
    lsCleared: gated(() => {
      spilled.clear()
      syncer.lsCleared()
    }),
    // The project's values the page's storage had no room for (see storage-spill.js).
    lsSpill: gated((key, value) => (spilled.set(String(key), String(value)), true), false),
    lsSpilled: gated(key => spilled.get(String(key))),
    lsUnspill: gated(key => void spilled.delete(String(key))),
    idbChanged: gated((db, store, key, value) => syncer.idbChanged(db, store, key, value)),
    idbCleared: gated((db, store) => syncer.idbCleared(db, store)),
    openExternal: guard(url => {
      host.openExternal(String(url)).catch(e => toast('Tautan tidak bisa dibuka: ' + msg(e), 'err'))
    }),
    shortcut: gated(e => !!handleShortcut(e), false),
    zoomWheel: gated(dy => {
      zoomBy(dy < 0 ? 1 : -1)
      return true
    }, false),
    // The data is copied into this realm before it leaves for the host.
    saveDownload: (name, data) => saveDownload(String(name), data),
    legacyRendered: gated(tab => {
      state.tab = tab
      changed('tab', tab)
    }),
    openHelp: gated(() => {
      setTimeout(() => showView('help'), 0)
    }),
    legacyReady: gated(win => ready(gen, win)),
    rabFocus: gated(row => {
      state.rabSel = row
      changed('data', 'legacy')
    }),
    undoChanged: () => {},
    logError: guard(text => {
      logEvent('galat-modul', String(text))
    }),
  })
}

export function loadLegacy() {
  const gen = ++state.gen
  window.TaksoraShell = makeShell(gen)
  state.legacy = null
  const el = hostEl()
  el.innerHTML = ''
  const frame = document.createElement('iframe')
  frame.id = 'legacy'
  frame.title = 'Area kerja Taksora'
  frame.src = 'legacy/index.html?g=' + gen
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      if (state.wait?.gen !== gen) return
      state.wait = null
      reject(new Error(NOT_LOADED))
    }, LOAD_LIMIT_MS)
    state.wait = {
      gen,
      resolve: () => {
        clearTimeout(timer)
        resolve()
      },
    }
    el.appendChild(frame)
  })
}

export function unloadLegacy() {
  state.gen++
  state.legacy = null
  state.tab = null
  const el = hostEl()
  if (el) el.innerHTML = ''
}
