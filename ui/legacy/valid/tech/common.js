// What the technical rules share: their group name, number forms, and the site-price
// computation that the cost helpers install.

import { fq } from '../../../shared/format.js'

export const TECH = 'Kaidah teknis'
export const F2 = new Intl.NumberFormat('id-ID', { minimumFractionDigits: 2, maximumFractionDigits: 2 })
export const whole = x => fq(Math.round(x))
// Money in the messages: rounded with Math.round, as they always were.
export const WHOLE = { round: Math.round }

// The site-price computation arrives with its own area, which installs it here.
export let siteCalc = null
export const setSiteCalc = fn => {
  siteCalc = fn
}
