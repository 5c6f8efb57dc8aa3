// Recipes: the rules that turn one row of analyses.tsv into the components of an analysis.
//
// Every coefficient here is an ESTIMATE made by a stated rule (README.md, "Coefficients"):
// equipment = 1 ÷ its hourly output Q (outputs from the productivity formulas below),
// labour = persons in the crew ÷ the crew's hourly output, materials = a stated quantity per
// unit of work (mix designs, densities, losses). Only the rows written with the recipe
// "fixed" carry given figures (the telling row "3.1.(1)", from the product requirements).
//
// A recipe returns [[basic-item code, coefficient], ...] in the usual order of an analysis
// sheet: labour, materials, equipment, then "alat bantu" (ALB).

import { parsePairs } from './tsv.js'

// Coefficients are kept to 7 decimals (the telling rows have 7).
export const r7 = x => {
  const v = Math.round(x * 1e7) / 1e7
  return Object.is(v, -0) ? 0 : v
}

// ---------------------------------------------------------------------------
// Hourly outputs, the productivity formulas of the estimator with their default parameters.
export const prod = {
  exc(p = {}) {
    const o = { V: 0.93, Fb: 1, Fa: 0.83, Fk: 0.8, Fv: 1, T1: 0.43, T2: 0.1, ...p }
    return (o.V * o.Fb * o.Fa * 60 * o.Fk) / ((o.T1 + o.T2) * (o.Fv || 1))
  },
  dt(p = {}) {
    const o = { C: 10, Bil: 1.1, Fa: 0.83, L: 2, v1: 20, v2: 40, Q1: 69.91, T4: 1, ...p }
    const V = o.C / o.Bil
    const T1 = o.Q1 > 0 ? (V / o.Q1) * 60 : 0
    const Ts = T1 + (o.L / o.v1) * 60 + (o.L / o.v2) * 60 + o.T4
    return (V * o.Fa * 60) / Ts
  },
  wl(p = {}) {
    const o = { V: 1.5, Fb: 1.05, Fa: 0.83, Ts: 0.45, ...p }
    return (o.V * o.Fb * o.Fa * 60) / o.Ts
  },
  mg(p = {}) {
    const o = { Lh: 50, W: 3.5, b: 2.6, bo: 0.3, t: 0.15, Fa: 0.6, v: 4, n: 4, T2: 1, ...p }
    const N = Math.max(1, Math.ceil(o.W / (o.b - o.bo) - 1e-9))
    const Ts = (o.Lh / (o.v * 1000)) * 60 + o.T2
    return (o.Lh * (N * (o.b - o.bo) + o.bo) * o.t * o.Fa * 60) / (o.n * Ts * N)
  },
  rl(p = {}) {
    const o = { v: 3, W: 3.5, b: 1.68, bo: 0.2, t: 0.15, n: 8, Fa: 0.83, ...p }
    const N = Math.max(1, Math.ceil(o.W / (o.b - o.bo) - 1e-9))
    return (o.v * 1000 * (N * (o.b - o.bo) + o.bo) * o.t * o.Fa) / (o.n * N)
  },
  af(p = {}) {
    const o = { v: 5, b: 3.15, t: 0.04, D: 2.315, Fa: 0.83, ...p }
    return o.v * o.b * 60 * o.Fa * o.t * o.D
  },
  amp(p = {}) {
    const o = { V: 60, Fa: 0.83, ...p }
    return o.V * o.Fa
  },
  ad(p = {}) {
    const o = { b: 3.5, v: 20, Kdr: 0.8, Fa: 0.8, n: 1, ...p }
    return (o.v * 1000 * o.b * o.Fa * o.Kdr) / (o.n || 1)
  },
  // Water tank truck: litres of water needed per unit of work -> units of work per hour.
  // 4000 l per trip, efficiency 0.83, trip of 30 minutes.
  water(litresPerUnit) {
    return (4000 * 0.83 * 2) / litresPerUnit
  },
}

