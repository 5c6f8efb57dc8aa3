// Navigation history between tabs: a back stack of its own plus one browser history state
// per step, whose address changes only in its "#tab" fragment, so going back never leaves
// the page. The rules take the state as a parameter; `historyOn` joins them to a window.

export const STACK_MAX = 50

export const newNav = () => ({ t: null, stack: [], pop: false })

// At the start of every draw: 'replace' on the first draw, '' for the same tab, 'push' for a
// new step, 'moved' for a step made by going back (no new history state).
export function navStep(nav, tab) {
  if (nav.t === null) {
    nav.t = tab
    nav.pop = false
    return 'replace'
  }
  if (nav.t === tab) return ''
  let act = 'moved'
  if (!nav.pop) {
    nav.stack.push(nav.t)
    if (nav.stack.length > STACK_MAX) nav.stack.splice(0, nav.stack.length - STACK_MAX)
    act = 'push'
  }
  nav.pop = false
  nav.t = tab
  return act
}

// "← Kembali": the tab to draw, or null with nothing to go back to.
export function navBack(nav) {
  if (!nav.stack.length) return null
  nav.pop = true
  return nav.stack.pop()
}

// The browser's own back or forward: the tab to draw, or null when the step is ignored.
export function navPopped(nav, tab, { current, isTab, dialogOpen }) {
  if (!tab || tab === current || !isTab(tab) || dialogOpen) return null
  if (nav.stack[nav.stack.length - 1] === tab) nav.stack.pop()
  else {
    nav.stack.push(current)
    if (nav.stack.length > STACK_MAX) nav.stack.shift()
  }
  nav.pop = true
  return tab
}

/**
 * p: win, nav, isTab(id), tab() → current id, show(id) (sets the tab and draws),
 * dialogOpen() → whether a dialog is open, toast(text).
 */
export function historyOn(p) {
  const { win, nav } = p
  const hist = (fn, tab) => {
    try {
      win.history[fn]({ tab }, '', '#' + tab)
    } catch {
      /* history refused: the page's own stack still works */
    }
  }
  const track = tab => {
    const act = navStep(nav, tab)
    if (act === 'replace') hist('replaceState', tab)
    else if (act === 'push') hist('pushState', tab)
    if (act === 'push' || act === 'moved') win.scrollTo(0, 0)
  }
  // Steps back that the page asked for itself; their pop events arrive later and are not
  // the user's.
  let own = 0
  const back = () => {
    const tab = navBack(nav)
    if (tab === null) {
      p.toast('Belum ada halaman sebelumnya.')
      return false
    }
    try {
      win.history.back()
      own++
    } catch {
      /* the draw below still goes back */
    }
    p.show(tab)
    return true
  }
  win.addEventListener('popstate', e => {
    if (own > 0) {
      own--
      return
    }
    const tab = navPopped(nav, e.state && e.state.tab, {
      current: p.tab(),
      isTab: p.isTab,
      dialogOpen: p.dialogOpen(),
    })
    if (tab) p.show(tab)
  })
  return { track, back }
}
