// The printed recap: section sums, totals, the amount in words, the notes box and the
// preparer's signature. Markup only.

import { esc } from '../../text.js'
import { S } from '../core/state.js'
import { rp, terbilang } from '../core/format.js'
import { bulat } from '../core/calc.js'

const MONTHS = [
  'Januari',
  'Februari',
  'Maret',
  'April',
  'Mei',
  'Juni',
  'Juli',
  'Agustus',
  'September',
  'Oktober',
  'November',
  'Desember',
]

// "2026-12-15" → "15 Desember 2026"; read as written, whatever the time zone.
export function longDate(iso) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(iso ?? ''))
  if (!m || +m[2] < 1 || +m[2] > 12) return ''
  return +m[3] + ' ' + MONTHS[+m[2] - 1] + ' ' + m[1]
}

// One note a line, without a leading list marker.
export const noteLines = text =>
  String(text ?? '')
    .split(/\r?\n/)
    .map(l => l.replace(/^\s*(?:\d+[.)]|[-•*])?\s*/, '').trim())
    .filter(Boolean)

export function rcatHTML(set = S.set || {}) {
  if (set.rcm === 'tidak') return ''
  const lines = noteLines(set.rcat)
  const body = lines.length
    ? '<ol>' + lines.map(l => '<li>' + esc(l) + '</li>').join('') + '</ol>'
    : '<div class="rcl"></div><div class="rcl"></div><div class="rcl"></div>'
  return '<div class="rcat"><b>Catatan:</b>' + body + '</div>'
}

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

export function secRekap(c) {
  const set = S.set || {}
  const rate = set.ppn == null ? 11 : +set.ppn || 0
  const total = bulat(c.total)
  const line = (cls, label, x) =>
    '<tr class="' + cls + '"><td></td><td>' + esc(label) + '</td><td class="n">' + esc(rp(x)) + '</td></tr>'
  return (
    '<h2>Rekapitulasi RAB</h2>' +
    (set.proyek ? '<p>' + esc(set.proyek) + '</p>' : '') +
    '<table><colgroup><col style="width:8%"><col><col style="width:28%"></colgroup>' +
    '<thead><tr><th>No</th><th>Uraian pekerjaan</th><th class="n">Jumlah harga</th></tr></thead><tbody>' +
    c.gs
      .map(
        g =>
          '<tr data-chk="g' +
          esc(g.id) +
          '"><td>' +
          esc(g.no) +
          '</td><td>' +
          esc(g.n) +
          '</td><td class="n">' +
          esc(rp(g.sum)) +
          '</td></tr>',
      )
      .join('') +
    line('sj', 'Jumlah', c.sub) +
    line('', 'PPN ' + rate.toLocaleString('id-ID') + '%', c.ppn) +
    line('tt', 'Total', c.total) +
    line('big', 'Dibulatkan', total) +
    '</tbody></table>' +
    '<p class="tbl">Terbilang: ' +
    esc(terbilang(total)) +
    '</p>' +
    rcatHTML(set) +
    signature(set)
  )
}
