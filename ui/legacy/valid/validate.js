// The validation of an estimate at three levels: 1 the values as entered, 2 their
// integration (references, schedule, recap, independent recomputation), 3 the final
// document (project identity and a read-back of the printed numbers). Pure but for the
// rendering of three report sections at level 3.

import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { fq, rp } from '../../shared/format.js'
import { planOf } from '../sched/plan-memo.js'
import { SEC, secTitle } from '../report/registry.js'
import { lapBody } from '../report/body.js'
import { dataRules, finding } from './rules-data.js'
import { techRules } from './rules-tech.js'
import { intRules } from './rules-int.js'
import { indep } from './indep.js'
import { repCheck } from './readback.js'

const READ = ['rekap', 'rab', 'kurva']
const NEEDED = new Set(['rekap', 'rab'])

// The three sections framed as they print; the S-curve is read only when it is there.
export function reportMarkup(c, P) {
  for (const id of READ)
    if (NEEDED.has(id) && typeof SEC[id] !== 'function')
      throw new Error('bagian “' + secTitle(id) + '” belum tersedia')
  return lapBody(READ, c, P)
}

// Read-back checks of the printed report; a render that throws is the one failing check.
export function readBack(c, P, D, render = reportMarkup) {
  let markup
  try {
    markup = render(c, P)
  } catch (e) {
    const t = 'Laporan gagal disusun: ' + (e && e.message ? e.message : String(e))
    return [{ t, x: null, v: null, ok: false, n: 0, go: 'lap', bad: [] }]
  }
  return repCheck(markup, D, c)
}

const shown = (x, n) => (x == null ? '(tidak ada)' : n ? fq(x) : rp(x))

function final(I, set, rep) {
  const DP = 'Data proyek'
  const blank = k => !String(set[k] ?? '').trim()
  if (blank('proyek')) I.push(finding(3, 'p', DP, 'Nama proyek belum diisi.', 'set'))
  if (blank('lok')) I.push(finding(3, 'p', DP, 'Lokasi proyek belum diisi.', 'set'))
  if (blank('pj'))
    I.push(finding(3, 'p', DP, 'Nama penyusun untuk tanda tangan belum diisi (tab Rekap).', 'rek'))
  const DIFF = 'Hasil laporan berbeda dengan perhitungan aplikasi: '
  for (const ck of rep) {
    if (ck.ok) continue
    let m
    if (ck.v == null) m = ck.t + '.'
    else if (ck.bad && ck.bad.length) {
      const b = ck.bad[0]
      m = DIFF + ck.t + ', ' + ck.bad.length + ' tidak cocok (mis. ' + b.no + ' ' + b.n + ').'
    } else m = DIFF + ck.t + ' tertulis ' + shown(ck.x, ck.n) + ', seharusnya ' + shown(ck.v, ck.n) + '.'
    I.push(finding(3, 'k', 'Laporan', m, ck.go))
  }
}

const count = (I, sv) => I.reduce((n, f) => n + (f.sv === sv), 0)

// full: also level 3. c and P default to a fresh computation of the open estimate.
export function validate(full, c, P, state = S) {
  c = c || calc()
  const I = []
  const t = Date.now()
  if (!dataRules(I, c, state))
    return { I, c, P: P || null, D: null, ig: [], rep: [], k: 1, p: 0, full: false, t }
  techRules(I, c, state)
  P = P || planOf(c, state)
  const D = indep(state)
  const ig = intRules(I, c, P, D)
  let rep = []
  if (full) {
    rep = readBack(c, P, D)
    final(I, state.set || {}, rep)
  }
  return { I, c, P, D, ig, rep, k: count(I, 'k'), p: count(I, 'p'), full: !!full, t }
}
