// The status bar, the document title of the top bar and the window title.

import { ask } from './estimator.js'
import { host, isRarevuz } from './host.js'
import { baseName, clock, esc, rp } from './kit.js'
import { drawNavProject } from './nav.js'
import { VIEW_LABELS, entryLabel } from './nav-groups.js'
import { prefs } from './prefs.js'
import { state, syncer } from './state.js'

const APP = 'Taksora Jalantara'

// Kept between redraws; forgotten when the project closes.
let lastSummary = null
let windowTitle = APP

export const forgetSummary = () => (lastSummary = null)

const VIEW_NAMES = {
  ...VIEW_LABELS,
  bim: 'BIM · ' + VIEW_LABELS.bim,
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

export function drawStatus(summary) {
  if (summary) lastSummary = summary
  const el = document.getElementById('status')
  if (!el) return
  const info = state.info
  const parts = [`<span class="st-save">${saveState()}</span>`]
  const path = info && !info.untitled ? info.path : ''
  parts.push(`<span class="grow" title="${esc(path)}">${esc(path)}</span>`)
  if (info) {
    const view = viewName()
    if (view) parts.push(`<span class="st-view">${esc(view)}</span>`)
    if (lastSummary) parts.push(`<span class="st-total">Total <b>${esc(rp(lastSummary.total))}</b></span>`)
    parts.push(
      `<button type="button" class="st-zoom" data-zoom-reset title="Kembalikan ke 100% (Ctrl+0)">${Math.round(prefs.zoom * 100)}%</button>`,
    )
  }
  if (!isRarevuz) parts.push('<span class="st-mock">mode uji browser</span>')
  el.innerHTML = parts.join('')
}

export function drawDocTitle() {
  const info = state.info
  const name = state.title || 'Proyek tanpa nama'
  const top = document.getElementById('docTitle')
  if (top) {
    top.innerHTML = info
      ? `<b>${esc(name)}</b> — ${info.untitled ? 'belum disimpan' : esc(baseName(info.path))}`
      : ''
  }
  const title = info ? name + ' — ' + APP : APP
  if (title !== windowTitle) {
    windowTitle = title
    host.setWindowTitle(title).catch(() => {})
  }
}

// The project's name as the estimator holds it reaches the titles and the
// file's own title.
export function syncTitle(name) {
  const want = String(name ?? '')
  if (want === state.title && windowTitle.startsWith(want || 'Proyek')) return
  state.title = want
  if (state.info) host.setTitle(want).catch(() => {})
  drawNavProject()
  drawDocTitle()
}
