// Which view draws each tab: {html() → markup, bind(root)}.

import { esc } from '../../text.js'
import { tabTitle } from './ids.js'
import { viewSet } from './set.js'

const VIEWS = {
  set: { html: viewSet },
}

const notBuilt = tab => ({
  html: () =>
    '<p class="empty">Halaman “' + esc(tabTitle(tab) || tab) + '” belum tersedia di versi aplikasi ini.</p>',
})

export const viewOf = tab => VIEWS[tab] || notBuilt(tab)
