// The S-curve in figures: key dates of the planned weight, the weekly plan, and the
// realisation where monitoring has recorded it.

import { esc, raw, row, NUM } from '../../../shared/text.js'
import { SEC } from '../registry.js'
import { money, table, dateLong, dateShort } from '../markup.js'
import { drawLater } from '../hooks.js'

const EPS = 1e-6
// Every figure of the table with a decimal comma, except the cumulative weight, which the
// table writes with a decimal point (class dp).
const c2 = x => x.toFixed(2).replace('.', ',')
const MARKS = [25, 50, 75]

// Weekly weights (%) of the plan and their running sum.
export function weights(c, P) {
  const sum = c.sub
  const wk = P && P.T > 0 ? P.wk : []
  const w = wk.map(x => (sum > 0 ? (x / sum) * 100 : 0))
  let run = 0
  return { w, cum: w.map(x => (run += x)) }
}

const comma2 = x => x.toFixed(2).replace('.', ',')

// "minggu ke-3 (21 Desember 2026)", or "-" when the mark is never reached.
function reach(P, cum, mark) {
  const k = cum.findIndex(x => x >= mark - EPS)
  if (k < 0) return '-'
  const lab = P.cal && P.wlab ? P.wlab(k + 1) : null
  return 'minggu ke-' + (k + 1) + (lab ? ' (' + dateLong(lab.b) + ')' : '')
}

// The heaviest week, "-" when no week carries weight.
export function peakWeek(w) {
  let at = -1
  w.forEach((x, k) => {
    if (x > 0 && (at < 0 || x > w[at])) at = k
  })
  return at < 0 ? '-' : comma2(w[at]) + '% pada minggu ke-' + (at + 1)
}

function summary(c, P, w, cum) {
  const rows = [
    ['Nilai pekerjaan (sebelum PPN)', money(c.sub)],
    ['Waktu pelaksanaan', esc(P.kal + ' hari kalender (' + P.T + ' hari kerja, ' + P.W + ' minggu)')],
  ]
  if (P.cal && P.T > 0) rows.push(['Mulai – selesai', esc(dateLong(P.dt(1)) + ' – ' + dateLong(P.dt(P.T)))])
  rows.push(
    ['Bobot rencana 25% / 50% / 75%', esc(MARKS.map(m => reach(P, cum, m)).join(' / '))],
    ['Bobot rencana 100%', esc(reach(P, cum, 100))],
    ['Bobot mingguan terbesar', esc(peakWeek(w))],
  )
  return '<table class="kvt"><tbody>' + rows.map(([k, v]) => row([k, raw(v)])).join('') + '</tbody></table>'
}

function dev(x) {
  const t = (x > 0 ? '+' : '') + c2(x)
  return x < -0.005 ? raw('<span class="neg">' + t + '</span>') : t
}

export function secKurva(c, P) {
  if (!P) return ''
  const { w, cum } = weights(c, P)
  const real = drawLater('monReal', c, P) || []
  const heads = [
    ['Minggu ke-', true, '9%'],
    ...(P.cal ? [['Periode']] : []),
    ['Rencana biaya', true],
    ['Bobot (%)', true],
    ['Bobot kumulatif (%)', true],
    ['Realisasi kumulatif (%)', true],
    ['Deviasi (%)', true],
  ]
  const body = w
    .map((x, k) => {
      const lab = P.cal ? P.wlab(k + 1) : null
      const re = k < real.length && Number.isFinite(real[k]) ? real[k] : null
      return row([
        [k + 1, NUM],
        ...(P.cal ? [lab ? dateShort(lab.a) + ' – ' + dateShort(lab.b) : ''] : []),
        [money(P.wk[k]), NUM],
        [c2(x), NUM],
        [cum[k].toFixed(2), { num: true, cls: 'dp', 'data-ck': k === w.length - 1 ? 'kc' : null }],
        [re == null ? '-' : c2(re), NUM],
        [re == null ? '-' : dev(re - cum[k]), NUM],
      ])
    })
    .join('')
  return summary(c, P, w, cum) + drawLater('kurvaTs', c, P, real) + table(heads, body, 'kvw')
}

SEC.kurva = secKurva
