// Runs inside the print frame of a document in the desktop window: lays the
// pages out on A4 sheets (landscape pages turned onto them), tells the window
// the paper and opens the print dialog. The frame hears of the end either way:
// printed, or the reason nothing was.

import { jobSheet, paginate } from '../legacy/page/paged.js'

const A4 = { w: 210, h: 297 }

function paperHost() {
  try {
    return window.webkit?.messageHandlers?.tjPrint || window.top?.webkit?.messageHandlers?.tjPrint || null
  } catch {
    return null
  }
}

const tell = (type, detail) => window.frameElement?.dispatchEvent(new CustomEvent(type, { detail }))

async function run() {
  const host = paperHost()
  if (document.fonts?.ready) await document.fonts.ready
  const sheet = jobSheet(A4, false)
  const laid = await paginate(window, sheet)
  try {
    if (host) await host.postMessage({ paper: 'A4', w: A4.w, h: A4.h, landscape: false })
    laid.print()
  } finally {
    laid.done()
  }
  tell('tj-printed', laid.pages)
}

run().catch(e => tell('tj-print-error', e && e.message ? e.message : String(e)))
