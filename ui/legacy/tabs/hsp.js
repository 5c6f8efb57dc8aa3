// The unit-price list tab: the report's HSP section on screen.

import { secScreen } from '../report/body.js'
import { XL_BUTTON, bindXl } from '../page/report-actions.js'

export const viewHsp = () =>
  '<div class="bar"><button type="button" class="b g" data-go="lap">Cetak lewat Laporan</button>' +
  XL_BUTTON +
  '</div>' +
  secScreen('hsp')

export const hspView = { html: viewHsp, bind: bindXl }
