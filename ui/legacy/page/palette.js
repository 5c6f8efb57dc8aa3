// The find palette (Ctrl+K): every tab and every command in one filtered list. The entry
// table and the filter are plain functions; `openFind` draws the dialog.

import { esc } from '../../shared/text.js'
import { nz } from '../core/search.js'
import { TG, CMDS, tabTitle } from './tab-ids.js'

export const AUTO_PRICE = 'Isi harga dasar otomatis per lokasi'
const PRESS_AFTER_MS = 60
const MARK_MS = 2500

// {t title, s subtitle, tab, sel selector or ''}: tabs in tab order, then the commands.
export function findEntries() {
  const out = []
  for (const [group, ids] of TG)
    for (const id of ids) out.push({ t: tabTitle(id), s: group, tab: id, sel: '' })
  for (const [label, tab, sel] of CMDS)
    out.push({ t: label, s: tab ? 'Perintah · ' + tabTitle(tab) : 'Perintah', tab, sel })
  return out
}

export function findFilter(entries, query) {
  const q = nz(query)
  if (!q) return entries.slice()
  return entries.filter(
    e =>
      (nz(e.t) + ' ' + nz(e.s)).includes(q) ||
      e.t
        .toLowerCase()
        .split(/\s+/)
        .some(w => w && nz(w).startsWith(q)),
  )
}

// Moves the selection by `step` without wrapping, kept inside a list of `n`.
export const findMove = (i, step, n) => Math.max(0, Math.min(n - 1, i + step))

/**
 * p: doc, show(tab, entry) (switch and draw), press(el) optional (defaults to a click).
 * A second call while the palette is open does nothing.
 */
export function openFind(p) {
  const doc = p.doc
  if (doc.getElementById('fnd')) return null
  const all = findEntries()
  let list = all,
    sel = 0
  const before = doc.activeElement
  const ov = doc.createElement('div')
  ov.className = 'ov fndov'
  ov.id = 'fnd'
  ov.innerHTML =
    '<div class="pk fndpk" role="dialog" aria-modal="true" aria-label="Cari fitur atau perintah">' +
    '<div class="hd"><input id="fndq" type="search" autocomplete="off" role="combobox" aria-expanded="true" ' +
    'aria-controls="fndl" aria-label="Cari fitur atau perintah" ' +
    'placeholder="Ketik nama fitur atau perintah, mis. kurva, belanja, cetak, impor"></div>' +
    '<div class="ls" id="fndl" role="listbox" aria-label="Hasil pencarian"></div>' +
    '<div class="ft fndft comp">↑ ↓ pilih · Enter buka · Esc tutup</div></div>'
  doc.body.appendChild(ov)
  const input = ov.querySelector('#fndq')
  const box = ov.querySelector('#fndl')

  const close = () => {
    ov.remove()
    if (before && before.isConnected && before.focus) before.focus()
  }
  const draw = () => {
    if (!list.length) {
      box.innerHTML = '<p class="empty">Tidak ditemukan.</p>'
      return
    }
    box.innerHTML = list
      .map(
        (e, i) =>
          '<button type="button" class="it' +
          (i === sel ? ' on' : '') +
          '" role="option" id="fndo' +
          i +
          '" aria-selected="' +
          (i === sel) +
          '" data-i="' +
          i +
          '"><b>' +
          esc(e.t) +
          '</b> <span class="comp">' +
          esc(e.s) +
          '</span></button>',
      )
      .join('')
    input.setAttribute('aria-activedescendant', 'fndo' + sel)
  }
  const mark = () => {
    for (const el of box.querySelectorAll('.it')) {
      const on = +el.dataset.i === sel
      el.classList.toggle('on', on)
      el.setAttribute('aria-selected', String(on))
      if (on) el.scrollIntoView({ block: 'nearest' })
    }
    input.setAttribute('aria-activedescendant', 'fndo' + sel)
  }
  const runEntry = e => {
    close()
    if (!e) return
    if (e.tab) p.show(e.tab, e)
    if (!e.sel) return
    setTimeout(() => {
      const el = doc.querySelector(e.sel)
      if (!el) return
      el.scrollIntoView({ block: 'center' })
      el.classList.add('vhl')
      setTimeout(() => el.classList.remove('vhl'), MARK_MS)
      if (p.press) p.press(el)
      else el.click()
    }, PRESS_AFTER_MS)
  }

  input.addEventListener('input', () => {
    list = findFilter(all, input.value)
    sel = 0
    draw()
  })
  input.addEventListener('keydown', e => {
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault()
      sel = findMove(sel, e.key === 'ArrowDown' ? 1 : -1, list.length)
      mark()
    } else if (e.key === 'Enter') {
      e.preventDefault()
      if (list.length) runEntry(list[sel])
    }
  })
  ov.addEventListener('keydown', e => {
    if (e.key === 'Escape') {
      e.preventDefault()
      e.stopPropagation()
      close()
    }
  })
  ov.addEventListener('click', e => {
    if (e.target === ov) return close()
    const it = e.target.closest('.it')
    if (it) runEntry(list[+it.dataset.i])
  })
  draw()
  input.focus()
  return { el: ov, close }
}
