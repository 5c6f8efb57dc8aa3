// The mapping lines a BOQ group starts with.
import { concreteCode } from './concrete.js'
import { DEFAULT_KIND, dimOfUnit } from './kinds.js'
import { RECIPES } from './recipes.js'
import { sizeRecipe } from './size-recipe.js'

// ahspInfo(code) -> the estimator's entry ({s: unit, ...}) or null.
export function defaultLines(group, els, ahspInfo = () => null) {
  if (group.ahsp) {
    const info = ahspInfo(group.ahsp)
    if (info) {
      const q = DEFAULT_KIND[dimOfUnit(info.s ?? info.unit ?? '')]
      return [{ id: 'm0', a: group.ahsp, q, f: 1, note: 'kode AHSP dari properti model' }]
    }
  }
  const lines = sizeRecipe(group, els) || RECIPES[group.kat] || []
  return lines.map((l, i) => {
    const out = { id: 'd' + i, ...l }
    const a = concreteCode(l.a, group.fc)
    if (a !== l.a) {
      out.a = a
      out.note = "mutu beton dari model f'c " + String(group.fc).replace('.', ',') + ' MPa'
    }
    return out
  })
}
