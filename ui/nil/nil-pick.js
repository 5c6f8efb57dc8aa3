// The two choosers of a lot, each one select for the whole table, made when a
// lot first asks and moved next to the lot that asks: a select per lot makes
// a long table slow to draw.

import { options } from '../shared/text.js'
import { LAPIS } from './nil-core.js'

const LAYERS = Object.entries(LAPIS).map(([k, L]) => [k, L.n])

// The select of class `cls`, made with `fill` when there is none yet.
function chooser(root, cls, label, fill = () => {}) {
  let sel = root.querySelector('.' + cls)
  if (!sel) {
    sel = root.ownerDocument.createElement('select')
    sel.className = cls + ' kl-noprint'
    sel.setAttribute('aria-label', label)
    fill(sel)
  }
  return sel
}

function place(sel, at, lot, value) {
  at.after(sel)
  sel.dataset.lot = String(lot)
  sel.value = value
  sel.focus()
}

// The layer of lot i.
export function chooseLayer(root, D, i) {
  const at = root.querySelector(`[data-jenis="${i}"]`)
  if (!at) return
  const sel = chooser(root, 'nl-lapis', 'Jenis lapisan', s => (s.innerHTML = options(LAYERS)))
  place(sel, at, i, D.lot[i]?.jenis || '')
}

// The bill row lot i takes its volume and price from; rows: [{id, label}].
export function chooseRab(root, D, i, rows) {
  const at = root.querySelector(`[data-rab="${i}"]`)
  if (!at) return
  const sel = chooser(root, 'nl-rab', 'Harga dari RAB')
  sel.innerHTML = options([['', '–'], ...rows.map(r => [r.id, r.label])])
  place(sel, at, i, D.lot[i]?.rab || '')
}
