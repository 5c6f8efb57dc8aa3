// The duration analysis of one bill row: its coefficients, the crew choices and the days
// each gives; choosing one stores the crew.

import { esc, raw, NUM, row } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { fq } from '../../shared/format.js'
import { capOf, maOf } from '../plan/settings.js'
import { planOf } from './plan-memo.js'
import { save } from '../persist/autosave.js'
import { openDialog } from '../kit/overlay.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { crewOptions, labourPerDay } from './jad-edit.js'

export const NO_LABOUR = 'Pekerjaan ini tidak memiliki koefisien tenaga kerja di AHSP-nya.'

function coefRows(x, unit) {
  const A = x.A,
    v = +x.o.r.v
  const list = (A.mech ? [A.key] : []).concat(A.lab)
  return list
    .map(e => {
      const key = e === A.key || (!A.mech && e.k === A.key.k && e.n === A.key.n)
      const name = esc(e.n) + (key ? ' (tenaga kunci)' : '')
      return row([
        raw(key ? '<b>' + name + '</b>' : name),
        [fq(e.q), NUM],
        [fq(e.q * v), NUM],
        [e.q > 0 ? fq(1 / e.q) + ' ' + unit + '/hari' : '-', NUM],
      ])
    })
    .join('')
}

export function openAna(i) {
  const c = calc()
  const P = planOf(c)
  const x = P && P.it[i]
  if (!x || !x.A || !(x.A.oh > 0)) {
    toast(NO_LABOUR)
    return null
  }
  const A = x.A,
    r = x.o.r,
    v = +r.v,
    unit = x.o.a.s || '',
    J = P.J
  const who = A.mech ? 'unit' : 'orang'
  const opts = crewOptions(A.oh)
    .map(o =>
      row(
        [
          o.n + ' ' + who,
          o.D + ' hari',
          labourPerDay(A.lab, v, o.D),
          raw(
            o.n === x.n
              ? '<b>Dipakai</b>'
              : '<button type="button" class="b g sm" data-pakai="' + esc(o.n) + '">Pakai</button>',
          ),
        ],
        { class: o.n === x.n ? 'on' : null },
      ),
    )
    .join('')
  let why = ''
  if (x.sugN > 0) {
    why = 'Saran sistem: ' + x.sugN + ' ' + who + ', ' + x.sug + ' hari'
    if (J.mode === 'kontrak') why += ' (menyesuaikan waktu kontrak)'
    else if (A.mech) why += ' (dibatasi maks. ' + maOf(J) + ' unit ' + A.key.n + ' per pekerjaan)'
    else
      why +=
        ' (regu menurut perbandingan koefisien AHSP, dibatasi maks. ' +
        capOf(J) +
        ' ' +
        A.key.n +
        ' per pekerjaan agar tidak berdesakan di lokasi)'
    if (x.why) why += ' · Hari mulai: ' + x.why
  }
  const body =
    '<p>' +
    esc('Volume ' + fq(v) + ' ' + unit + '. Koefisien AHSP ' + x.o.a.k + ':') +
    '</p><table class="anat"><thead>' +
    row([
      ['Tenaga / alat', { th: true }],
      ['Koefisien (per hari/' + unit + ')', { th: true, num: true }],
      ['Kebutuhan (hari)', { th: true, num: true }],
      ['Produktivitas 1 orang/unit', { th: true, num: true }],
    ]) +
    '</thead><tbody>' +
    coefRows(x, unit) +
    '</tbody></table><p class="comp">Durasi = kebutuhan OH tenaga kunci ÷ jumlah tenaga kunci, dibulatkan ke atas. Tenaga lain = kebutuhan OH-nya ÷ durasi, dibulatkan ke atas.</p><table class="anao"><thead>' +
    row([
      [A.key.n, { th: true }],
      ['Durasi', { th: true }],
      ['Kebutuhan tenaga per hari', { th: true }],
      ['', { th: true }],
    ]) +
    '</thead><tbody>' +
    opts +
    '</tbody></table>'
  const foot =
    (why ? '<p class="comp">' + esc(why) + '</p>' : '') +
    '<button type="button" class="b" data-sug>Pakai saran sistem</button>' +
    '<button type="button" class="b g" data-tutup>Tutup</button>'
  const d = openDialog({ title: 'Analisa durasi: ' + x.o.no + ' ' + x.o.u, body, foot, id: 'anad' })
  d.box.setAttribute('aria-label', 'Analisa durasi')
  const done = () => {
    save()
    d.close()
    redraw()
  }
  const billRow = () => (S.rab || [])[i]
  d.box.addEventListener('click', e => {
    const b = e.target.closest?.('button')
    if (!b) return
    if (b.hasAttribute('data-tutup')) return d.close()
    const target = billRow()
    if (!target) return d.close()
    if (b.hasAttribute('data-pakai')) {
      delete target.d
      target.n = +b.getAttribute('data-pakai')
      done()
    } else if (b.hasAttribute('data-sug')) {
      delete target.d
      delete target.n
      done()
    }
  })
  return d
}
