// Signature blocks and the place-and-date line that the change order, the offer and the
// field report print.

import { esc } from '../../shared/text.js'
import { S } from '../core/state.js'
import { isoLong, fromIso } from './dates.js'

const BLANK_NAME = '(.................................)'

// [[title, name, position]] → one block with a column per signer.
export function ttd3(list) {
  return (
    '<div class="ttd3">' +
    list
      .map(([title, name, pos]) => {
        const n = String(name ?? '').trim()
        const p = String(pos ?? '').trim()
        return (
          '<div><div>' +
          esc(title) +
          '</div><div class="sp"></div><div><b><u>' +
          esc(n || BLANK_NAME) +
          '</u></b></div>' +
          (p ? '<div>' + esc(p) + '</div>' : '') +
          '</div>'
        )
      })
      .join('') +
    '</div>'
  )
}

export function tglNow(set = S.set || {}) {
  const place = String(set.ttdK ?? '').trim() || '..........................'
  const day = fromIso(set.ttdT) ? isoLong(set.ttdT) : '............................'
  return place + ', ' + day
}

const txt = v => String(v ?? '').trim()

// The contractor as the documents name it: director (or the preparer) and company.
export const penyedia = (set = S.set || {}) => ({
  dir: txt(set.pdir) || txt(set.pj),
  pt: txt(set.pnm) || txt(set.pembuat),
})