// "M12:176|M01b:0.52" -> [["M12","176"],["M01b","0.52"]]; "E06|E23" -> [["E06",null],...]
function list(text) {
  if (!text) return []
  return String(text)
    .split('|')
    .filter(Boolean)
    .map(s => {
      const i = s.lastIndexOf(':')
      return i < 0 ? [s, null] : [s.slice(0, i), s.slice(i + 1)]
    })
}

// An hourly output written as a number, "dt(L,Q1)" (dump truck over L km loaded at Q1 m3/h,
// Q1 = 0 for loading by hand) or "water(l)" (tank truck, l litres of water per unit).
function output(v) {
  if (/^-?\d+(\.\d+)?$/.test(v)) return Number(v)
  let m = /^dt\(([\d.]+),([\d.]+)\)$/.exec(v)
  if (m)
    return Number(m[2]) > 0
      ? prod.dt({ L: Number(m[1]), Q1: Number(m[2]) })
      : prod.dt({ L: Number(m[1]), Q1: 0, T4: 15 })
  m = /^water\(([\d.]+)\)$/.exec(v)
  if (m) return prod.water(Number(m[1]))
  throw new Error('output not understood: ' + v)
}

// Labour of a crew whose output is Q units per hour.
function labour(Q, { P = 0, T = 0, M = 0, K = 0 } = {}) {
  const out = []
  if (P) out.push(['L01', P / Q])
  if (T) out.push(['L02', T / Q])
  if (M) out.push(['L03', M / Q])
  if (K) out.push(['L10', K / Q])
  return out
}

// ---------------------------------------------------------------------------
// Concrete mix by grade (kg cement, m3 sand, m3 coarse aggregate, litres water per m3).
// Estimated from common Indonesian mix tables (SNI 7394-style proportions).
export const MIX = {
  10: [276, 0.6, 0.72, 215],
  15: [299, 0.59, 0.73, 215],
  20: [352, 0.55, 0.74, 215],
  25: [384, 0.52, 0.75, 215],
  30: [406, 0.5, 0.76, 208],
  35: [448, 0.47, 0.77, 200],
  40: [470, 0.45, 0.78, 190],
  45: [500, 0.43, 0.78, 185],
  50: [520, 0.42, 0.79, 180],
}

// Use of a concrete member: formwork m2 per m3, scaffolding timber m3 per m3, pumped (1/0),
// curing compound (1/0). Estimated.
export const USE = {
  umum: [3, 0.01, 0, 0],
  lantai: [5, 0.06, 1, 1],
  diafragma: [8, 0.02, 1, 0],
  kepala: [4, 0.05, 1, 0],
  pilecap: [2, 0, 0, 0],
  kolom: [4.5, 0.04, 1, 0],
  abutment: [3, 0.02, 0, 0],
  dpt: [4, 0.02, 0, 0],
  box: [6, 0.01, 0, 0],
  saluran: [7, 0, 0, 0],
  kerja: [0.5, 0, 0, 0],
  siklop: [2, 0, 0, 0],
  trotoar: [3, 0, 0, 1],
  gelagar: [6, 0.05, 1, 1],
  pelat: [4, 0.03, 1, 1],
  jaket: [6, 0.03, 0, 0],
  tremie: [0, 0, 1, 0],
}

