// The lower pane's area: the chosen tab drawn whole, except that a long BOQ
// draws only the rows around the visible ones and follows the scroll.
import { shownGroups } from '../model/mapping.js'
import { ROW_PX, boqMarkup } from './boq.js'
import { changesMarkup, valMarkup } from './tabs.js'

const WINDOW_FROM = 200
const WINDOW_ROWS = 90
const WINDOW_LEAD = 25

// The rows of `total` to draw with the area scrolled to `top`: {start, end},
// or null when the table is short enough to draw whole.
export function rangeAt(total, top) {
  if (total <= WINDOW_FROM) return null
  const start = Math.max(0, Math.min(total - WINDOW_ROWS, Math.floor(top / ROW_PX) - WINDOW_LEAD))
  return { start, end: Math.min(total, start + WINDOW_ROWS) }
}

export function mountArea(m, area) {
  let range = null

  function draw(top) {
    const st = m.st
    range = st.tab === 'boq' ? rangeAt(shownGroups(st).length, top) : null
    area.innerHTML =
      st.tab === 'val' ? valMarkup(st) : st.tab === 'diff' ? changesMarkup(st) : boqMarkup(st, range)
    area.scrollTop = top
  }

  // A scroll that leaves the drawn window draws the rows now in view.
  let scrollFrame = 0
  area.addEventListener('scroll', () => {
    if (!range || scrollFrame) return
    scrollFrame = requestAnimationFrame(() => {
      scrollFrame = 0
      if (!range || m.st.tab !== 'boq') return
      const top = area.scrollTop
      const first = Math.floor(top / ROW_PX)
      const last = Math.ceil((top + area.clientHeight) / ROW_PX)
      if (first < range.start + 5 && range.start > 0) draw(top)
      else if (last > range.end - 5 && range.end < shownGroups(m.st).length) draw(top)
    })
  })

  // The group's row in the middle of the area, drawn first when the window
  // leaves it out.
  function scrollToGroup(key) {
    const find = () => [...area.querySelectorAll('tr.bim-row')].find(r => r.dataset.g === key)
    if (!find() && range) {
      const at = shownGroups(m.st).findIndex(g => g.key === key)
      if (at >= 0) draw(Math.max(0, at * ROW_PX - area.clientHeight / 2))
    }
    find()?.scrollIntoView({ block: 'center' })
  }

  return { draw, scrollToGroup }
}
