// Which view draws each tab: {html() → markup, bind(root, redraw)}. Every tab has its line here;
// a tab whose screen belongs to later work says so plainly.

import { esc } from '../../text.js'
import { TABS, tabTitle } from '../page/tab-ids.js'
import { viewRabTab } from './rab.js'
import { viewRekTab } from './rek.js'
import { viewSet, bindSet } from './set.js'
import { viewVol, bindVol } from './vol.js'
import { viewAman, bindAman } from './aman.js'
import { viewCover, bindCover } from './cov.js'
import { ahspView } from './ahsp.js'
import { hsdView } from './hsd.js'
import { pan } from './pan.js'
import { vid } from '../video/view.js'
import { hspView } from './hsp.js'
import { matView } from './mat.js'
import { tkView } from './tk.js'
import { alatView } from './alat.js'
import { lapView } from './lap.js'
import { viewValTab } from './val.js'
import { jadView } from './jad.js'
import { terView } from './ter.js'
import { monView } from './mon.js'
import { lhView } from './lh.js'
import { revView } from './rev.js'
import { bqView } from './bq.js'
import { tkdnView } from './tkdn.js'

const notBuilt = tab => ({
  html: () =>
    '<p class="empty">Halaman “' + esc(tabTitle(tab) || tab) + '” belum tersedia di versi aplikasi ini.</p>',
})

const VIEWS = {
  set: { html: viewSet, bind: bindSet },
  rek: viewRekTab,
  rab: viewRabTab,
  ahsp: ahspView,
  hsp: hspView,
  hsd: hsdView,
  vol: { html: viewVol, bind: bindVol },
  jad: jadView,
  mon: monView,
  mat: matView,
  tk: tkView,
  alat: alatView,
  cov: { html: viewCover, bind: bindCover },
  lap: lapView,
  pan,
  vid,
  lh: lhView,
  ter: terView,
  bq: bqView,
  rev: revView,
  tkdn: tkdnView,
  val: viewValTab,
  aman: { html: viewAman, bind: bindAman },
}

export const viewOf = tab => VIEWS[tab] || notBuilt(tab)

// Every tab of the vocabulary has a view (checked by the tests).
export const missingViews = () => TABS.map(t => t[0]).filter(id => !VIEWS[id])
