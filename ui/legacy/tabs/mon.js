// The monitoring tab "Monitoring progres": the chosen week's cards, the realisation table
// and the progress section with its S-curve.

import { esc, msg, row, options, NUM } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { numID, fmtIn } from '../../shared/format.js'
import { secScreen } from '../report/body.js'
import { planOf } from '../sched/plan-memo.js'
import { printSec } from '../page/print-sec.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { monData, monLast, monStat, monValue, monSet, monFill, monWeek } from '../exec/mon.js'
import { c2, signed, monRow } from '../report/sections/mon.js'
import { ev } from '../exec/view.js'

const volMode = () => S.set?.mim === 'v'

const card = (k, v, style = '', sub = '') =>
  '<div class="reco"><div class="rk">' +
  esc(k) +
  '</div><div class="rv"' +
  style +
  '>' +
  esc(v) +
  '</div>' +
  sub +
  '</div>'

function tableOf(D, w) {
  const vm = volMode()
  const rec = (S.mon || {})[w] || {}
  const body = D.rows
    .map(r => {
      const id = r.x.o.r.id
      const carried = !Object.hasOwn(rec, id)
      const vol = +r.x.o.r.v || 0
      const shown = vm ? Math.round((r.re / 100) * vol * 1000) / 1000 : Math.round(r.re * 100) / 100
      const entry =
        '<input class="mre' +
        (carried ? ' carry' : '') +
        '" data-mon="' +
        esc(id) +
        '" inputmode="decimal" value="' +
        esc(fmtIn(shown)) +
        '"> ' +
        esc(vm ? r.x.o.a?.s || '' : '%') +
        ' <button type="button" class="b g sm" data-m100="' +
        esc(id) +
        '" title="Tandai selesai">100%</button>'
      return monRow(r, { mark: '.', entry })
    })
    .join('')
  return (
    '<div class="tsw"><table class="ts mont"><thead><tr><th>No</th><th>Uraian pekerjaan</th><th class="n">Bobot (%)</th><th class="n">Rencana (%)</th><th class="n">Realisasi ' +
    (vm ? '(volume)' : '(%)') +
    '</th><th class="n">Realisasi (%)</th><th class="n">Bobot rencana</th><th class="n">Bobot realisasi</th></tr></thead><tbody>' +
    body +
    row(
      [
        '',
        ['Jumlah', { colspan: 5 }],
        [D.P.toFixed(2), { num: true, 'data-ck': 'mP' }],
        [D.R.toFixed(2), { num: true, 'data-ck': 'mR' }],
      ],
      { class: 'tot' },
    ) +
    '</tbody></table></div>'
  )
}

export function viewMon() {
  const c = calc()
  if (!c.rows.length) return '<p class="empty">Belum ada pekerjaan di RAB.</p>'
  const P = planOf(c)
  const w = monWeek(ev.monW, S.mon)
  const D = monData(c, P, w, S.mon)
  const weeks = Math.max(P?.W || 1, monLast(S.mon), 1)
  const red = D.dev < -0.005
  const opts = options(
    Array.from({ length: weeks }, (_, i) => [
      i + 1,
      'Minggu ke-' + (i + 1) + (Object.hasOwn(S.mon || {}, i + 1) ? ' ✓' : ''),
    ]),
    w,
  )
  return (
    '<div class="monv"><div class="kp">' +
    card('Rencana kumulatif s.d. minggu ' + w, c2(D.P) + '%') +
    card('Realisasi kumulatif', c2(D.R) + '%') +
    card(
      'Deviasi',
      signed(D.dev) + '%',
      ' style="color:' + (red ? '#c0392b' : '#2e8b57') + '"',
      '<div class="rk" data-ck="mstat">' + esc(monStat(D.dev, D.P)) + '</div>',
    ) +
    '</div><div class="bar"><label>Laporan minggu <select id="monw">' +
    opts +
    '</select></label><button type="button" class="b" id="monp">Cetak laporan progres</button></div>' +
    '<div class="hint"><b>Cara mengisi realisasi</b><p>Pilih minggu laporan. Untuk setiap pekerjaan isi yang sudah selesai sampai akhir minggu itu secara kumulatif, sebagai persen 0–100 atau volume terpasang (contoh: dinding bata 120 m², terpasang 30 m² → isi 25 atau 30). Pekerjaan yang belum mulai tetap 0, yang selesai klik “100%”. Nilai minggu sebelumnya terbawa (abu-abu) sampai diubah.</p></div>' +
    '<div class="bar"><label>Isi realisasi dalam <select id="mmode">' +
    options(
      [
        ['p', 'Persen (%)'],
        ['v', 'Volume terpasang'],
      ],
      volMode() ? 'v' : 'p',
    ) +
    '</select></label><button type="button" class="b g" id="mfill">Isi semua sesuai rencana minggu ini</button></div>' +
    tableOf(D, w) +
    secScreen('mon', c, P) +
    '</div>'
  )
}

export function bindMon(root, redraw) {
  const box = root.querySelector('.monv')
  if (!box) return
  const week = () => monWeek(ev.monW, S.mon)
  const done = w => {
    ev.monW = w
    save()
    redraw()
  }
  box.querySelector('#monw')?.addEventListener('change', e => {
    ev.monW = +e.target.value || 0
    redraw()
  })
  box.querySelector('#mmode')?.addEventListener('change', e => {
    S.set.mim = e.target.value === 'v' ? 'v' : 'p'
    save()
    redraw()
  })
  box.querySelector('#monp')?.addEventListener('click', () => printSec('mon').catch(e => toast(msg(e))))
  box.querySelector('#mfill')?.addEventListener('click', () => {
    const c = calc()
    const w = week()
    S.mon = monFill(S.mon || {}, w, planOf(c))
    toast('Realisasi minggu ' + w + ' diisi sesuai rencana. Ubah yang berbeda.')
    done(w)
  })
  box.addEventListener('click', e => {
    const b = e.target.closest?.('[data-m100]')
    if (!b) return
    const w = week()
    S.mon = monSet(S.mon || {}, w, b.getAttribute('data-m100'), 100)
    done(w)
  })
  box.addEventListener('change', e => {
    const id = e.target?.getAttribute?.('data-mon')
    if (!id) return
    const row = (S.rab || []).find(r => r.id === id)
    const w = week()
    const v = monValue(e.target.value, volMode(), +row?.v || 0, numID)
    S.mon = monSet(S.mon || {}, w, id, v)
    done(w)
  })
}

export const monView = { html: viewMon, bind: bindMon }
