// The one way the estimator opens the print dialog.

export function printNow(win = globalThis.window) {
  win.print()
}
