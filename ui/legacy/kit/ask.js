// The confirmation question and the small text prompt, both on the estimator's overlay.

import { esc, datalist } from '../../shared/text.js'
import { openDialog } from './overlay.js'

const btn = (cls, label, attr) =>
  '<button type="button" class="b' + cls + '" ' + attr + '>' + esc(label) + '</button>'

// → promise of true (OK) or false (cancel, Escape, veil). The OK button has the focus.
// A plain string as second argument is the OK label.
export function ask(message, opts = {}) {
  const {
    title = 'Konfirmasi',
    ok = 'Ya',
    cancel = 'Batal',
    danger = false,
  } = typeof opts === 'string' ? { ok: opts } : opts
  return new Promise(resolve => {
    let answer = false
    const d = openDialog({
      title,
      body: '<p class="ask-msg">' + esc(message).replace(/\n/g, '<br>') + '</p>',
      foot: btn(' g', cancel, 'data-ask="0"') + btn(danger ? ' danger' : '', ok, 'data-ask="1"'),
      onClose: () => resolve(answer),
    })
    d.el.classList.add('ask')
    d.box.querySelector('[data-ask="1"]').focus()
    d.box.addEventListener('click', e => {
      const b = e.target.closest('[data-ask]')
      if (!b) return
      answer = b.getAttribute('data-ask') === '1'
      d.close()
    })
  })
}

const listId = () => 'ptl' + Math.random().toString(36).slice(2, 8)

// → promise of the trimmed text, or null on cancel or an empty text. Enter confirms.
// Also callable as promptText(title, suggestions, value).
export function promptText(arg, sugg, init) {
  const o = typeof arg === 'string' ? { title: arg, suggestions: sugg, value: init } : arg || {}
  const { title = '', label = '', value = '', ok = 'Simpan', cancel = 'Batal', suggestions = [] } = o
  return new Promise(resolve => {
    let answer = null
    const lid = listId()
    const list = (suggestions || []).length ? datalist(lid, suggestions) : ''
    const d = openDialog({
      title,
      body:
        '<label class="ask-fld">' +
        (label ? '<span>' + esc(label) + '</span>' : '') +
        '<input type="text" data-pt value="' +
        esc(value ?? '') +
        '"' +
        (list ? ' list="' + lid + '"' : '') +
        ' autofocus></label>' +
        list,
      foot: btn(' g', cancel, 'data-pt-x') + btn('', ok, 'data-pt-ok'),
      onClose: () => resolve(answer),
    })
    d.el.classList.add('ask')
    const input = d.box.querySelector('[data-pt]')
    input.focus()
    input.select()
    const done = () => {
      const t = input.value.trim()
      answer = t || null
      d.close()
    }
    input.addEventListener('keydown', e => {
      if (e.key === 'Enter' && !e.isComposing) {
        e.preventDefault()
        done()
      }
    })
    d.box.querySelector('[data-pt-ok]').addEventListener('click', done)
    d.box.querySelector('[data-pt-x]').addEventListener('click', () => d.close())
  })
}
