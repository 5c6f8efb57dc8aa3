// Report section "prod": the productivity calculation behind every manual analysis made
// from it whose analysis still exists.

import { esc, raw, NUM, row } from '../../../shared/text.js'
import { S, ahspOf, hsdOf } from '../../core/state.js'
import { fq, roundDp } from '../../../shared/format.js'
import { SEC } from '../registry.js'
import { catN, table } from '../markup.js'
import { PPARAMS, ptype } from '../../cost/prod.js'

const five = x => new Intl.NumberFormat('id-ID', { maximumFractionDigits: 5 }).format(roundDp(x, 5))
const two = x =>
  new Intl.NumberFormat('id-ID', { minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(x)
const lines = list => list.map(esc).join('<br>')

const EMPTY =
  'Belum ada AHSP manual dari perhitungan produktivitas alat. Buka tab AHSP → “Hitung produktivitas alat berat”.'

function recRow(rec, i) {
  const a = ahspOf(rec.k)
  const [t, label, unit] = ptype(rec.t)
  const eq = rec.al ? hsdOf(rec.al) : null
  const names = new Map((PPARAMS[t] || []).map(([k, l]) => [k, l]))
  const params = Object.entries(rec.p || {}).map(([k, v]) => (names.get(k) || k) + ' = ' + fq(v))
  params.push('Jam kerja efektif Tk = ' + fq(rec.Tk || 7) + ' jam/hari')
  const Q = +rec.Q || 0
  const coefs = Q > 0 ? ['Alat = 1 ÷ Q = ' + five(1 / Q) + ' jam'] : []
  if (Q > 0 && +rec.P > 0) coefs.push('Pekerja = ' + fq(rec.P) + ' ÷ Q = ' + five(rec.P / Q) + ' jam')
  if (Q > 0 && +rec.M > 0) coefs.push('Mandor = ' + fq(rec.M) + ' ÷ Q = ' + five(rec.M / Q) + ' jam')
  return row([
    i + 1,
    raw(
      '<b>' +
        esc(rec.k) +
        '</b> ' +
        esc(a.n || '') +
        '<br><small>' +
        esc(label + (eq ? ' · ' + eq.k + ' ' + eq.n : '')) +
        '</small>',
    ),
    raw(lines(params)),
    raw(lines([rec.f || '', rec.d || ''].filter(Boolean))),
    [two(Q) + ' ' + unit, NUM],
    raw(lines(coefs)),
  ])
}

export function secProd() {
  const list = (Array.isArray(S.set?.prdL) ? S.set.prdL : []).filter(r => r && ahspOf(r.k))
  if (!list.length) return '<p class="comp rnote">' + esc(EMPTY) + '</p>'
  return (
    table(
      [
        ['No', false, '5%'],
        ['AHSP manual / alat', false, '22%'],
        ['Parameter'],
        ['Rumus dan perhitungan'],
        ['Q (per jam)', true, '11%'],
        ['Koefisien per satuan', false, '18%'],
      ],
      list.map(recRow).join(''),
    ) +
    catN([
      'Rumus kapasitas produksi mengikuti uraian analisa pada lampiran V AHSP Bidang Jalantara (SE DJBK No. 47/SE/DK/2026). Koefisien contoh analisa bersifat informatif dan disesuaikan dengan kondisi lapangan.',
    ])
  )
}

SEC.prod = secProd
