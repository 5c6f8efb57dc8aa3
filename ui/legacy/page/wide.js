// Wide tables: a scroll bar that sticks to the bottom of the window, and column titles that
// stay visible under the sticky navigation bar while the table scrolls past.

let doc = null

// Installed once; the holders are found afresh on every event, since views are rebuilt.
export function xsListen(win) {
  doc = win.document
  win.addEventListener('scroll', xsHead, { passive: true })
  win.addEventListener('resize', () => {
    xsMeasure()
    xsHead()
  })
}

const holders = () => (doc ? doc.querySelectorAll('.xsw') : [])

// The bar after each holder carries an empty child as wide as the table scrolls.
export function xsInit(root) {
  for (const box of root.querySelectorAll('.xsw')) {
    let bar = box.nextElementSibling
    if (!bar || !bar.classList.contains('xsb')) {
      bar = root.ownerDocument.createElement('div')
      bar.className = 'xsb noprint'
      bar.appendChild(root.ownerDocument.createElement('div'))
      box.after(bar)
    }
    const follow = (from, to) => () => {
      if (Math.abs(from.scrollLeft - to.scrollLeft) > 1) to.scrollLeft = from.scrollLeft
    }
    box.addEventListener('scroll', follow(box, bar), { passive: true })
    bar.addEventListener('scroll', follow(bar, box), { passive: true })
  }
  xsMeasure()
  xsHead()
}

function xsMeasure() {
  for (const box of holders()) {
    const bar = box.nextElementSibling
    if (!bar || !bar.classList.contains('xsb')) continue
    bar.firstElementChild.style.width = box.scrollWidth + 'px'
    bar.hidden = box.scrollWidth <= box.clientWidth + 1
  }
}

export function xsHead() {
  const nav = doc && doc.getElementById('nvb')
  const navBottom = nav ? nav.getBoundingClientRect().bottom : 0
  for (const box of holders()) {
    const head = box.querySelector('thead')
    if (!head) continue
    const r = box.getBoundingClientRect()
    const shift = Math.max(0, Math.min(navBottom - r.top, r.height - head.offsetHeight - 60))
    box.style.setProperty('--hy', shift + 'px')
  }
}
