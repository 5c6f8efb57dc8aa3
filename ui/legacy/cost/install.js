// The breakdowns' hooks into the core: the safety-cost price at every price-map rebuild, and
// the template breakdowns that follow automatic pricing (mobilisation first: the safety
// cost's insurance row is a share of the other work, pay item 1.2 included).

import { hooks } from '../core/state.js'
import { smkkSync, smkkAuto } from './smkk.js'
import { mobAuto } from './mob.js'

export function followAuto() {
  mobAuto()
  smkkAuto()
}

export function installCost() {
  hooks.smkkSync = smkkSync
  hooks.afterAuto = followAuto
}
