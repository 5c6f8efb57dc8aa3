// The labour tab: the report's labour section on screen.

import { secScreen } from '../report/body.js'
import { XL_BUTTON, bindXl } from '../page/report-actions.js'

export const viewTk = () =>
  '<div class="bar"><button type="button" class="b g" data-go="jad">Atur durasi di Jadwal</button>' +
  XL_BUTTON +
  '</div>' +
  secScreen('tk')

export const tkView = { html: viewTk, bind: bindXl }
