// Labour needs: the schedule's labour resources, the crew of each item, and the weekly
// head count.

import { esc, NUM, row, raw } from '../../../shared/text.js'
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
      return row([
        i + 1,
        r.n,
        r.s,
        [qty(r.q), NUM],
        [money(r.h), NUM],
        [money(cost), NUM],
        [r.peak + ' orang', NUM],
      ])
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
      row(
        [
          '',
          ['Total biaya upah', { colspan: 4 }],
          [money(all), NUM],
          [most(P.wkTk) + ' orang (puncak)', NUM],
        ],
        { class: 'tt' },
      ),
    'tkt',
  )
}

function perItem(P) {
  const items = (P?.it || []).filter(x => x.o.a && x.D > 0)
  if (!items.length) return ''
  const body = items
    .map(x =>
      row([
        x.o.no,
        x.o.u,
        [x.D + ' hari', NUM],
        raw(x.crew.length ? crewTxt(x.crew, P) : '-'),
        [x.crew.reduce((s, e) => s + e[1], 0), NUM],
      ]),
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
