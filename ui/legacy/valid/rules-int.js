// Integration: the recap equalities, the schedule and its S-curve, and the bill held
// against its independent recomputation.

import { fq, num, rp } from '../../shared/format.js'
import { linkData } from '../core/link-data.js'
import { near } from '../core/near.js'
import { item, finding } from './rules-data.js'

const F2 = new Intl.NumberFormat('id-ID', { minimumFractionDigits: 2, maximumFractionDigits: 2 })

// The three integrity pairs [title, value, comparison] of a bill and its recomputation.
export const integrity = (c, D) => [
  ['Jumlah semua item (hitung ulang mandiri) = jumlah RAB', D.it, c.sub],
  ['Jumlah per kelompok di Rekapitulasi = jumlah semua item', c.gs.reduce((s, g) => s + g.sum, 0), D.it],
  ['Jumlah + PPN = total', c.sub + c.ppn, D.total],
]

function recap(I, c, P) {
  for (const [title, value, cmp, tol = 0] of linkData(c, P)) {
    if (title.includes('Kurva S')) continue // the schedule rules below speak for it
    if (!near(value, cmp, Math.max(1, tol)))
      I.push(
        finding(2, 'k', 'Keterkaitan', 'Tidak cocok: ' + title + '. Selisih ' + rp(value - cmp) + '.', 'rek'),
      )
  }
}

function schedule(I, c, P) {
  const JS = 'Jadwal & Kurva S'
  for (const it of P.it || []) {
    const row = it.o
    if (!row || !row.a || !(num(row.r.v) > 0) || (it.D > 0 && it.s)) continue
    I.push(
      finding(
        2,
        'k',
        JS,
        item(row) + ' belum masuk jadwal (durasi kosong), bobotnya tidak ikut di Kurva S.',
        'jad',
        {
          ri: row.i,
        },
      ),
    )
  }
  if (c.sub > 0) {
    const share = ((P.wk || []).reduce((s, x) => s + x, 0) / c.sub) * 100
    if (Math.abs(share - 100) > 0.005)
      I.push(finding(2, 'k', JS, 'Total bobot Kurva S ' + F2.format(share) + '%, belum 100%.', 'jad'))
  }
  const kt = num(P.J && P.J.kt)
  if (P.ok === false)
    I.push(
      finding(
        2,
        'p',
        JS,
        'Pekerjaan tidak muat dalam waktu kontrak ' +
          fq(kt) +
          ' hari kalender walau tenaga kerja sudah dimaksimalkan.',
        'jad',
      ),
    )
  else if (kt > 0 && P.kal > kt)
    I.push(
      finding(
        2,
        'p',
        JS,
        'Jadwal ' + fq(P.kal) + ' hari kalender melebihi waktu kontrak ' + fq(kt) + ' hari.',
        'jad',
      ),
    )
}

function recount(I, c, D, ig) {
  const INT = 'Integritas'
  for (const [title, value, cmp] of ig)
    if (!near(value, cmp))
      I.push(
        finding(
          2,
          'k',
          INT,
          'Hitung ulang tidak cocok: ' + title + '. Selisih ' + rp(value - cmp) + '.',
          'val',
        ),
      )
  for (const g of c.gs) {
    const again = D.G[g.id] || 0
    if (!near(g.sum, again))
      I.push(
        finding(
          2,
          'k',
          INT,
          'Subjumlah ' +
            g.n +
            ': aplikasi ' +
            rp(g.sum) +
            ', hitung ulang ' +
            rp(again) +
            ' (selisih ' +
            rp(g.sum - again) +
            ').',
          'rek',
        ),
      )
  }
  for (const row of c.rows) {
    const again = D.R[row.r.id]
    if (again === undefined || near(row.j, again)) continue
    I.push(
      finding(
        2,
        'k',
        INT,
        'Jumlah ' + item(row) + ': aplikasi ' + rp(row.j) + ', hitung ulang ' + rp(again) + '.',
        'rab',
        {
          ri: row.i,
        },
      ),
    )
  }
}

export function intRules(I, c, P, D) {
  const ig = integrity(c, D)
  recap(I, c, P)
  if (P) schedule(I, c, P)
  recount(I, c, D, ig)
  return ig
}
