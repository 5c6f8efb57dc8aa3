// The review table's rows drawn a piece at a time: the first piece, a
// screenful, with the page, then a larger piece after each frame drawn. Every
// base item makes 815 rows of form fields, and the window's engine takes about
// half a second to lay them out at once; the top of the table shows long
// before the last piece. While pieces are still to come the body says so
// with aria-busy.

export const PIECE = 60
export const LATER = 120

// After the next frame is drawn: a piece put in before it would be laid out
// in the same frame as the one before.
const afterFrame = fn => requestAnimationFrame(() => setTimeout(fn, 0))

export function pieceRows(frame = afterFrame) {
  let body = null
  let rows = []
  let shown = 0
  let asked = false

  function more() {
    asked = false
    if (!body?.isConnected) return
    put()
    next()
  }
  function put() {
    const end = Math.min(rows.length, shown + LATER)
    body.insertAdjacentHTML('beforeend', rows.slice(shown, end).join(''))
    shown = end
  }
  function next() {
    if (shown < rows.length) {
      body.setAttribute('aria-busy', 'true')
      if (!asked) {
        asked = true
        frame(more)
      }
    } else body.removeAttribute('aria-busy')
  }

  return {
    // The markup of the rows drawn with the page: the first piece of `list`.
    first(list) {
      body = null
      rows = list
      shown = Math.min(list.length, PIECE)
      return list.slice(0, shown).join('')
    },
    // The body the first piece went into; the rest follows it. `until()`
    // answers whether enough is drawn; pieces go in at once until it does.
    start(tbody, until = () => true) {
      body = tbody
      if (!body) return
      while (shown < rows.length && !until()) put()
      next()
    },
    // How many rows the body holds.
    shown: () => shown,
    // A newer draw of the same rows: those still to come are taken from it.
    take(list) {
      rows = list
    },
  }
}
