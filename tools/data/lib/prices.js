// Reference prices (rupiah at cost index 100) of the basic items, for the code rows of ACU.
//
// The price column of basic-items.tsv is either a number (a given figure when the column
// "basis" says "teks", otherwise an estimate) or a rule written "@rule(args)",
// computed here. All rules are ESTIMATES; README.md states them.

// Hourly hire rate of equipment: the estimator's own formula, so the shipped prices and the
// hire-rate panel agree.
import { SWD, sewaCalc as pageSewa } from '../../../ui/legacy/cost/hire.js'

// The table gives each machine's own parameters; the general ones come from the defaults.
export const sewaCalc = params => pageSewa({ ...SWD, ...params })

// Precast and manufactured products: price = a × size^k (a, k per family), whole thousands.
const thousand = x => Math.round(x / 1000) * 1000

const RULES = {
  // Prestressed girder / slab unit by family f and span L (m): a × L^1.6.
  girder(f, L, W) {
    const a = { I: 1.16e6, U: 1.45e6, U2: 1.38e6, T: 1.3e6, VS: 0.95e6, FD: 0.62e6, DT: 1.05e6, FS: 0.78e6 }[
      f
    ]
    if (f === 'BOX') return thousand(917715982 * (Number(L) / 16.5) * (Number(W) / 16.5) * 0.98)
    if (!a) throw new Error('girder family ' + f)
    return thousand(a * Math.pow(Number(L), 1.6))
  },
  // Reinforced concrete pipe per metre, inner diameter D cm; class B 20 % dearer.
  pipe(D, cls) {
    return thousand(1400 * Math.pow(Number(D), 1.5) * (cls === 'B' ? 1.2 : 1))
  },
  // Precast box culvert per metre, inner size s cm (double cell ×1.8).
  box(s, cells) {
    return thousand(3500 * Math.pow(Number(s), 1.5) * (cells === '2' ? 1.8 : 1))
  },
  // Precast U-ditch per metre of type DS n; "A" (heavy, traffic cover) 25 % dearer.
  uditch(n, a) {
    return thousand(220000 * Math.pow(Number(n), 1.2) * (a === 'A' ? 1.25 : 1))
  },
  // Elastomeric bearing: Rp 0.36 per mm3 of rubber-steel laminate.
  elast(L, W, H) {
    return thousand(0.36 * Number(L) * Number(W) * Number(H))
  },
  // Sign plate: Rp per plate of 60 cm by sheeting grade, scaled by area.
  sign(s, g) {
    const base = { EG: 350000, HI: 520000, HIP: 680000 }[g]
    return thousand(base * Math.pow(Number(s) / 60, 2))
  },
  // LED street-light armature of W watt.
  lamp(W) {
    return thousand(1500000 + 4200 * Number(W))
  },
  // Solar street light set of W watt (panel, battery, armature).
  solar(W) {
    return thousand(4500000 + 65000 * Number(W))
  },
  // Street-light pole of h metres (octagonal, galvanised): Rp 520 000 per metre; arm ×1.15.
  pole(h, arms) {
    return thousand(520000 * Number(h) * (arms === '2' ? 1.15 : 1))
  },
  // Steel pipe pile per metre, diameter D mm, wall t mm: weight × Rp 18 000 per kg.
  spipe(D, t) {
    return thousand(0.02466 * Number(t) * (Number(D) - Number(t)) * 18000)
  },
  // Prestressed spun pile per metre, diameter D mm.
  spun(D) {
    return thousand(2.6 * Number(D) * Number(D))
  },
  // Square reinforced concrete pile per metre, side a mm.
  rcpile(a) {
    return thousand(4.4 * Number(a) * Number(a))
  },
  // Pot bearing of capacity c kN.
  pot(c) {
    return thousand(9000000 + 7500 * Number(c))
  },
  // Expansion-joint product per metre by kind and width w mm.
  joint(kind, w) {
    const a = { plug: 9500, seal: 26000, comp: 30000, strip: 32000, mod: 48000, finger: 62000, siku: 14000 }[
      kind
    ]
    return thousand(a * Number(w))
  },
}

export function ruleNames() {
  return Object.keys(RULES)
}

// "@girder(I,25)" -> number; a plain number -> the number; empty -> null.
export function priceOf(text, ctx = {}) {
  if (text === '' || text == null) return null
  if (/^-?\d+(\.\d+)?$/.test(text)) return Number(text)
  const m = /^@(\w+)\((.*)\)$/.exec(text)
  if (!m) throw new Error('price rule not understood: ' + text)
  const [, name, args] = m
  if (name === 'sewa') return Math.round(sewaCalc(ctx.equipment(args)).S)
  if (name === 'xa') return ctx.xa(args)
  if (!RULES[name]) throw new Error('unknown price rule ' + name)
  return RULES[name](...args.split(',').map(s => s.trim()))
}
