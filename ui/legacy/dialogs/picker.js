// "Pilih item AHSP": the analysis picker of the bill editor and the work-list import.

import { esc, options } from '../../shared/text.js'
import { divs, recentPush } from '../core/search.js'
import { save } from '../persist/autosave.js'
import { openDialog } from '../kit/overlay.js'
import { pickList, pickItem } from './picker-list.js'
import { openAhspEditor } from './ahsp-editor.js'

const PLACEHOLDER = 'Cari: AC-WC, lapis fondasi agregat, gorong-gorong, 6.3.(4a1)'

// `cb(code)` runs with the chosen analysis, after it went to the top of the recent list;
// `query` fills the search field and is searched at once.
export function openPicker(cb, query = '') {
  const chosen = code => {
    recentPush(code)
    save()
    if (cb) cb(code)
  }
  const d = openDialog({
    title: 'Pilih item AHSP',
    wide: true,
    top:
      '<div class="pkq"><input type="search" id="pkq" placeholder="' +
      esc(PLACEHOLDER) +
      '" aria-label="Cari item AHSP" autocomplete="off"><select id="pkd" aria-label="Divisi"><option value="">Semua divisi</option>' +
      options(divs()) +
      '</select></div>',
    body: '<div id="pkl" role="listbox"></div>',
    foot: '<span class="pk-note" id="pkf"></span><button type="button" class="b g" id="pkm">+ AHSP manual</button><button type="button" class="b g" id="pkx">Tutup</button>',
  })
  const box = d.box
  const q = box.querySelector('#pkq'),
    sec = box.querySelector('#pkd'),
    list = box.querySelector('#pkl'),
    foot = box.querySelector('#pkf')
  let items = [],
    sel = 0
  const draw = () => {
    const r = pickList(q.value, sec.value)
    items = r.items
    sel = 0
    list.innerHTML = items.length
      ? items.map((a, i) => pickItem(a, i === sel)).join('')
      : r.empty
        ? '<p class="empty">' + esc(r.empty) + '</p>'
        : ''
    foot.textContent = r.foot
  }
  const mark = () => {
    list.querySelectorAll('.it').forEach((el, i) => {
      el.classList.toggle('on', i === sel)
      if (i === sel) el.scrollIntoView({ block: 'nearest' })
    })
  }
  const pick = code => {
    d.close()
    chosen(code)
  }
  q.addEventListener('input', draw)
  sec.addEventListener('change', draw)
  q.addEventListener('keydown', e => {
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault()
      if (!items.length) return
      sel = (sel + (e.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length
      mark()
    } else if (e.key === 'Enter' && !e.isComposing && items[sel]) {
      e.preventDefault()
      pick(items[sel].k)
    }
  })
  list.addEventListener('click', e => {
    const b = e.target.closest('[data-pick]')
    if (b) pick(b.getAttribute('data-pick'))
  })
  box.querySelector('#pkx').addEventListener('click', () => d.close())
  box.querySelector('#pkm').addEventListener('click', () => {
    d.close()
    openAhspEditor(null, chosen)
  })
  q.value = query
  draw()
  q.focus()
  return d
}
