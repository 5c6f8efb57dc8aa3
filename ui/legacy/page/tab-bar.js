// The grouped tab bar of the page's own header.

import { esc } from '../../shared/text.js'
import { TG, tabTitle } from './tab-ids.js'

export function tabBar(current) {
  return TG.map(
    ([label, ids, cls]) =>
      '<div class="tgg ' +
      cls +
      '" role="presentation"><span class="tg" aria-hidden="true">' +
      esc(label) +
      '</span>' +
      ids
        .map(
          id =>
            '<button type="button" role="tab" data-t="' +
            id +
            '" aria-selected="' +
            (id === current) +
            '">' +
            esc(tabTitle(id)) +
            '</button>',
        )
        .join('') +
      '</div>',
  ).join('')
}
