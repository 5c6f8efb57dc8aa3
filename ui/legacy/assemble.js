// The estimator's one assembly point. The folders are layers (see the README): a file
// imports only from its own folder or a lower one, so the registries stay low and empty
// and are filled here, at the top, by the modules that use them.

// The validation's hooks into the page, installed once at start: the draft state for the
// print rules, levels 1 and 2 for the summary panel on every draw, the marks' styles and
// the input guards.

import { hooks } from './core/state.js'
import { heroHooks } from './page/hero.js'
import { isDraft } from './report/latest.js'
import { quickCheck } from './valid/gate.js'
import { installMarks } from './report/marks.js'
import { installGuards } from './valid/guards.js'

export function installValid(doc = globalThis.document) {
  hooks.isDraft = isDraft
  heroHooks.check = quickCheck
  installMarks(doc)
  installGuards(doc)
}
