// The knowledge base of the technical documents: cited regulations, material clauses, work types
// with their clauses, methods, equipment, tests and safety notes, and test frequencies by code.
// The data is generated (kb-data.js); this module compiles the patterns and looks entries up.

import * as K from './kb-data.js'

export const REFS = K.REFS
export const MAT = K.MAT.map(m => ({ ...m, re: new RegExp(m.re) }))
export const WORK = K.WORK.map(w => ({ ...w, re: new RegExp(w.re) }))
export const GENERIC = { ...K.GENERIC, id: 'umum' }
export const TESTS = K.TESTS.map(t => ({ ...t, re: new RegExp(t.re) }))

const lower = s => String(s ?? '').toLowerCase()

// The first work type whose pattern matches the text, else the generic work.
export function workOf(text) {
  const s = lower(text)
  return WORK.find(w => w.re.test(s)) || GENERIC
}

// The material entries, in table order, that match at least one of the names.
export function materialsOf(names) {
  const low = Array.from(names || [], lower)
  return MAT.filter(m => low.some(n => m.re.test(n)))
}

// The first test rule whose pattern matches the pay-item code, or null.
export const testOf = code => TESTS.find(t => t.re.test(String(code ?? ''))) || null
