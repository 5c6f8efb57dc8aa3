// What the workspace sends into the bill: two rows under stable keys, so a
// later survey updates the same rows. No DOM here.

import { html } from '../shared/text.js'
import { fmtSta, nf } from '../shared/format.js'

export const KEY_GAL = 'ukur::gal'
export const KEY_TIM = 'ukur::tim'
export const DEFAULT_BAG = 'Pekerjaan Tanah'

export function staRange(usable) {
  if (!usable.length) return ''
  return fmtSta(usable[0].sta) + ' – ' + fmtSta(usable[usable.length - 1].sta)
}

// s: a survey of the core; U: the module's document; keys: the keys of the
// bill rows that exist. A volume of 0 is sent only to bring an earlier row
// down to 0; `zeroed` names those for the toast.
export function sendPlan(s, U, keys) {
  const range = staRange(s.usable)
  const vs = 'Data ukur penampang STA ' + range + ' (' + s.usable.length + ' potongan), metode luas rata-rata'
  const bag = U.bag || DEFAULT_BAG
  const have = new Set(keys)
  const items = []
  const zeroed = []
  const add = (ifk, a, v, what, title) => {
    const some = v > 0
    if (!some && !have.has(ifk)) return
    if (!some) zeroed.push(what)
    items.push({ ifk, a, v: some ? v : 0, u: title + ' STA ' + range + ' (data ukur)', bag, vs })
  }
  add(KEY_GAL, U.gal, s.vol.cut, 'galian', 'Galian')
  add(KEY_TIM, U.tim, s.vol.fill, 'timbunan', 'Timbunan')
  return { items, zeroed, bag, range }
}

export function confirmMarkup(s, U) {
  const bag = U.bag || DEFAULT_BAG
  return String(
    html`<p>Kirim ke RAB bagian <b>${bag}</b></p><p>• ${U.gal} galian <b>${nf(s.vol.cut)} m³</b><br>• ${U.tim} timbunan <b>${nf(s.vol.fill)} m³</b></p><p>Kirim ulang memperbarui volume baris yang sama (tidak digandakan).</p>`,
  )
}

export function sentText(res, zeroed) {
  let t = 'RAB: ' + (res?.added || 0) + ' baris ditambahkan, ' + (res?.updated || 0) + ' diperbarui'
  if (res?.skipped) t += ', ' + res.skipped + ' dilewati'
  for (const what of zeroed) t += ', volume ' + what + ' kini 0'
  return t + '.'
}
