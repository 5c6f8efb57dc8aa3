// The scope buttons above a list tab: one per [value, id, label], with its count, the chosen
// one filled. `data` names an attribute that carries the value, where the tab reads it.

import { esc } from '../../shared/text.js'

export const scopeButtons = (scopes, scope, counts, data = '') =>
  scopes
    .map(
      ([v, id, label]) =>
        '<button type="button" id="' +
        id +
        (data ? '" data-' + data + '="' + v : '') +
        '" class="b' +
        (scope === v ? '' : ' g') +
        '">' +
        esc(label) +
        ' (' +
        counts[v] +
        ')</button>',
    )
    .join('')
