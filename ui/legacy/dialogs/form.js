// Small markup pieces shared by the estimator's dialogs. Values are escaped here.

import { esc, options as optionList } from '../../text.js'

export const btn = (label, attrs = '', cls = '') =>
  '<button type="button" class="b' + (cls ? ' ' + cls : '') + '" ' + attrs + '>' + esc(label) + '</button>'

export const datalist = (id, values) =>
  '<datalist id="' +
  esc(id) +
  '">' +
  values.map(v => '<option value="' + esc(v) + '">').join('') +
  '</datalist>'

// A labelled input; `attrs` is trusted markup of further attributes.
export const field = (label, attrs, value = '') =>
  '<label><span>' + esc(label) + '</span><input ' + attrs + ' value="' + esc(value) + '"></label>'

// The options of a dialog select, the chosen value compared as text (as fields hold it).
export const options = (pairs, cur) => optionList(pairs, v => String(v) === String(cur))

// The message line of a dialog: a refusal or a warning shown where the user looks.
export function say(box, text, kind = 'bad') {
  const el = box.querySelector('.dmsg')
  if (!el) return
  el.textContent = text || ''
  el.className = 'dmsg' + (text ? ' ' + kind : '')
}
