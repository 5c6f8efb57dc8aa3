// The audit history block of the validation tab: newest entries first, each with what
// changed, the rows it moved and what the changes explain of the bill sum.

import { esc, row, raw, NUM } from '../../shared/text.js'
import { rp, fq, fmtDT, roundStep, money } from '../../shared/format.js'
import { ask } from '../kit/ask.js'
import { redraw } from '../kit/drawn.js'
import { AUD_MAX, audClear, audEntries } from './record.js'
import { audExport } from './csv.js'

const SHOWN = 60
const MINUS = '\u2212'

// "+Rp1.500.000" / "−Rp1.500.000" / "Rp 0".
function signed(d) {
  const r = roundStep(Math.abs(d), 1)
  if (!r) return { text: money(0), cls: '' }
  return { text: (d > 0 ? '+' : MINUS) + money(r, { prefix: 'Rp' }), cls: d > 0 ? ' up' : ' dn' }
}

function value(v, f, unit) {
  if (v == null) return '–'
  if (f === 'rp') return rp(v) + (unit ? '/' + unit : '')
  if (f === 's') return String(v)
  return fq(v) + (unit ? ' ' + unit : '')
}

const moneyCell = v => [money(v), NUM]

function changeRow(c) {
  const effect = (c[7] ? '(ke total) ' : '') + rp(c[4])
  return row([
    c[0] + ': ' + c[1],
    [value(c[2], c[5], c[6]), NUM],
    [value(c[3], c[5], c[6]), NUM],
    [effect, NUM],
  ])
}

function rowLine(r) {
  const unit = r[8] ? ' ' + r[8] : ''
  const vol = r[4] !== r[5] ? fq(r[4]) + ' → ' + fq(r[5]) + unit : fq(r[5]) + unit
  return row(
    [
      raw(
        esc('↳ Item ' + r[0] + ' ' + r[1] + ' · volume ' + vol) +
          '<br><small>' +
          esc('harga satuan ' + rp(r[2]) + ' → ' + rp(r[3])) +
          '</small>',
      ),
      moneyCell(r[6]),
      moneyCell(r[7]),
      moneyCell(r[7] - r[6]),
    ],
    { class: 'mut' },
  )
}

const sumRow = (label, a, b) => row([label, moneyCell(a), moneyCell(b), moneyCell(b - a)], { class: 'sum' })

function trace(e) {
  if (!e.ch.length)
    return 'Nilai berubah tanpa perubahan parameter yang tercatat (mis. data dibuka dari file lain).'
  const parts = e.ch
    .filter(c => !c[7] && Math.abs(c[4]) >= 0.5)
    .map(c => c[0] + ' ' + c[1] + ' ' + (c[4] > 0 ? '+' : MINUS) + rp(Math.abs(c[4])))
  let t = 'Penelusuran: ' + (parts.length ? parts.join('; ') : 'tidak ada dampak biaya')
  if (Math.abs(e.rest) >= 1)
    t += '; sisa ' + rp(e.rest) + ' dari gabungan beberapa perubahan sekaligus atau pembulatan'
  return t + '.'
}

function headline(ch) {
  if (!ch.length) return 'Perubahan lain'
  const t = ch
    .slice(0, 2)
    .map(c => c[0] + ' ' + c[1])
    .join('; ')
  return ch.length > 2 ? t + ' dan ' + (ch.length - 2) + ' perubahan lain' : t
}

// Markup of one entry.
export function audEntry(e) {
  const when = '<span class="aut">' + esc(fmtDT(e.t)) + '</span>'
  if (e.init)
    return '<div class="aue aui">' + when + ' ' + esc('Titik awal pencatatan · total ' + rp(e.t1)) + '</div>'
  const d = signed(e.t1 - e.t0)
  const ef = e.ef
  const more = (e.en || 0) - ef.length
  return (
    '<details class="aue"><summary>' +
    when +
    '<span class="aus">' +
    esc(headline(e.ch)) +
    '</span><span class="aud' +
    d.cls +
    '">' +
    esc(d.text) +
    '</span></summary><table class="aub"><thead><tr><th>Parameter</th><th>Sebelum</th><th>Sesudah</th>' +
    '<th>Dampak ke jumlah RAB</th></tr></thead><tbody>' +
    e.ch.map(changeRow).join('') +
    ef.map(rowLine).join('') +
    (more > 0 ? row([['… dan ' + more + ' item lain ikut berubah', { colspan: 4 }]], { class: 'mut' }) : '') +
    sumRow('Jumlah RAB (sebelum PPN)', e.s0, e.s1) +
    sumRow('Total (termasuk PPN)', e.t0, e.t1) +
    '</tbody></table><p class="aup">' +
    esc(trace(e)) +
    '</p></details>'
  )
}

export function auditHistory() {
  const L = audEntries()
  const off = L.length ? '' : ' disabled'
  const list = L.length
    ? L.slice(-SHOWN).reverse().map(audEntry).join('')
    : '<p class="empty">Belum ada catatan. Riwayat mulai tercatat setelah ada perubahan data.</p>'
  return (
    '<section class="card audh" id="audh"><h2>Riwayat perhitungan (audit trail)</h2><p class="comp">' +
    esc(
      'Setiap perubahan harga, koefisien, volume, item, BU&K, dan PPN dicatat otomatis bersama dampaknya, ' +
        'sehingga selisih anggaran bisa ditelusuri ke sumbernya. Tersimpan bersama proyek (' +
        L.length +
        ' catatan, maks. ' +
        AUD_MAX +
        ' terakhir).',
    ) +
    '</p><div class="bar"><button type="button" class="b g" id="audx"' +
    off +
    '>Ekspor riwayat (CSV)</button><button type="button" class="b g" id="audc"' +
    off +
    '>Kosongkan riwayat</button></div><div class="aul">' +
    list +
    '</div></section>'
  )
}

export const AUD_CLEAR_Q =
  'Kosongkan seluruh riwayat perhitungan proyek ini? Pencatatan dimulai lagi dari kondisi sekarang.'

export function bindAuditHistory(root) {
  root.querySelector('#audx')?.addEventListener('click', () => {
    audExport()
  })
  root.querySelector('#audc')?.addEventListener('click', async () => {
    if (!(await ask(AUD_CLEAR_Q, { ok: 'Kosongkan' }))) return
    audClear()
    redraw()
  })
}
