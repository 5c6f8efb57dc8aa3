// The draw cycle: everything the estimator shows is rebuilt from the state by `render`,
// and every change hook ends with it.

import { buildHM } from '../core/state.js'
import { setPage } from '../kit/paper.js'
import { svView } from '../persist/autosave.js'
import { tabBar } from './tab-bar.js'
import { vs } from '../kit/view-state.js'
import { viewOf } from './views.js'
import { xsInit } from './wide.js'
import { fitWide } from './fit.js'
import { drawnInPlace, installDraw } from '../kit/drawn.js'
import { navTrack, heroMarkup, wrapView, afterView } from './workspace.js'
import { growTexts, watchTexts } from './grow-texts.js'

const byId = id => document.getElementById(id)

export function drawSv() {
  const v = svView()
  const el = byId('svs')
  if (el) {
    el.className = v.cls
    el.textContent = v.text
    el.title = v.title
  }
  const short = byId('svs2')
  if (short) {
    short.className = v.cls
    short.textContent = v.short
  }
}

installDraw(render)

// `measureLater`: a print copies the view at once, and the screen's own measuring (the wide
// tables, the text heights) would lay the whole view out first; the draw hands it back to run
// after the copy.
// Views call it with whatever their handlers pass.
export function render(opts) {
  const measureLater = opts?.measureLater === true
  navTrack(vs.tab)
  buildHM()
  setPage(document)
  const tabs = byId('tabs')
  if (tabs) tabs.innerHTML = tabBar(vs.tab)
  const hero = byId('hero')
  if (hero) hero.innerHTML = heroMarkup(vs.tab)
  const view = viewOf(vs.tab)
  const main = byId('view')
  main.innerHTML = wrapView(vs.tab, view.html())
  // The view gets the draw cycle to call after its changes instead of importing it.
  if (view.bind) view.bind(main, render)
  afterView(main, vs.tab)
  drawSv()
  const drawn = main.firstElementChild
  const measure = () => {
    // Another draw since has measured its own view.
    if (main.firstElementChild !== drawn) return
    for (const box of main.querySelectorAll('.jdw')) {
      const first = box.querySelector('thead th')
      if (first) box.style.setProperty('--jc1', first.offsetWidth + 'px')
    }
    // Before the wide-table bars: a box made here gets its own sticky bar too.
    fitWide(main)
    xsInit(main)
    growTexts(main)
    watchTexts(main)
  }
  if (!measureLater) measure()
  drawnInPlace()
  return measureLater ? measure : undefined
}
