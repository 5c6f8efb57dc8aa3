// The formwork drawing: the concrete outline with the formed faces in thick orange.

import { esc } from '../../shared/text.js'
import { numID } from '../../shared/format.js'
import { bkNote } from './formwork.js'

const OR = '#ea580c'
const seg = (x1, y1, x2, y2) =>
  '<line x1="' +
  x1 +
  '" y1="' +
  y1 +
  '" x2="' +
  x2 +
  '" y2="' +
  y2 +
  '" stroke="' +
  OR +
  '" stroke-width="5"/>'
const box = (x, y, w, h, fill = '#d1d5db') =>
  '<rect x="' +
  x +
  '" y="' +
  y +
  '" width="' +
  w +
  '" height="' +
  h +
  '" fill="' +
  fill +
  '" stroke="#374151"/>'

function body(e) {
  switch (e.t) {
    case 'sl':
      return (
        box(60, 40, 60, 80) +
        '<rect x="30" y="120" width="120" height="10" fill="#9ca3af"/>' +
        seg(60, 40, 60, 120) +
        seg(120, 40, 120, 120) +
        (numID(e.bw) > 0 ? seg(60, 120, 120, 120) : '')
      )
    case 'bl': {
      const slab = numID(e.tp) > 0
      return (
        (slab ? box(20, 30, 140, 20) : '') +
        box(65, slab ? 50 : 30, 50, slab ? 70 : 90) +
        seg(65, 50, 65, 120) +
        seg(115, 50, 115, 120) +
        seg(65, 120, 115, 120)
      )
    }
    case 'ko':
      return (
        box(50, 40, 80, 80) +
        seg(50, 40, 130, 40) +
        seg(130, 40, 130, 120) +
        seg(130, 120, 50, 120) +
        seg(50, 120, 50, 40)
      )
    case 'kb':
      return '<circle cx="90" cy="80" r="45" fill="#d1d5db" stroke="' + OR + '" stroke-width="5"/>'
    case 'pl':
    case 'kn':
      return box(20, 60, 140, 25) + seg(20, 85, 160, 85) + seg(20, 60, 20, 85) + seg(160, 60, 160, 85)
    case 'fp':
      return box(30, 90, 120, 35) + box(75, 30, 30, 60) + seg(30, 90, 30, 125) + seg(150, 90, 150, 125)
    case 'dn':
      return box(75, 20, 30, 120) + seg(75, 20, 75, 140) + seg(105, 20, 105, 140)
    case 'tg':
      return (
        '<polygon points="20,140 20,125 50,125 50,105 80,105 80,85 110,85 110,65 140,65 160,65 160,80 30,150" fill="#d1d5db" stroke="#374151"/>' +
        seg(30, 150, 160, 80) +
        seg(50, 125, 50, 105) +
        seg(80, 105, 80, 85) +
        seg(110, 85, 110, 65)
      )
    case 'pg':
      return (
        box(30, 30, 120, 100) +
        '<rect x="65" y="55" width="50" height="50" fill="#fff" stroke="' +
        OR +
        '" stroke-width="4" stroke-dasharray="6 4"/>'
      )
  }
  return ''
}

export function bkSvg(e) {
  return (
    '<figure class="pmfig"><svg viewBox="0 0 180 170" width="170" role="img" aria-label="Gambar bekisting">' +
    body(e) +
    '</svg><figcaption>' +
    esc('oranye = permukaan bekisting · ' + bkNote(e)) +
    '</figcaption></figure>'
  )
}
