// The validation's hooks into the page, installed once at start: the draft state for the
// print rules, levels 1 and 2 for the summary panel on every draw, the marks' styles and
// the input guards.

import { hooks } from '../core/state.js'
import { heroHooks } from '../page/hero.js'
import { isDraft } from '../report/latest.js'
import { quickCheck } from './gate.js'
import { installMarks } from '../report/marks.js'
import { installGuards } from './guards.js'

export function installValid(doc = globalThis.document) {
  hooks.isDraft = isDraft
  heroHooks.check = quickCheck
  installMarks(doc)
  installGuards(doc)
}
