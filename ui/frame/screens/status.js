// The status bar, the document title of the top bar and the window title.

import { ask } from '../bridge/estimator.js'
import { isRarevuz } from '../host/host.js'
import { baseName, clock, esc, rp } from '../host/kit.js'
import { MODULES } from '../modules/modules.js'
import { entryLabel } from '../modules/nav-groups.js'
import { prefs } from '../state/prefs.js'
import { on, state, syncer } from '../state/state.js'
import { docName, updateWindowTitle } from '../state/title.js'

const VIEW_NAMES = {
  ...Object.fromEntries(MODULES.map(d => [d.name, d.status || d.label])),
  help: 'Panduan',
}

function viewName() {
  if (state.view !== 'legacy') return VIEW_NAMES[state.view] || ''
  return state.tab ? entryLabel(state.tab, ask('tabs', [], [])) : ''
}

function saveState() {
  if (!state.info) return 'Tidak ada proyek terbuka'
  const dot = kind => `<span class="dot ${kind}"></span>`
  if (state.sync === 'busy') return dot('busy') + 'Menyimpan…'
  if (state.sync === 'err') return dot('err') + esc('Gagal menyimpan: ' + (syncer.error || ''))
  if (state.info.untitled) return dot('temp') + 'Belum disimpan ke file · tersimpan sementara'
  return dot('ok') + 'Tersimpan' + (syncer.lastOk ? ' ' + clock(syncer.lastOk) : '')
}

export function drawStatus() {
  const el = document.getElementById('status')
  if (!el) return
  const info = state.info
  const parts = [`<span class="st-save">${saveState()}</span>`]
  const path = info && !info.untitled ? info.path : ''
  parts.push(`<span class="grow" title="${esc(path)}">${esc(path)}</span>`)
  if (info) {
    const view = viewName()
    if (view) parts.push(`<span class="st-view">${esc(view)}</span>`)
    if (state.summary)
      parts.push(`<span class="st-total">Total <b>${esc(rp(state.summary.total))}</b></span>`)
    parts.push(
      `<button type="button" class="st-zoom" data-zoom-reset title="Kembalikan ke 100% (Ctrl+0)">${Math.round(prefs.zoom * 100)}%</button>`,
    )
  }
  if (!isRarevuz) parts.push('<span class="st-mock">mode uji browser</span>')
  // Every draw of the estimator asks again; the same bar written anew is laid out anew.
  const text = parts.join('')
  if (shown.el === el && shown.text === text) return
  el.innerHTML = text
  shown = { el, text }
}

let shown = {}

export function drawDocTitle() {
  const info = state.info
  const top = document.getElementById('docTitle')
  if (top) {
    top.innerHTML = info
      ? `<b>${esc(docName())}</b> — ${info.untitled ? 'belum disimpan' : esc(baseName(info.path))}`
      : ''
  }
  updateWindowTitle()
}

export function initStatus() {
  for (const topic of ['project', 'view', 'tab', 'sync', 'prefs', 'summary']) on(topic, drawStatus)
  // A module's change may move the total; the document centre's never does.
  on('data', who => {
    if (who !== 'legacy' && !MODULES.find(d => d.name === who)?.quietStatus) drawStatus()
  })
  on('project', drawDocTitle)
  on('title', drawDocTitle)
}
