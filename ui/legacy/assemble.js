// The estimator's one assembly point. The folders are layers (see the README): a file
// imports only from its own folder or a lower one, so the registries stay low and empty
// and are filled here, at the top, by the modules that use them.

// Every report section renderer sets its lines of `SEC` (report/registry.js) when loaded.
import './report/sections/rekap.js'
import './report/sections/rab.js'
import './report/sections/vol.js'
import './report/sections/hsd.js'
import './report/sections/hsp.js'
import './report/sections/ahsp.js'
import './report/sections/mat.js'
import './report/sections/tk.js'
import './report/sections/alat.js'
import './report/sections/jadwal.js'
import './report/sections/kurva.js'
import './report/sections/belanja.js'
import './report/sections/mob.js'
import './report/sections/smkk.js'
import './report/sections/prod.js'
import './report/sections/hlok.js'
import './report/sections/charts.js'
import './report/sections/ter.js'
import './report/sections/exec.js'
import './report/sections/takeoff.js'

import { hooks } from './core/state.js'
import { heroHooks } from './page/hero.js'
import { isDraft } from './report/latest.js'
import { quickCheck } from './valid/gate.js'
import { installMarks } from './report/marks.js'
import { installGuards } from './valid/guards.js'
import { setSiteCalc } from './valid/rules-tech.js'
import { hlokCalc } from './cost/hlok.js'
import { VIEWS } from './page/views.js'
import { viewRabTab } from './tabs/rab.js'
import { viewRekTab } from './tabs/rek.js'
import { viewSet, bindSet } from './tabs/set.js'
import { viewVol, bindVol } from './tabs/vol.js'
import { viewAman, bindAman } from './tabs/aman.js'
import { viewCover, bindCover } from './tabs/cov.js'
import { ahspView } from './tabs/ahsp.js'
import { hsdView } from './tabs/hsd.js'
import { pan } from './tabs/pan.js'
import { vid } from './video/view.js'
import { hspView } from './tabs/hsp.js'
import { matView } from './tabs/mat.js'
import { tkView } from './tabs/tk.js'
import { alatView } from './tabs/alat.js'
import { lapView } from './tabs/lap.js'
import { viewValTab } from './tabs/val.js'
import { jadView } from './tabs/jad.js'
import { terView } from './tabs/ter.js'
import { monView } from './tabs/mon.js'
import { lhView } from './tabs/lh.js'
import { revView } from './tabs/rev.js'
import { bqView } from './tabs/bq.js'
import { tkdnView } from './tabs/tkdn.js'

// The validation compares a material's price with its site-price analysis.
setSiteCalc(hlokCalc)

// The areas' hooks into the core, installed by the entry before the state is read: automatic
// prices, and the breakdowns that follow them.
export { installAuto } from './price/auto.js'
export { installCost } from './cost/install.js'

// The validation's hooks into the page, installed once at start: the draft state for the
// print rules, levels 1 and 2 for the summary panel on every draw, the marks' styles and
// the input guards.
export function installValid(doc = globalThis.document) {
  hooks.isDraft = isDraft
  heroHooks.check = quickCheck
  installMarks(doc)
  installGuards(doc)
}

// Which view draws each tab (see page/views.js).
Object.assign(VIEWS, {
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
})
