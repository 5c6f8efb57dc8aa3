// The terms tab "Termin & arus kas": the payment terms, then the terms section as it prints.

import { esc, msg, options } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { num, fmtIn } from '../../shared/format.js'
import { secScreen } from '../report/body.js'
import { planOf } from '../sched/plan-memo.js'
import { printSec } from '../page/print-sec.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { TER, terEdit } from '../sched/terms.js'

// [field, label, hint]
const NUMS = [
  ['um', 'Uang muka (%)', 'maks. 30% usaha kecil, 20% non-kecil'],
  ['ret', 'Retensi (%)', 'umumnya 5%'],
  ['lag', 'Jeda pembayaran (hari)', 'sejak progres tercapai'],
  ['mp', 'Masa pemeliharaan (hari)', ''],
]
const hint = t => (t ? '<small class="comp">' + esc(t) + '</small>' : '')

const numInput = (key, label, value, h) =>
  '<label>' +
  esc(label) +
  '<input data-ter="' +
  key +
  '" inputmode="decimal" value="' +
  esc(fmtIn(num(value))) +
  '">' +
  hint(h) +
  '</label>'

function inputs(T, cal) {
  return (
    '<section class="card tset"><div class="fgrid">' +
    NUMS.map(([k, l, h]) => numInput(k, l, T[k], h)).join('') +
    '<label>Syarat progres tiap termin (%)<input data-ter="tl" placeholder="25, 50, 75, 100" value="' +
    esc(T.tl) +
    '">' +
    hint('pisahkan dengan koma, mis. 30, 60, 100') +
    '</label>' +
    numInput('bo', 'Biaya pelaksanaan (% nilai pekerjaan)', T.bo, 'tanpa keuntungan') +
    '<label>Tampilkan arus kas per<select data-ter="per"' +
    (cal ? '' : ' disabled') +
    '>' +
    options(
      [
        ['m', 'minggu'],
        ['b', cal ? 'bulan' : 'bulan (isi tanggal mulai di Jadwal)'],
      ],
      T.per === 'b' && cal ? 'b' : 'm',
    ) +
    '</select></label></div></section>'
  )
}

export function viewTer() {
  const c = calc()
  const P = planOf(c)
  return (
    '<div class="terv"><div class="bar"><button type="button" class="b" id="terp">Cetak termin &amp; arus kas</button>' +
    '<button type="button" class="b g" data-go="jad">Atur jadwal</button></div>' +
    inputs(TER(), !!(P && P.cal)) +
    (c.rows.length ? secScreen('ter', c, P) : '<p class="empty">Isi RAB dulu.</p>') +
    '</div>'
  )
}

export function bindTer(root, redraw) {
  const box = root.querySelector('.terv')
  if (!box) return
  box.querySelector('#terp')?.addEventListener('click', () => printSec('ter').catch(e => toast(msg(e))))
  box.addEventListener('change', e => {
    const field = e.target?.getAttribute?.('data-ter')
    if (!field) return
    if (!S.set) S.set = {}
    S.set.ter = terEdit(S.set.ter, field, e.target.value)
    save()
    redraw()
  })
}

export const terView = { html: viewTer, bind: bindTer }
