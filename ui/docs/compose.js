// The automatic markup of one document and its template's own notice, from
// the template, the snapshot and what is stored. No DOM here.

import { resolveFields } from './fields.js'
import { helpers } from './format.js'

const fieldsOf = (S, e, t, D) => resolveFields(S.f, e.id, t.fields, D)

// The template's pages as text, or the notice that stands in for them.
export function automatic(S, t, e, D, msg) {
  const H = helpers()
  if (!t) return String(H.empty('Dokumen ini belum tersedia: templatnya belum terpasang.'))
  const F = fieldsOf(S, e, t, D)
  H.F = F
  const X = { ...S.x, spkF: {}, photos: S.photos === undefined ? null : S.photos }
  try {
    return String(t.render(D, F, H, X) ?? '')
  } catch (err) {
    return String(H.empty('Dokumen tidak bisa disusun: ' + msg(err)))
  }
}

// A template's own notice about its figures (e.g. a negative payment): {kind, html} or null.
export function templateBanner(S, t, e, D) {
  if (typeof t?.banner !== 'function') return null
  try {
    const b = t.banner(D, fieldsOf(S, e, t, D), S.x)
    const text = String(b?.html ?? '')
    return text ? { kind: b.kind === 'info' ? 'info' : 'warn', html: text } : null
  } catch {
    return null
  }
}
