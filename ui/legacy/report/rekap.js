// The recap's pieces under the name other areas import them by; the markup lives in the
// recap section and the shared report markup.

export { secRekap } from './sections/rekap.js'
export { rcatHTML, longDate, noteLines } from './markup.js'
