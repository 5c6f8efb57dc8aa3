// Which view draws each tab: {html() → markup, bind(root, redraw)}. Every tab has its line in the
// assembly point; a tab whose screen belongs to later work says so plainly.

import { esc } from '../../shared/text.js'
import { TABS, tabTitle } from './tab-ids.js'

const notBuilt = tab => ({
  html: () =>
    '<p class="empty">Halaman “' + esc(tabTitle(tab) || tab) + '” belum tersedia di versi aplikasi ini.</p>',
})

// Filled by the assembly point (`../assemble.js`), so the draw cycle imports no view.
export const VIEWS = {}

export const viewOf = tab => VIEWS[tab] || notBuilt(tab)

// Every tab of the vocabulary has a view (checked by the tests).
export const missingViews = () => TABS.map(t => t[0]).filter(id => !VIEWS[id])
