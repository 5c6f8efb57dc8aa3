// The earthwork document's defaults that come from the estimate: the cut and
// fill analyses the database holds, and the bill section for earthwork.

import { DEFAULT_BAG } from './ukur-send.js'

const GAL_CODES = ['3.1.(1)', 'A.3.01.1c.1', '1.2.1.2.1']
const GAL_QUERIES = ['galian biasa', 'galian tanah biasa', 'penggalian 1 m3 tanah biasa']
const TIM_CODES = ['3.2.(1d)', '3.2.(1a)', 'A.3.02.1d.2', '1.3.1.4']
const TIM_QUERIES = ['timbunan biasa', 'timbunan tanah', 'urugan tanah']

const isM3 = s => /m3|m³/i.test(String(s || ''))

// The first code the database knows, else the first search result in m³
// that is not loading or hauling.
function findCode(t, codes, queries) {
  const known = t.ahspInfo(codes) || []
  const i = known.findIndex(Boolean)
  if (i >= 0) return codes[i]
  for (const q of queries) {
    const hit = (t.ahspFind(q) || []).find(
      a => isM3(a.s) && !/^(memuat|mengangkut)/i.test(String(a.n || '').trim()),
    )
    if (hit) return hit.k
  }
  return ''
}

// Fills what is empty in U (t: the estimator's interface, dd: its document
// data); answers whether anything was filled.
export function fillDefaults(U, t, dd) {
  const before = [U.gal, U.tim, U.bag].join('\n')
  if (!U.gal) U.gal = findCode(t, GAL_CODES, GAL_QUERIES)
  if (!U.tim) U.tim = findCode(t, TIM_CODES, TIM_QUERIES)
  if (!U.bag) U.bag = (dd.gs || []).find(g => /tanah/i.test(String(g.n || '')))?.n || DEFAULT_BAG
  return [U.gal, U.tim, U.bag].join('\n') !== before
}
