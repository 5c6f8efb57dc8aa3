// Small markup pieces shared by the estimator's dialogs. Values are escaped here.

import { esc, row, datalist, options as optionList } from '../../shared/text.js'

export { datalist }

export const btn = (label, attrs = '', cls = '') =>
  '<button type="button" class="b' + (cls ? ' ' + cls : '') + '" ' + attrs + '>' + esc(label) + '</button>'

// A labelled input; `attrs` is trusted markup of further attributes.
export const field = (label, attrs, value = '') =>
  '<label><span>' + esc(label) + '</span><input ' + attrs + ' value="' + esc(value) + '"></label>'

// The options of a dialog select, the chosen value compared as text (as fields hold it).
export const options = (pairs, cur) => optionList(pairs, v => String(v) === String(cur))

// A result line of a calculation dialog: its label as the row's head, then the value.
export const resultRow = (label, value, cls = '') =>
  row([[label, { th: true }], value], { class: cls || null })

// The message line of a dialog: a refusal or a warning shown where the user looks.
export function say(box, text, kind = 'bad') {
  const el = box.querySelector('.dmsg')
  if (!el) return
  el.textContent = text || ''
  el.className = 'dmsg' + (text ? ' ' + kind : '')
}
