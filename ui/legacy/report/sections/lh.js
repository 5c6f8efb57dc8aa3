// The period report of the field reports: the days, labour and material balances, the
// photos and the signatures.

import { esc, row, raw, NUM } from '../../../shared/text.js'
import { S, hsdOf } from '../../core/state.js'
import { num } from '../../../shared/format.js'
import { table } from '../markup.js'
import { lhRange, matBal, persons, rainy } from '../../exec/log.js'
import { isoShort, isoLong, fromIso, weekOfDate } from '../../exec/dates.js'
import { monData, monLast } from '../../exec/mon.js'
import { FOTO, fotosShown } from '../../exec/photos.js'
import { ttd3, tglNow, penyedia } from '../../exec/sign.js'
import { c2 } from './mon.js'

const dash = t => raw(String(t ?? '').trim() ? esc(t).replace(/\n/g, '<br>') : '-')
const nameOf = k => hsdOf(k)?.n || k
const unitOf = k => hsdOf(k)?.s || ''
const n3 = x => x.toFixed(3).replace('.', ',')

function heading(from, to, list) {
  const rain = list.filter(rainy)
  const hours = list.reduce((s, r) => s + (num(r.jh) > 0 ? num(r.jh) : 0), 0)
  const head =
    from === to
      ? 'Laporan harian: ' + isoLong(from)
      : 'Laporan periode: ' + isoLong(from) + ' s.d. ' + isoLong(to)
  return (
    '<p><b>' +
    esc(head) +
    '</b>' +
    esc(
      ' · ' +
        list.length +
        ' hari tercatat · ' +
        rain.length +
        ' hari hujan' +
        (hours > 0 ? ' (' + hours + ' jam)' : ''),
    ) +
    '</p>'
  )
}

function progress(c, P, to) {
  const last = monLast(S.mon)
  if (!last || !P || !P.cal || !P.t0) return ''
  const w = Math.min(weekOfDate(P.t0, fromIso(to)), last)
  const D = monData(c, P, w, S.mon)
  const sg = x => (x >= 0 ? '+' : '') + c2(x)
  return (
    '<p>Progres fisik s.d. minggu ke-' +
    w +
    ' (dari Monitoring progres): rencana <b>' +
    c2(D.P) +
    '%</b>, realisasi <b>' +
    c2(D.R) +
    '%</b>, deviasi <b>' +
    sg(D.dev) +
    '%</b>.</p>'
  )
}

function dayRow(r) {
  const tk = Object.entries(r.tk || {}).filter(([, n]) => num(n) > 0)
  const mats = (r.m || [])
    .filter(m => num(m.i) > 0)
    .map(m => nameOf(m.k) + ' ' + m.i + ' ' + unitOf(m.k))
    .join(', ')
  const matLines = [mats, r.mt, r.al].filter(t => String(t ?? '').trim())
  return row([
    isoShort(r.d),
    raw(esc(r.cu) + (num(r.jh) > 0 ? '<br>' + esc('hujan ' + r.jh + ' jam') : '')),
    raw(
      tk.length
        ? tk.map(([n, k]) => esc(k + ' ' + n)).join('<br>') + '<br><b>' + esc(persons(r)) + ' orang</b>'
        : '-',
    ),
    dash(r.kj),
    raw(matLines.length ? matLines.map(t => esc(t)).join('<br>') : '-'),
    dash(r.kd),
  ])
}

function crewTotals(list) {
  const sum = new Map()
  for (const r of list)
    for (const [n, k] of Object.entries(r.tk || {})) if (num(k) > 0) sum.set(n, (sum.get(n) || 0) + num(k))
  if (!sum.size) return ''
  let all = 0
  const body =
    [...sum]
      .map(([n, k]) => {
        all += k
        return row([n, [k, NUM]])
      })
      .join('') + row(['Total', [all, NUM]], { class: 'tot' })
  return '<h3>Rekap tenaga kerja (orang-hari)</h3>' + table([['Tenaga kerja'], ['Orang-hari', true]], body)
}

function materials(c, from, to) {
  const rows = matBal(S.log, from, to, hsdOf, c.need)
  if (!rows.length) return ''
  const body = rows
    .map(b => {
      const p = b.need > 0 ? (b.cu / b.need) * 100 : 0
      const over = b.need > 0 && b.cu > 1.05 * b.need
      const share = p.toFixed(1).replace('.', ',')
      return row([
        b.n,
        b.s,
        [n3(b.pi), NUM],
        [n3(b.pu), NUM],
        [n3(b.cu), NUM],
        [n3(b.need), NUM],
        [over ? raw('<b class="neg">' + share + '</b>') : share, NUM],
        [n3(b.st), { num: true, cls: b.st < 0 ? 'neg' : '' }],
      ])
    })
    .join('')
  return (
    '<h3>Penggunaan bahan</h3>' +
    table(
      [
        ['Bahan'],
        ['Sat.'],
        ['Masuk periode ini', true],
        ['Terpakai periode ini', true],
        ['Total terpakai s.d. ' + isoShort(to), true],
        ['Kebutuhan RAB', true],
        ['% terpakai', true],
        ['Stok di lapangan', true],
      ],
      body,
    ) +
    '<p class="comp rnote">Stok di lapangan = total masuk − total terpakai sejak laporan pertama. Persen terpakai berwarna merah bila melebihi 105% kebutuhan RAB (periksa pemborosan atau volume tambah).</p>'
  )
}

function photos(list) {
  const figs = list.flatMap(r =>
    (r.f || []).map(
      f =>
        '<figure>' +
        (FOTO[f.id]
          ? '<img src="' + esc(FOTO[f.id]) + '" alt="">'
          : '<div class="lfm">foto belum dimuat</div>') +
        '<figcaption>' +
        esc(isoShort(r.d) + (String(f.c ?? '').trim() ? ' – ' + f.c : '')) +
        '</figcaption></figure>',
    ),
  )
  return figs.length ? '<h3>Dokumentasi foto</h3><div class="lfg">' + figs.join('') + '</div>' : ''
}

export function secLh(c, P) {
  fotosShown(S.log)
  const set = S.set || {}
  const [from, to] = lhRange(set, S.log)
  const list = (S.log || [])
    .filter(r => r.d >= from && r.d <= to)
    .sort((a, b) => (a.d < b.d ? -1 : a.d > b.d ? 1 : 0))
  if (!list.length)
    return (
      '<p class="empty">' +
      esc('Tidak ada laporan harian pada ' + isoShort(from) + ' – ' + isoShort(to) + '.') +
      '</p>'
    )
  const who = penyedia(set)
  return (
    heading(from, to, list) +
    progress(c, P, to) +
    table(
      [
        ['Tanggal', false, '10%'],
        ['Cuaca', false, '10%'],
        ['Tenaga kerja di lapangan', false, '15%'],
        ['Pekerjaan yang dilaksanakan'],
        ['Material masuk / alat'],
        ['Kendala dan catatan'],
      ],
      list.map(dayRow).join(''),
    ) +
    crewTotals(list) +
    materials(c, from, to) +
    photos(list) +
    '<p class="tgl">' +
    esc(tglNow(set)) +
    '</p>' +
    ttd3([
      ['Dibuat oleh pelaksana,', who.dir, who.pt],
      ['Diperiksa pengawas,', set.pws, ''],
      ['Diketahui,', set.ppk, ''],
    ])
  )
}
