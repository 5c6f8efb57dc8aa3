// Labour needs: the schedule's labour resources, the crew of each item, and the weekly
// head count.

import { esc } from '../../../text.js'
import { crewTxt } from '../../plan/plan.js'
import { SEC } from '../registry.js'
import { money, qty, table, note } from '../markup.js'
import { drawLater } from '../hooks.js'

const NOTE =
  'Jumlah orang = orang-hari dari AHSP dibagi durasi pekerjaan, dibulatkan ke atas. Durasi diatur di tab Jadwal & Kurva S.'

const byCode = new Intl.Collator('id', { numeric: true }).compare

export const resOf = (P, t) =>
  Object.values(P?.res || {})
    .filter(r => r.t === t)
    .sort((x, y) => byCode(x.k, y.k) || byCode(x.n, y.n))

// The largest number of a list, 0 for none (never −Infinity).
export const most = list => (list || []).reduce((m, x) => (x > m ? x : m), 0)

function recap(P) {
  const list = resOf(P, 'A')
  if (!list.length) return '<p class="empty">Belum ada kebutuhan tenaga kerja.</p>'
  let all = 0
  const body = list
    .map((r, i) => {
      const cost = r.q * r.h
      all += cost
      return (
        '<tr><td>' +
        (i + 1) +
        '</td><td>' +
        esc(r.n) +
        '</td><td>' +
        esc(r.s) +
        '</td><td class="n">' +
        qty(r.q) +
        '</td><td class="n">' +
        money(r.h) +
        '</td><td class="n">' +
        money(cost) +
        '</td><td class="n">' +
        esc(r.peak + ' orang') +
        '</td></tr>'
      )
    })
    .join('')
  return table(
    [
      ['No', false, '5%'],
      ['Jenis tenaga kerja'],
      ['Sat.', false, '7%'],
      ['Total kebutuhan', true],
      ['Upah per hari', true],
      ['Total biaya', true],
      ['Jumlah orang maks. per hari', true],
    ],
    body +
      '<tr class="tt"><td></td><td colspan="4">Total biaya upah</td><td class="n">' +
      money(all) +
      '</td><td class="n">' +
      esc(most(P.wkTk) + ' orang (puncak)') +
      '</td></tr>',
    'tkt',
  )
}

function perItem(P) {
  const items = (P?.it || []).filter(x => x.o.a && x.D > 0)
  if (!items.length) return ''
  const body = items
    .map(
      x =>
        '<tr><td>' +
        esc(x.o.no) +
        '</td><td>' +
        esc(x.o.u) +
        '</td><td class="n">' +
        esc(x.D + ' hari') +
        '</td><td>' +
        (x.crew.length ? crewTxt(x.crew, P) : '-') +
        '</td><td class="n">' +
        x.crew.reduce((s, e) => s + e[1], 0) +
        '</td></tr>',
    )
    .join('')
  return table(
    [
      ['No', false, '7%'],
      ['Uraian pekerjaan'],
      ['Durasi', true, '9%'],
      ['Tenaga kerja per hari'],
      ['Jumlah orang', true, '10%'],
    ],
    body,
    'tkit',
  )
}

export function secTk(c, P) {
  return (
    '<h3>Rekap kebutuhan tenaga kerja</h3>' +
    recap(P) +
    '<h3>Kebutuhan tenaga kerja per pekerjaan</h3>' +
    perItem(P) +
    '<h3>Jumlah tenaga kerja per minggu (puncak harian)</h3>' +
    drawLater('tkBars', c, P, 'Minggu ke- (jumlah orang di lapangan)') +
    note(NOTE)
  )
}

SEC.tk = secTk
