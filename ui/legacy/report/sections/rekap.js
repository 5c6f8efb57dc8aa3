// Recap: section sums, totals, the rounded total in words, the notes box, the preparer's
// signature and, on a validated estimate, the pass line with its verification code.

import { esc, row } from '../../../shared/text.js'
import { S } from '../../core/state.js'
import { terbilang } from '../../../shared/format.js'
import { bulat } from '../../core/calc.js'
import { latest, isDraft } from '../latest.js'
import { vcode } from '../marks.js'
import { SEC } from '../registry.js'
import { money, ppnRate, longDate, rcatHTML } from '../markup.js'

function signature(set) {
  const place = set.ttdK ? esc(set.ttdK) : '..........................'
  const date = longDate(set.ttdT) || '............................'
  return (
    '<div class="ttd1"><div>' +
    place +
    ', ' +
    esc(date) +
    '</div><div>Disusun oleh,</div>' +
    (set.pembuat ? '<div>' + esc(set.pembuat) + '</div>' : '') +
    '<div class="ttdsp"></div>' +
    (set.pj
      ? '<div><b><u>' + esc(set.pj) + '</u></b></div>'
      : '<div>(.................................)</div>') +
    (set.jab ? '<div>' + esc(set.jab) + '</div>' : '') +
    '</div>'
  )
}

export const PASS =
  'Lolos pemeriksaan otomatis Taksora Jalantara (input, integrasi, final) · kode verifikasi '

// Only a full validation without critical findings earns the line.
const passLine = c =>
  !isDraft() && latest()?.full ? '<p class="vpass">' + esc(PASS + vcode(c)) + '</p>' : ''

export function secRekap(c) {
  const set = S.set || {}
  const total = bulat(c.total)
  const line = (cls, label, x, ck) =>
    row(['', label, [money(x), { num: true, 'data-ck': ck || null }]], { class: cls })
  return (
    '<table class="rkt"><colgroup><col style="width:8%"><col><col style="width:28%"></colgroup><thead>' +
    '<tr><th>No</th><th>Uraian pekerjaan</th><th class="n">Jumlah harga</th></tr>' +
    '</thead><tbody>' +
    c.gs.map(g => row([g.no, g.n, [money(g.sum), { num: true, 'data-ck': 'g' + g.id }]])).join('') +
    line('sj', 'Jumlah', c.sub, 'sub') +
    line('', 'PPN ' + ppnRate(set).toLocaleString('id-ID') + '%', c.ppn, 'ppn') +
    line('tt', 'Total', c.total, 'tot') +
    line('big', 'Dibulatkan', total) +
    '</tbody></table><p class="tbl">Terbilang: ' +
    esc(terbilang(total)) +
    '</p>' +
    rcatHTML(set) +
    signature(set) +
    passLine(c)
  )
}

SEC.rekap = secRekap
