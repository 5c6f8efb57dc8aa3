// Tables wider than the view get a scroll box of their own, so the page itself never scrolls
// sideways; their first columns stay in view while the rest scrolls past. The box is a wide
// table holder (wide.js), so it also gets the scroll bar that sticks to the window's bottom.

// Boxes that already scroll their table themselves.
const OWN_BOX = '.xsw, .jdw, .tsw, .wrap, .fitw'
// The kept columns cover at least this much, and at most this share of the box.
const KEEP_PX = 140
const KEEP_SHARE = 0.4

export function fitWide(root) {
  const doc = root.ownerDocument
  for (const table of root.querySelectorAll('table')) {
    const parent = table.parentElement
    // A table that scrolls in a box of its view's own keeps its first columns there too.
    if (parent.matches('.tsw') && table.offsetWidth > parent.clientWidth + 1) {
      parent.classList.add('fitw')
      keepFirst(parent, table)
      continue
    }
    if (parent.closest(OWN_BOX)) continue
    if (table.offsetWidth <= parent.clientWidth + 1) continue
    const box = doc.createElement('div')
    box.className = 'xsw fitw'
    table.before(box)
    box.appendChild(table)
    keepFirst(box, table)
  }
}

// The first columns, up to the limits above, stick to the box's left edge.
function keepFirst(box, table) {
  const head = table.querySelector('tr')
  if (!head) return
  const limit = box.clientWidth * KEEP_SHARE
  let left = 0,
    n = 0
  for (const cell of head.cells) {
    if (cell.colSpan > 1 || left + cell.offsetWidth > limit) break
    left += cell.offsetWidth
    n++
    if (left >= KEEP_PX) break
  }
  if (!n) return
  const lefts = []
  let x = 0
  for (let k = 0; k < n; k++) {
    lefts.push(x)
    x += head.cells[k].offsetWidth
  }
  for (const row of table.rows) {
    let col = 0
    for (const cell of row.cells) {
      if (col >= n) break
      // A cell spanning past the kept columns scrolls with the rest.
      if (col + cell.colSpan > n) break
      cell.classList.add('fitk')
      cell.style.left = lefts[col] + 'px'
      col += cell.colSpan
    }
  }
}