// Hot mixes: aggregates in m3 per ton of mix [code, m3], filler kg, fuel l, extras.
export const HOTMIX = {
  'AC-WC': {
    agg: [
      ['M34', 0.3752],
      ['M35', 0.3396],
    ],
    fil: 10.9,
    D: 2.315,
    t: 0.04,
  },
  'AC-BC': {
    agg: [
      ['M34', 0.2105],
      ['M36', 0.1752],
      ['M35', 0.3197],
    ],
    fil: 10.2,
    D: 2.3,
    t: 0.06,
  },
  'AC-Base': {
    agg: [
      ['M34', 0.1489],
      ['M36', 0.1577],
      ['M36a', 0.1345],
      ['M35', 0.2765],
    ],
    fil: 9.8,
    D: 2.3,
    t: 0.075,
  },
  'HRS-WC': {
    agg: [
      ['M34', 0.2458],
      ['M35', 0.2881],
      ['M01c', 0.1452],
    ],
    fil: 12.5,
    D: 2.23,
    t: 0.03,
  },
  'HRS-Base': {
    agg: [
      ['M34', 0.2653],
      ['M36', 0.1241],
      ['M35', 0.2362],
      ['M01c', 0.0816],
    ],
    fil: 11.6,
    D: 2.23,
    t: 0.035,
  },
  SMA: {
    agg: [
      ['M34', 0.5012],
      ['M35', 0.1895],
    ],
    fil: 52,
    cel: 3,
    D: 2.3,
    t: 0.04,
  },
  LTBA: {
    agg: [
      ['M34', 0.2951],
      ['M35', 0.4126],
    ],
    fil: 11.8,
    D: 2.315,
    t: 0.03,
  },
  Latasir: {
    agg: [
      ['M35', 0.2104],
      ['M01c', 0.4712],
    ],
    fil: 14.2,
    D: 2.2,
    t: 0.02,
  },
  Porus: {
    agg: [
      ['M34', 0.6124],
      ['M35', 0.0915],
    ],
    fil: 20,
    cel: 2,
    D: 2.0,
    t: 0.05,
  },
}

