// Printing one document through a hidden frame. In the desktop window (whose
// engine drops page rules) the frame lays its pages out itself and tells the
// window the paper, as the estimator's reports do; elsewhere the engine prints
// the page rules as they are. The frame is made as the module kit's printReport
// makes its own and kept as long; unlike that one it is sandboxed and, in the
// desktop window, prints itself once laid out (printed at load, it would print
// before its layout) and is kept until then.

import { PRINT_KEEP_MS } from '../shared/module-kit.js'

const A4 = { w: 210, h: 297 }

export function paperHost(win = globalThis.window) {
  try {
    return win?.webkit?.messageHandlers?.tjPrint || null
  } catch {
    return null
  }
}

// Only our own scripts may run in the laid-out print page: stored markup is
// sanitised already, and this keeps inline code and script addresses dead
// even if something slipped through.
export const PRINT_POLICY =
  "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; font-src 'self' data:; base-uri 'none'; form-action 'none'"

export const PAPER = { paper: 'A4', w: A4.w, h: A4.h, landscape: false }

/**
 * page(paged) → the complete page markup (paged: whether it carries the layout
 * script). Answers a promise that settles once the dialog was asked for;
 * rejects with the reason when printing is not possible.
 */
export function printFrame(doc, page, onError) {
  const paged = !!paperHost(doc.defaultView)
  const frame = doc.createElement('iframe')
  frame.className = 'dc-print'
  frame.setAttribute('aria-hidden', 'true')
  frame.tabIndex = -1
  frame.style.cssText = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0;visibility:hidden'
  frame.setAttribute(
    'sandbox',
    paged ? 'allow-same-origin allow-scripts allow-modals' : 'allow-same-origin allow-modals',
  )
  // A frame that lays its pages out is kept until it has printed them, however long
  // that takes, so a busy machine never loses the pages mid-layout.
  const keep = () => setTimeout(() => frame.remove(), PRINT_KEEP_MS)
  frame.addEventListener('tj-printed', keep, { once: true })
  frame.addEventListener(
    'tj-print-error',
    e => {
      keep()
      onError(e.detail)
    },
    { once: true },
  )
  frame.addEventListener(
    'load',
    () => {
      if (paged) return // the page's own script prints once laid out
      keep()
      try {
        frame.contentWindow.focus()
        frame.contentWindow.print()
      } catch (e) {
        onError(e)
      }
    },
    { once: true },
  )
  frame.srcdoc = page(paged)
  doc.body.appendChild(frame)
  return frame
}
