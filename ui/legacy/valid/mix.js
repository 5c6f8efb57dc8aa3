// Hot-mix asphalt types, tried in this order on the lower-cased description + analysis name:
// bulk density t/m³, asphalt content as a share of the mix weight, nominal layer
// thickness m and the minimum layer thickness cm.

import { word } from '../plan/words.js'

export const MX = [
  {
    l: 'AC-WC',
    re: /ac-?wc|lapis aus \(ac|lapis aus modifikasi \(ac|lapis aus asbuton/,
    d: 2.315,
    a: 0.0585,
    t: 0.04,
    min: 4,
  },
  { l: 'AC-BC', re: /ac-?bc|lapis antara/, d: 2.3, a: 0.054, t: 0.06, min: 5 },
  { l: 'AC-Base', re: /ac-?base|laston lapis fondasi/, d: 2.3, a: 0.049, t: 0.075, min: 6 },
  { l: 'HRS-WC', re: /hrs-?wc|lataston lapis aus/, d: 2.23, a: 0.078, t: 0.03, min: 3 },
  { l: 'HRS-Base', re: /hrs-?base|lataston lapis fondasi/, d: 2.28, a: 0.062, t: 0.035, min: 3.5 },
  {
    l: 'SMA',
    re: new RegExp('stone matrix|' + word('sma').source, 'u'),
    d: 2.275,
    a: 0.061,
    t: 0.04,
    min: 3,
  },
  { l: 'LTBA', re: /lapis tipis beton aspal|ltba/, d: 2.315, a: 0.0615, t: 0.03, min: 2 },
  { l: 'Latasir', re: /latasir/, d: 2.2, a: 0.099, t: 0.02, min: 1.5 },
]

// The first mix whose pattern the text matches, or null.
export const mixOf = text => MX.find(m => m.re.test(text)) || null
