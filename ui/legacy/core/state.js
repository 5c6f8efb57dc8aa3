// The open estimate is the one module-held record `S`: every estimator function reads and
// changes it in place, and `replaceState` swaps its whole content (load, reset, restore).

import { num } from '../../shared/format.js'

// Its record keys, as stored:
//   set    project settings {proyek, lok, ta, oh, ppn, rhs, ori, lock, src, …}
//   hsd    basic prices [{k code, n name, s unit, h price, a 1 while automatic}]
//   ahsp   the project's analyses [{k, n, s, g group, nt note, c [{k, q coefficient}], u own}]
//   bag    sections [{id, n}], in bill order
//   rab    bill rows [{id, a analysis code, v volume, b section id, u description,
//          vm 'r' when v is the sum of the detail lines bv, ifk key of the module that
//          sent the row, sg sub-title, vs volume source}]
//   mon, log, revs, aud, buy, sewa, acu, img, recent: monitoring by week, field reports,
//          revisions, audit trail, purchase choices, hire rates, reference prices,
//          images, recently used analyses
export const S = {}

// Counts the changes of `S`, so that what is derived from it (the bill, the schedule) is kept
// for as long as one number stays the same instead of against a copy of its inputs. `save()`,
// every whole replacement and a price map that moved (`buildHM`) count; a change that reaches
// the state in any other way, and is read before its save, calls `touched()` itself.
let changeCount = 0
export const changes = () => changeCount
export function touched() {
  changeCount++
}

export function replaceState(next) {
  for (const k of Object.keys(S)) delete S[k]
  Object.assign(S, next)
  touched()
}

// The built-in AHSP database and what is derived from it once.
export let DB = { v: '', h: [], d: [], a: [] }
export let DBK = new Set()
let DBI = new Map()

export function setDB(db) {
  DB = db
  DBK = new Set(db.h.map(h => h[0]))
  DBI = new Map(db.h.map(h => [h[0], h]))
}

// [code, name, unit, type] of a database basic item.
export const dbItem = code => DBI.get(code)
export const dbTyp = code => DBI.get(code)?.[3]

// Filled in by the parts that own them; the core runs without them.
export const hooks = {
  save() {}, // the one change hook (persistence); only the page's actions call it, see `save`
  smkkSync: null, // brings the safety-cost item's price up to date
  afterAuto: null, // after automatic pricing: regenerates the breakdowns that are still automatic
  isAutoP: null, // (basic-price row) → whether its price counts as automatic
  isDraft: null, // () → whether the latest validation makes every document a draft
  locIkk: null, // () → cost index of the project location
}

// Sample content for a state that was never stored; the first database merge drops it.
export function seed() {
  return {
    set: { oh: 10, ppn: 11, proyek: 'Proyek contoh' },
    hsd: [
      { k: 'L01', n: 'Pekerja', s: 'jam', h: 15000 },
      { k: 'L03', n: 'Mandor', s: 'jam', h: 22000 },
      { k: 'E10', n: 'Excavator 80-140 HP', s: 'jam', h: 650000 },
    ],
    ahsp: [
      {
        k: '3.1.(1)',
        n: 'Galian Biasa',
        s: 'm3',
        d: '',
        g: 'Informatif',
        nt: '',
        w: 2,
        sr: 0,
        c: [
          { k: 'L01', q: 0.0286092 },
          { k: 'L03', q: 0.0143045 },
          { k: 'E10', q: 0.0143045 },
        ],
      },
    ],
    rab: [
      { id: 'r0000001', a: '3.1.(1)', v: 120, b: 'b0', u: '' },
      { id: 'r0000002', a: '3.1.(1)', v: 45.5, b: 'b0', u: 'Galian saluran' },
    ],
    bag: [{ id: 'b0', n: 'Pekerjaan Persiapan' }],
    recent: [],
    acu: {},
    img: { foto: '', logo: '' },
    mon: {},
    buy: {},
    sewa: {},
    revs: [],
    log: [],
    aud: { L: [], s: null },
  }
}

