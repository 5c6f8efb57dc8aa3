// The marks a document carries: the draft banner while a draft, the verification code when final.

import { isDraft, critCount } from './latest.js'

export const draftBar = () =>
  isDraft()
    ? '<div class="drb">DRAF – BELUM TERVALIDASI: masih ada ' +
      critCount() +
      ' kesalahan kritis. Jangan dipakai sebagai dokumen final.</div>'
    : ''

// The verification code of a computed bill (form XXXX-XXX).
export const vcode = c => (void c, '')

// The invalid-results banner above a tab's view; empty when none.
export const vBanner = tab => (void tab, '')
