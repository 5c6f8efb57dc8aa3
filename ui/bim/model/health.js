// How well a model can be costed: share of counted elements with quantities
// and with a known work category, broken geometry and twins.
import { KNOWN_NO_RECIPE } from './classify.js'
import { RECIPES } from './recipes.js'

export const MODELLED_REBAR = 'Baja tulangan (dimodelkan)'
const NOT_COUNTED = /fitting|controller|perabot|furni|annotation/i

export const isCounted = el =>
  !el.skip &&
  !el.sx &&
  el.kat !== MODELLED_REBAR &&
  !KNOWN_NO_RECIPE.includes(el.kat) &&
  !NOT_COUNTED.test(el.kat)

const hasQ = el => (el.q && el.q.length > 0) || (el.g && el.g.V > 0) || el.ow > 0

export const hasRecipe = kat => Object.hasOwn(RECIPES, kat)

export function modelHealth(elements, findings = []) {
  const counted = elements.filter(isCounted)
  const withQ = counted.filter(hasQ).length
  const known = counted.filter(e => hasRecipe(e.kat)).length
  const unknownKats = []
  for (const e of counted) {
    if (!hasRecipe(e.kat) && !unknownKats.includes(e.kat)) unknownKats.push(e.kat)
  }
  const broken = findings.filter(f => /tidak tertutup|tidak ada geometri/i.test(f.m)).length
  const twins = findings.filter(f => /Tumpang|kembar/.test(f.m)).length
  const n = counted.length
  const pq = n ? withQ / n : 0
  const pk = n ? known / n : 0
  const score =
    pq >= 0.95 && pk >= 0.8 && twins < 10 ? 'baik' : pq >= 0.8 && pk >= 0.6 ? 'cukup' : 'perlu dicek'
  return {
    n,
    pq,
    pk,
    unknown: n - known,
    unknownKats: unknownKats.slice(0, 8),
    broken,
    twins,
    noBase: !elements.some(e => !e.sx && e.q && e.q.length),
    score,
  }
}

// Counted elements without base quantities, leaving out categories whose
// recipe is made of count lines only (they need none).
export function withoutBase(elements) {
  const countOnly = kat => {
    const lines = RECIPES[kat]
    return !!lines && lines.length > 0 && lines.every(l => l.q === 'cnt')
  }
  return elements.filter(e => !e.skip && !e.sx && !(e.q && e.q.length) && !countOnly(e.kat)).length
}
