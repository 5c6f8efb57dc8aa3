// The one way the estimator opens the print dialog. Where the host offers its paper
// setup (the desktop window, whose engine drops @page margin boxes and named pages) the
// page lays out its own pages first and tells the host their paper; elsewhere the engine
// prints the page rules as they stand. Resolves once the dialog has closed.

import { S } from '../core/state.js'
import { PPR, ppr, setPage } from '../kit/paper.js'
import { LayoutError, jobSheet, paginate } from './paged.js'

// The toast of a print that did not happen: the reason a layout failed, or `otherwise`.
export const printError = (e, otherwise) =>
  e instanceof LayoutError ? 'Cetak tidak tersedia: ' + e.message + '.' : otherwise

function paperHost(win) {
  try {
    return win.webkit?.messageHandlers?.tjPrint || win.top?.webkit?.messageHandlers?.tjPrint || null
  } catch {
    return null // a top document of another origin
  }
}

// A request while pages are being laid out (a shortcut pressed meanwhile) is dropped.
let laying = false

export async function printNow(win = globalThis.window) {
  const host = paperHost(win)
  if (!host) return win.print()
  if (laying) return
  laying = true
  try {
    await printPaged(win, host)
  } finally {
    laying = false
  }
}

async function printPaged(win, host) {
  setPage(win.document)
  const paper = ppr()
  const sheet = jobSheet(paper, (S.set || {}).ori === 'l')
  const laid = await paginate(win, sheet)
  try {
    await host.postMessage({
      paper: Object.keys(PPR).find(k => PPR[k] === paper),
      w: paper.w,
      h: paper.h,
      landscape: sheet.landscape,
    })
    laid.print()
  } finally {
    laid.done()
  }
}
