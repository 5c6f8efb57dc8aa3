// The project's name as the estimator holds it, and the window title made of
// it. No drawing: the title bar and the navigator follow the 'title' topic.

import { host } from '../host/host.js'
import { changed, state } from './state.js'

export const APP = 'Taksora Jalantara'

let windowTitle = APP

export const docName = () => state.title || 'Proyek tanpa nama'

export function updateWindowTitle() {
  const title = state.info ? docName() + ' — ' + APP : APP
  if (title === windowTitle) return
  windowTitle = title
  host.setWindowTitle(title).catch(() => {})
}

// The name reaches the titles and the file's own title.
export function syncTitle(name) {
  const want = String(name ?? '')
  if (want === state.title && windowTitle.startsWith(want || 'Proyek')) return
  state.title = want
  if (state.info) host.setTitle(want).catch(() => {})
  changed('title')
}
