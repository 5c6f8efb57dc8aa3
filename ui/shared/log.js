// The diagnostic log: a device-owned list in web storage from which the user
// can make a problem report. No DOM.

import { cutText } from './text.js'

export const LOG_KEY = 'taksora-log'
export const LOG_KEEP = 300
export const LOG_MSG_MAX = 600

const pageStorage = () => {
  try {
    return globalThis.localStorage
  } catch {
    return undefined
  }
}

export function readLog(storage = pageStorage()) {
  try {
    const list = JSON.parse(storage?.getItem(LOG_KEY) || '[]')
    return Array.isArray(list) ? list.filter(e => e && typeof e === 'object') : []
  } catch {
    return []
  }
}

export function logEvent(kind, message, storage = pageStorage(), now = new Date()) {
  const entry = { t: now.toISOString(), k: String(kind), m: cutText(message, LOG_MSG_MAX) }
  const list = readLog(storage)
  list.push(entry)
  try {
    storage?.setItem(LOG_KEY, JSON.stringify(list.slice(-LOG_KEEP)))
  } catch {
    // the log is best effort
  }
  return entry
}

const lastSegment = file => String(file).split(/[/\\]/).pop()

// Texts of the frame's uncaught errors and unhandled rejections.
export function errorText(message, file, line) {
  const text = String(message ?? '')
  return file ? `${text} @ ${lastSegment(file)}:${line ?? ''}` : text
}

export function rejectionText(reason) {
  const why = reason?.stack || reason?.message || reason
  return 'promise: ' + String(why)
}

// Installs the capture of the frame's own uncaught errors on a window.
export function captureErrors(win, log = logEvent) {
  win.addEventListener('error', e => {
    try {
      log('galat', errorText(e.message || e.error?.message || 'error', e.filename, e.lineno))
    } catch {}
  })
  win.addEventListener('unhandledrejection', e => {
    try {
      log('galat', rejectionText(e.reason))
    } catch {}
  })
}
