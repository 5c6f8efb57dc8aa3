// The entry controls both kinds of finance view share: the fields that edit
// one ledger entry in place, its delete button and the lists to choose from.
// Each answers markup.

import { html, raw } from '../shared/text.js'
import { options, rowOptions } from '../shared/module-markup.js'

// The attributes that tie a field to field `f` of entry `id` in `list`.
export const editOf = (list, id) => f => html`data-e="${list}:${f}" data-id="${id}"`

export const delCell = (list, id) =>
  html`<td><button type="button" class="x" data-a="del" data-list="${list}" data-id="${id}" title="Hapus">×</button></td>`

// The option lists are made as text: they go into a select as markup.
export const choices = (list, chosen) => raw(options(list, chosen))

export const rowChoices = (rows, chosen) => raw(rowOptions(rows, chosen))
