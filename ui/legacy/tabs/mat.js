// The material tab: the report's material section and the purchase list below it.

import { calc } from '../core/calc.js'
import { secScreen } from '../report/body.js'
import { planOf } from '../sched/plan-memo.js'
import { XL_BUTTON, bindXl } from '../page/report-actions.js'
import { printSec } from '../page/print-sec.js'
import { viewBuy, bindBuy } from './buy.js'

export function viewMat() {
  const c = calc()
  return (
    '<div class="bar"><button type="button" class="b" id="prbl">Cetak daftar belanja</button>' +
    '<button type="button" class="b g" data-go="lap">Cetak lewat Laporan</button>' +
    XL_BUTTON +
    '</div>' +
    secScreen('mat', c, planOf(c)) +
    (c.rows.length ? viewBuy(c) : '')
  )
}

export function bindMat(root) {
  bindXl(root)
  root.querySelector('#prbl')?.addEventListener('click', () => printSec('belanja'))
  bindBuy(root)
}

export const matView = { html: viewMat, bind: bindMat }
