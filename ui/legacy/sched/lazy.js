// Drawings of the schedule tab made when they come near the screen. While a view collects,
// the report hooks hand back a placeholder of the drawing's shape and keep its maker here;
// everywhere else (printing, the report tab) they draw at once.

let sink = null
let made = []

// Runs fn collecting the drawings it defers; they replace those of the previous run.
export function collect(fn) {
  const list = []
  sink = list
  try {
    return fn()
  } finally {
    sink = null
    made = list
  }
}

export const collecting = () => sink !== null

// A box of the drawing's proportions (w × h) standing in for draw().
export function later(draw, w, h) {
  const k = sink.push(draw) - 1
  return (
    '<div class="lz" data-lz="' +
    k +
    '" style="max-width:' +
    w +
    'px;aspect-ratio:' +
    w +
    ' / ' +
    h +
    '"></div>'
  )
}

// Table rows standing in for draw(), which returns the rows of one body.
export function laterRows(draw, cols, h) {
  const k = sink.push(() => '<tbody>' + draw() + '</tbody>') - 1
  return (
    '<tbody class="lz" data-lz="' +
    k +
    '"><tr><td colspan="' +
    cols +
    '" style="height:' +
    h +
    'px"></td></tr></tbody>'
  )
}

// The same for a long table inside ready markup: its first rows stay, the rest of its body
// waits in blocks. Cells hold escaped text, so a row ends at the first '</tr>'.
export function laterTable(html, cls, first = 60, block = 60, rowPx = 30) {
  const a = html.indexOf('<table class="' + cls + '"')
  if (a < 0) return html
  const open = html.indexOf('<tbody>', a),
    close = html.indexOf('</tbody></table>', open)
  if (open < 0 || close < 0) return html
  const rows = html.slice(open + 7, close).split('</tr>')
  rows.pop()
  if (rows.length <= first) return html
  const head = html.slice(a, open)
  const cols = Math.max(1, (head.match(/<th[\s>]/g) || []).length)
  const rowsOf = part => part.map(r => r + '</tr>').join('')
  let body = '<tbody>' + rowsOf(rows.slice(0, first)) + '</tbody>'
  for (let k = first; k < rows.length; k += block) {
    const part = rows.slice(k, k + block)
    body += laterRows(() => rowsOf(part), cols, part.length * rowPx)
  }
  return html.slice(0, open) + body + html.slice(close + 8)
}

function fill(el) {
  const draw = made[+el.getAttribute('data-lz')]
  if (draw && el.isConnected) el.outerHTML = draw()
}

// Fills the placeholders under root as they come within a screen of view.
export function watch(root, win = globalThis.window) {
  const boxes = root.querySelectorAll('.lz')
  if (!boxes.length) return
  if (!win || !win.IntersectionObserver) return fillAll(root)
  const seen = new win.IntersectionObserver(
    entries => {
      for (const e of entries)
        if (e.isIntersecting) {
          seen.unobserve(e.target)
          fill(e.target)
        }
    },
    { rootMargin: '1000px 0px' },
  )
  for (const el of boxes) seen.observe(el)
}

export function fillAll(root = globalThis.document) {
  for (const el of root.querySelectorAll('.lz')) fill(el)
}
