// The workspace around the views: navigation history, the navigation bar, footer, hint
// bar and summary panel, the find palette and the page's keys. `render` asks for the
// parts it draws; `workspaceOn` joins the page's window once at start.

import { isTab } from './tab-ids.js'
import { vs } from '../kit/view-state.js'
import { svView } from '../persist/autosave.js'
import { newNav, historyOn } from './history.js'
import { drawNav, navFoot } from './nav-bar.js'
import { drawHero } from './hero.js'
import { openFind as palette, AUTO_PRICE } from './palette.js'
import { keysOn, topDialog } from './keys.js'
import { vtHint } from '../video/hint.js'
import { vtNow, vtLink } from '../video/links.js'
import { VTCFG } from '../video/config.js'
import { vtFeed } from '../video/feed.js'
import { vtHidden } from '../video/device.js'
import { bindVid } from '../video/view.js'
import { vBanner } from '../report/marks.js'

export const nav = newNav()
let page = null

const store = () => {
  try {
    return globalThis.localStorage || null
  } catch {
    return null
  }
}

/** p: win, render(), toast(text). Also starts the remote video list. */
export function workspaceOn(p) {
  const win = p.win,
    doc = win.document
  const show = tab => {
    vs.tab = tab
    p.render()
  }
  const hist = historyOn({
    win,
    nav,
    isTab,
    tab: () => vs.tab,
    show,
    dialogOpen: () => !!topDialog(doc),
    toast: p.toast,
  })
  const find = () =>
    palette({
      doc,
      show(tab, entry) {
        if (entry && entry.t === AUTO_PRICE) vs.hsdAuto = true
        show(tab)
      },
    })
  page = { win, doc, hist, find, show, render: p.render }
  keysOn({ doc, find, back: hist.back })
  vtFeed({
    win,
    url: VTCFG.feed,
    ls: store(),
    onList: () => {
      if (vs.tab === 'vid') p.render()
    },
  })
  return { openFind: find, goBack: hist.back, vtLink: id => vtLink(id, vtNow(store())) }
}

export const openFind = () => page && page.find()

// First step of every draw.
export function navTrack(tab) {
  if (page) page.hist.track(tab)
}

export const heroMarkup = tab => drawHero(tab)

// What stands around the view's own markup.
export function wrapView(tab, html) {
  const ls = store()
  return vtHint(tab, vtNow(ls), vtHidden(ls)) + vBanner(tab) + html + navFoot(tab)
}

// After the view's handlers: the video handlers, the navigation bar and the footer button.
export function afterView(main, tab) {
  if (!page) return
  bindVid(main, page.render)
  const bar = page.doc.getElementById('nvb')
  if (bar) {
    bar.innerHTML = drawNav(tab, nav.stack.length > 0, svView())
    bar.querySelector('#nvbk')?.addEventListener('click', () => page.hist.back())
    bar.querySelector('#nvfd')?.addEventListener('click', () => page.find())
    bar.querySelector('#nvsel')?.addEventListener('change', e => {
      const id = e.target.value
      if (isTab(id) && id !== vs.tab) page.show(id)
    })
  }
  main
    .querySelector('#nvtop')
    ?.addEventListener('click', () => page.win.scrollTo({ top: 0, behavior: 'smooth' }))
}