let HM = new Map()
// Each basic-price row as last mapped, with its code and price: [row, code, price, …].
let mapped = []

// Follows every change of the basic prices, and runs at every draw. Rows, codes or prices that
// moved since the last run (a price written in place, the safety-cost price brought up to date)
// are a change of what the bill reads, and are counted as one.
export function buildHM() {
  if (hooks.smkkSync) hooks.smkkSync()
  const list = S.hsd || []
  if (sameRows(list)) return
  HM = new Map()
  mapped = []
  for (const r of list) {
    if (!HM.has(r.k)) HM.set(r.k, r)
    mapped.push(r, r.k, r.h)
  }
  touched()
}

function sameRows(list) {
  if (mapped.length !== list.length * 3) return false
  for (let i = 0; i < list.length; i++) {
    const r = list[i]
    if (mapped[3 * i] !== r || mapped[3 * i + 1] !== r.k || !Object.is(mapped[3 * i + 2], r.h)) return false
  }
  return true
}

export const hsdOf = code => HM.get(code)

export function ahspOf(code) {
  for (const a of S.ahsp || []) if (a.k === code) return a
}

export function newRowId(used) {
  const taken = used || new Set((S.rab || []).map(r => r.id))
  let id
  do id = 'r' + (Math.random().toString(36) + '0000000').slice(2, 9)
  while (taken.has(id))
  taken.add(id)
  return id
}

export function normRab() {
  if (!S.pid) S.pid = 'p0'
  if (!Array.isArray(S.rab)) S.rab = []
  const used = new Set(S.rab.map(r => r.id).filter(Boolean))
  for (const r of S.rab) {
    if (!r.id) r.id = newRowId(used)
    if (!r.vm && Array.isArray(r.bv) && r.bv.length) r.vm = 'r'
  }
}

// Custom basic items "Kost-N".

const KOST = /^Kost-(\d+)$/
const OLD_KOST = /^Kost\/user-(\d+)$/

export const isKost = code => KOST.test(code || '')

export function nextKost() {
  const used = new Set()
  const note = k => {
    const m = KOST.exec(k || '')
    if (m) used.add(+m[1])
  }
  for (const r of S.hsd || []) note(r.k)
  for (const a of S.ahsp || []) for (const c of a.c || []) note(c.k)
  let n = 1
  while (used.has(n)) n++
  return 'Kost-' + n
}

export { nextKost as peekKost }

export function addKost(type, name, unit, price) {
  const k = nextKost()
  S.hsd.push({
    k,
    n: String(name || '').trim(),
    s: String(unit || '').trim(),
    h: num(price),
    t: type === 'A' || type === 'C' ? type : 'B',
  })
  buildHM()
  return k
}

export const kostUse = code => (S.ahsp || []).filter(a => (a.c || []).some(c => c.k === code)).map(a => a.k)

export function migKost() {
  const fix = k => (typeof k === 'string' ? k.replace(OLD_KOST, 'Kost-$1') : k)
  let n = 0
  for (const r of S.hsd || []) {
    const k = fix(r.k)
    if (k !== r.k) {
      r.k = k
      n++
    }
  }
  for (const a of S.ahsp || []) for (const c of a.c || []) c.k = fix(c.k)
  for (const o of codeMaps()) for (const k of Object.keys(o)) moveKey(o, k, fix(k))
  return n
}

// The records keyed by an item or analysis code: purchase units, hire rates, price sources
// and site prices. A renamed code takes its entries along.
const codeMaps = () => [S.buy, S.sewa, S.set?.src, S.set?.sa].filter(Boolean)

function moveKey(o, from, to) {
  if (from === to || !Object.prototype.hasOwnProperty.call(o, from)) return
  o[to] = o[from]
  delete o[from]
}

export function moveCode(from, to) {
  for (const o of codeMaps()) moveKey(o, from, to)
}
