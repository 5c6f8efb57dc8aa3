// The equipment tab: where its list comes from, then the report's equipment section.

import { esc } from '../../shared/text.js'
import { calc, typ } from '../core/calc.js'
import { secScreen } from '../report/body.js'
import { planOf } from '../sched/plan-memo.js'
import { XL_BUTTON, bindXl } from '../page/report-actions.js'
import { viewSewa, bindSewa } from '../cost/hire-view.js'
import { openProd } from '../dialogs/prod.js'

const hasEquipment = a => (a.c || []).some(k => typ(k.k) === 'C')
const isManualWork = a => /manual/i.test(a.n || '') || String(a.k || '').startsWith('A.1.')

// How many used analyses carry equipment, and how many manual works carry none.
export function alatCounts(c) {
  const withEq = c.used.filter(hasEquipment).length
  const manual = c.used.filter(a => isManualWork(a) && !hasEquipment(a)).length
  return { used: c.used.length, withEq, manual }
}

function source(c) {
  const n = alatCounts(c)
  return (
    '<p class="comp alsrc">' +
    esc(
      'Daftar ini diambil langsung dari komponen peralatan analisa yang dipakai di RAB: ' +
        n.withEq +
        ' dari ' +
        n.used +
        ' analisa terpakai memuat peralatan' +
        (n.manual ? ', ' + n.manual + ' analisa pekerjaan manual tanpa alat berat' : '') +
        '. Hampir semua analisa AHSP Jalantara sudah bermekanisasi dengan koefisien informatif; ' +
        'koefisiennya bisa dihitung ulang dengan “Hitung produktivitas alat berat” dan sewa alatnya diperiksa dengan “Analisa biaya sewa alat”.',
    ) +
    '</p>'
  )
}

export function viewAlat() {
  const c = calc()
  return (
    '<div class="bar"><button type="button" class="b g" data-go="jad">Atur durasi di Jadwal</button>' +
    '<button type="button" class="b g" id="prdo">Hitung produktivitas alat berat</button>' +
    XL_BUTTON +
    '</div>' +
    (c.rows.length ? source(c) : '') +
    secScreen('alat', c, planOf(c)) +
    viewSewa(c)
  )
}

function bindAlat(root) {
  bindXl(root)
  bindSewa(root)
  root.querySelector('#prdo')?.addEventListener('click', () => openProd())
}

export const alatView = { html: viewAlat, bind: bindAlat }