// ---------------------------------------------------------------------------
// The recipes. p = the row's parameters, row = the analysis row (code, unit...).
export const RECIPES = {
  // Components written out in the row, in order: "L01=0.0286092;L03=0.0143045;...".
  fixed: (p, row) => parsePairs(row.params),

  // Lump-sum item: its placeholder LS.<code> with coefficient 1, as the database keeps lump sums.
  lump: (p, row) => [['LS.' + row.code, 1]],

  // Daily work (Division 9.1): one hour of one resource.
  harian: p => [[p.res, 1]],

  // Excavation with an excavator: labour P workers and 1 foreman per excavator hour,
  // optional breaker (jack hammer and compressor at output Qb), water pump, dump truck at L km.
  galian(p) {
    const Qe = prod.exc({ T1: p.T1 ?? 0.43, Fv: p.Fv ?? 1, Fk: p.Fk ?? 0.8 })
    const out = labour(Qe, { P: p.P ?? 2, M: 1 })
    out.push([p.exc ?? 'E10', 1 / Qe])
    if (p.Qb) out.push(['E26', 1 / p.Qb], ['E05', 1 / p.Qb])
    if (p.rb) out.push(['E38', 1 / p.rb])
    if (p.pump) out.push(['E22', 1 / Qe])
    if (p.L) out.push(['E35', 1 / prod.dt({ L: p.L, Q1: Qe })])
    return out
  },

  // Fill: material from a borrow pit (loaded by wheel loader, hauled L km) or from excavation
  // on site (mat "-", loaded by excavator); spread by motor grader, compacted by vibratory
  // roller (or stamper when st=1), watered by the tank truck. fk = loose volume per m3 compacted.
  timbunan(p) {
    const t = p.t ?? 0.2
    const fk = p.fk ?? 1.2
    const Qc = p.st ? (p.Qs ?? 8) : prod.rl({ t, n: 8 })
    const out = labour(Qc, { P: p.P ?? 4, M: 1 })
    const fromCut = p.mat === '-'
    if (!fromCut) out.push([p.mat, fk])
    const Qload = fromCut ? prod.exc() : prod.wl()
    if (p.L) {
      out.push([fromCut ? 'E10' : 'E15', fk / Qload])
      out.push(['E35', fk / prod.dt({ L: p.L, Q1: Qload })])
    }
    if (p.st) out.push(['E25', 1 / Qc])
    else out.push(['E13', 1 / prod.mg({ t, n: 3 })], ['E19', 1 / Qc])
    out.push(['E23', 1 / prod.water(p.w ?? 70)])
    return out
  },

  // Subgrade preparation per m2: grader and vibratory roller on a 15 cm layer.
  penyiapan(p) {
    const Qr = prod.rl({ t: 0.15, n: p.n ?? 6 }) / 0.15
    const Qg = prod.mg({ t: 0.15, n: 2 }) / 0.15
    return [
      ...labour(Qr, { P: p.P ?? 2, M: 1 }),
      ['E13', 1 / Qg],
      ['E19', 1 / Qr],
      ['E23', 1 / prod.water(p.w ?? 15)],
    ]
  },

  // Clearing per m2: bulldozer output Q m2/h, stripped layer d m loaded and hauled L km.
  bersih(p) {
    const Q = p.Q ?? 320
    const d = p.d ?? 0.1
    const Qe = prod.exc()
    return [
      ...labour(Q, { P: p.P ?? 2, M: 1 }),
      ['E04', 1 / Q],
      ['E10', d / Qe],
      ['E35', d / prod.dt({ L: p.L ?? 3, Q1: Qe })],
    ]
  },

  // Aggregate base course: material fk m3 loose per m3 compacted from the stockpile,
  // loaded by wheel loader, hauled L km, spread by grader, compacted by roller, watered.
  lpa(p) {
    const t = p.t ?? 0.15
    const fk = p.fk ?? 1.258
    const Qc = p.st ? (p.Qs ?? 6) : prod.rl({ t, n: p.n ?? 8 })
    const out = labour(Qc, { P: p.P ?? 7, M: 1 })
    out.push([p.mat, fk])
    if (p.bind) out.push([p.bind, p.bq])
    if (p.bind) out.push(['M50', p.wq ?? 110])
    const Qwl = prod.wl()
    out.push(['E15', fk / Qwl], ['E35', fk / prod.dt({ L: p.L ?? 5, Q1: Qwl })])
    if (p.pulvi) out.push(['E27', 1 / p.pulvi])
    if (p.af) out.push(['E02', 1 / prod.af({ t, D: 2.2, v: 3 })])
    else if (!p.st) out.push(['E13', 1 / prod.mg({ t })])
    if (p.st) out.push([p.st === 2 ? 'E24' : 'E25', 1 / Qc])
    else out.push(['E19', 1 / Qc])
    if (p.ptr) out.push(['E18', 1 / prod.rl({ t, n: 10, b: 1.99 })])
    out.push(['E23', 1 / prod.water(p.w ?? 90)])
    return out
  },

  // Structural concrete by grade fc and member use (formwork, scaffolding, pumping).
  // mix "bp" (default): batching plant with its generator set and truck mixers;
  // "site": concrete mixer; rm=<code>: ready mix delivered to site.
  beton(p) {
    const [cem, sand, grav, water] = MIX[p.fc]
    const [fw, sc, pump, cure] = USE[p.use ?? 'umum']
    const Q = p.Q ?? (p.mix === 'site' ? 3 : 6)
    const f = 1 - (p.cyc ?? 0) // share of mortar/concrete when cyclopean stone is added
    const out = []
    out.push(['L01', (p.P ?? 6) / Q + fw * 0.3], ['L02', (p.T ?? 2) / Q + fw * 0.6], ['L03', 1 / Q])
    if (p.K !== 0) out.push(['L10', (p.K ?? 1) / Q])
    if (p.rm) out.push([p.rm, 1.02 * f])
    else {
      out.push(
        ['M12', cem * 1.02 * f],
        ['M01a', sand * 1.05 * f],
        ['M03', grav * 1.05 * f],
        ['M50', water * f],
      )
      if (p.fc >= 40) out.push(['M51a', cem * 0.008 * f])
      else if (p.fc >= 30) out.push(['M51', cem * 0.005 * f])
    }
    if (p.cyc) out.push(['M02', p.cyc * 1.2])
    for (const [c, q] of list(p.add)) out.push([c, Number(q)])
    if (fw) out.push(['M30', fw * 0.008], ['M18', fw * 0.15], ['M47', fw * 0.135], ['M48', fw * 0.1])
    if (sc) out.push(['M19', sc])
    if (cure) out.push(['M49', 0.8])
    if (p.rm) {
      // delivered ready mixed: placing only
    } else if (p.mix === 'site') {
      out.push(['E06', 1 / 3.2])
    } else {
      out.push(['E80', 1 / (40 * 0.83)], ['E49', 1 / 5.2], ['E12', 1 / (40 * 0.83)])
    }
    if (pump || p.pump) out.push([p.mix === 'site' ? 'E28' : 'E28a', 1 / (p.Qp ?? 18)])
    out.push(['E20', 1 / Q])
    if (!p.rm) out.push(['E23', 1 / prod.water(water * 1.3)])
    return out
  },

  // Reinforcing steel per kg: bar with 5 % cutting loss, tie wire 15 g/kg,
  // bar bender and cutter; crew of P workers and T steel fixers at Q kg/h.
  besi(p) {
    const Q = p.Q ?? 180
    const out = labour(Q, { P: p.P ?? 3, T: p.T ?? 3, M: 1 })
    out.push([p.mat, p.loss ?? 1.05])
    if (p.tie !== 0) out.push(['M14', p.tie ?? 0.015])
    if (p.bend !== 0) out.push(['E93', 1 / 450], ['E94', 1 / 600])
    return out
  },

  // Hot mix per ton: aggregates, filler, burner fuel at the AMP; wheel loader feeding,
  // AMP, its generator set, dump trucks over L km, finisher, tandem and tyre rollers.
  hotmix(p) {
    const m = HOTMIX[p.mix]
    const Qa = prod.amp({ V: p.amp ?? 60 })
    const out = labour(Qa, { P: p.P ?? 8, M: 1 })
    for (const [c, q] of m.agg) out.push([c, q * (p.fa ?? 1)])
    if (p.asb) out.push(['M42', p.asb])
    out.push([p.fil ?? 'M37', m.fil])
    if (m.cel) out.push(['M43', m.cel])
    if (p.add) for (const [c, q] of list(p.add)) out.push([c, Number(q)])
    out.push(['M21', p.fuel ?? 6.5])
    const t = p.t ?? m.t
    out.push(
      ['E15', 1 / (prod.wl() * 1.45)],
      ['E01', 1 / Qa],
      ['E12', 1 / Qa],
      ['E35', 1 / prod.dt({ L: p.L ?? 15, Q1: Qa, Bil: 1 })],
      ['E02', 1 / prod.af({ t, D: m.D })],
      ['E17', 1 / (prod.rl({ t, n: 6, b: 1.48, W: 3.15 }) * m.D)],
      ['E18', 1 / (prod.rl({ t, n: 10, b: 1.99, W: 3.15, v: 5 }) * m.D)],
    )
    if (p.alb) out.push(['ALB', p.alb])
    return out
  },

  // Asphalt sprayed per litre: binder (asphalt kg with kerosene, or emulsion), distributor,
  // compressor to clean the surface, power broom; crew per distributor hour.
  semprot(p) {
    const Qd = prod.ad({ Kdr: p.rate ?? 0.8 }) / (p.slow ?? 30)
    const out = labour(Qd, { P: p.P ?? 3, M: 1 })
    for (const [c, q] of list(p.bin)) out.push([c, Number(q)])
    out.push(['E41', 1 / Qd], ['E05', 1 / (Qd * 0.8)])
    if (p.broom) out.push(['E73', 1 / (Qd * 0.9)])
    return out
  },

  // Precast unit supplied to site: the unit, loading crane and trailer hours for one unit
  // (h hours per unit), labour 4 workers and 1 foreman while loading.
  // Dunnage timber 0.015 m3 per unit (0.005 for slabs) is lost in transport.
  pracetak(p) {
    const h = p.h
    const hl = p.hl ?? 1.5
    return [
      ['L01', 4 * hl],
      ['L02', hl],
      ['L03', hl],
      [p.mat, 1],
      ['M19a', hl < 1 ? 0.005 : 0.015],
      [p.crane ?? 'E31', hl],
      [p.truck ?? 'E91', h],
    ]
  },

  // Erection of a precast unit: h crane hours per unit (two cranes in tandem when c2=1,
  // or a launching gantry), generator, hydraulic jack, grout/epoxy bedding, temporary bracing
  // timber and one set of temporary fixing bolts and plates per unit.
  ereksi(p) {
    const h = p.h
    const out = [
      ['L01', 6 * h],
      ['L02', 2 * h],
      ['L03', h],
      ['L10', h],
    ]
    if (p.bed) out.push(['M64', p.bed])
    if (p.brace) out.push(['M19', p.brace])
    if (p.strand) out.push(['M69', p.strand])
    out.push(['M57a', 1])
    if (p.lg) out.push(['E62', h])
    else out.push([p.crane ?? 'E31', h * (p.c2 ? 2 : 1)])
    out.push(['E12', h], ['E66', h * 0.5])
    if (p.strand) out.push(['E64', h])
    return out
  },

  // Piles supplied per metre: the pile, loading crane and trailer at Q metres per hour.
  tiang(p) {
    const Q = p.Q ?? 20
    return [
      ['L01', 4 / Q],
      ['L03', 1 / Q],
      [p.mat, p.loss ?? 1.02],
      ['E07', 1 / Q],
      [p.truck ?? 'E29', 1 / (Q * 0.8)],
    ]
  },

  // Pile driving per metre: hammer, service crane, welding set and electrode for splices,
  // generator set; output Q metres per hour; a pile cushion every 30 m driven; a shoe or
  // splice plate (shoe=<code>) every seg metres (12 unless stated).
  pancang(p) {
    const Q = p.Q ?? 6
    const out = labour(Q, { P: p.P ?? 4, T: 1, M: 1 })
    if (p.el) out.push(['M56', p.el])
    if (p.shoe) out.push([p.shoe, 1 / (p.seg ?? 12)])
    out.push(['M78a', 1 / (p.cush ?? 30)])
    out.push([p.ham ?? 'E30', 1 / Q], ['E07', 1 / Q])
    if (p.el) out.push(['E32', 1 / (Q * 1.5)])
    out.push(['E12', 1 / Q])
    return out
  },

  // Bored pile per metre of diameter D mm: concrete and reinforcement as finished-work
  // components (XA), bentonite, temporary casing loss, sonic-logging tubes (2 or 3 per metre);
  // boring machine at Q m/h, crane,
  // desander, pump, generator, spoil haul; crew per machine hour.
  borpile(p) {
    const D = p.D / 1000
    const A = (Math.PI * D * D) / 4
    const Q = p.Q ?? Math.max(0.6, 3.2 * Math.pow(0.8 / D, 1.3))
    const out = labour(Q, { P: p.P ?? 6, T: 2, M: 1, K: 1 })
    out.push(
      ['XA.01', A * 1.1],
      ['XA.02', A * (p.ratio ?? 110)],
      ['M58', A * 30],
      ['M65', Math.PI * D * 0.012 * 7850 * 0.04],
      ['M58a', D >= 0.8 ? 3 : 2],
    )
    out.push(
      [D > 1.1 ? 'E50' : 'E33', 1 / Q],
      ['E07', 1 / Q],
      ['E98', 1 / Q],
      ['E22', 1 / Q],
      ['E12', 1 / Q],
      ['E35', (A * 1.3) / prod.dt({ L: 5, Q1: 0, T4: 10 })],
    )
    return out
  },

  // Generic crew (most of the smaller analyses): a crew of P workers, T craftsmen, M foremen
  // and K head craftsmen whose output is Q units per hour; materials "mat" as stated
  // quantities per unit; equipment "eq" working with the crew (1 ÷ Q each) or "eqq" with an
  // own output ("code:output per hour"); "alb" an amount in rupiah of small tools.
  kerja(p) {
    const Q = p.Q
    const out = labour(Q, { P: p.P ?? 0, T: p.T ?? 0, M: p.M ?? 0, K: p.K ?? 0 })
    for (const [c, q] of list(p.mat)) out.push([c, Number(q)])
    for (const [c] of list(p.eq)) out.push([c, 1 / Q])
    for (const [c, v] of list(p.eqq)) out.push([c, 1 / output(v)])
    for (const [c, q] of list(p.fix)) out.push([c, Number(q)])
    if (p.alb) out.push(['ALB', p.alb])
    return out
  },

  // Cement-concrete pavement per m3, flexural strength fs 4.5 or 5 MPa; fixed forms
  // ("tetap": finisher and vibrator) or slipform paver ("gelincir", with texturing and curing
  // machine); CRCP adds continuous reinforcement on a plastic separation film; fast track
  // adds an accelerator; gs adds a generator set. Dowels 6.2 kg, tie bars 1.6 kg, joint
  // sealant 0.45 kg and backer rod 3.3 m per m3 (joints every 5 m on a 25 cm slab).
  rigid(p) {
    const Q = p.form === 'gelincir' ? 40 : 8
    const cem = p.fast ? 480 : p.fs >= 5 ? 440 : 410
    const out = [
      ['L01', (p.form === 'gelincir' ? 10 : 8) / Q],
      ['L02', (p.form === 'gelincir' ? 2 : 4) / Q],
      ['L03', 1 / Q],
    ]
    out.push(['M12', cem * 1.02], ['M01a', 0.47 * 1.05], ['M03', 0.78 * 1.05], ['M50', 175], ['M51', 2])
    if (p.fast) out.push(['M52', 5])
    out.push(['M53', 6.2], ['M54', 1.6])
    if (p.crcp) out.push(['M45', 42], ['M14', 0.6], ['M23', 3.4])
    out.push(['M49', 1.3], ['M55', 0.45], ['M55a', 3.3])
    if (p.form !== 'gelincir') out.push(['M30', 0.008], ['M18', 0.06])
    out.push(['E80', 1 / (40 * 0.83)], ['E49', 1 / 5.2], ['E15', 1 / prod.wl()])
    if (p.form === 'gelincir') out.push(['E42', 1 / Q], ['E56', 1 / Q])
    else out.push(['E105', 1 / Q], ['E20', 1 / Q])
    out.push(['E57', 1 / 12], ['E23', 1 / prod.water(230)])
    if (p.gs) out.push(['E12', 1 / Q])
    return out
  },

  // Caisson wall per metre, outer diameter D cm, wall t m: concrete and reinforcement of the
  // ring (XA items, 100 kg/m3), clamshell excavation inside, crane, pump, generator, spoil.
  sumuran(p) {
    const Do = p.D / 100
    const Di = Do - 2 * p.t
    const A = (Math.PI * (Do * Do - Di * Di)) / 4
    const V = (Math.PI * Di * Di) / 4
    const Q = 0.3 * Math.pow(2.5 / Do, 1.2)
    const out = labour(Q, { P: 6, T: 2, M: 1, K: 1 })
    out.push(['XA.01', A * 1.05], ['XA.02', A * 100], ['M30', A * 0.03], ['M19', A * 0.02])
    out.push(
      ['E99', 1 / Q],
      ['E07', 1 / Q],
      ['E22', 1 / Q],
      ['E12', 1 / Q],
      ['E35', (V * 1.25) / prod.dt({ L: 3, Q1: 0, T4: 10 })],
    )
    return out
  },
}

export function componentsOf(row, params) {
  const fn = RECIPES[row.recipe]
  if (!fn) throw new Error(`analyses.tsv line ${row._line}: unknown recipe "${row.recipe}"`)
  const comps = fn(params, row)
  return comps.map(([k, q]) => {
    if (typeof q !== 'number' || !Number.isFinite(q)) {
      throw new Error(`analyses.tsv line ${row._line} (${row.code}): bad coefficient for ${k}`)
    }
    return [k, r7(q)]
  })
}
