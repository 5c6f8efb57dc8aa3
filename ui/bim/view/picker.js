// The dialog "Pilih AHSP": search the estimator's analyses and take one.
import { money } from '../../shared/format.js'
import { html, raw } from '../../shared/text.js'
import { dimOfUnit } from '../model/kinds.js'

export const PLACEHOLDER = 'Cari uraian atau nomor mata pembayaran, mis. laston, tiang bor, 7.1.'
export const NOTHING = 'Tidak ada hasil. Coba kata lain atau awal nomor, mis. "6.3" atau "7.6".'
export const SEARCH_DELAY_MS = 150

const dialog = (hint, dim) =>
  html`<div class="modal wide" role="dialog" aria-modal="true" aria-label="Pilih AHSP"><div class="modal-head">Pilih AHSP</div><div class="modal-body"><input type="search" class="bim-pick-q" placeholder="${PLACEHOLDER}" value="${hint}">${dim ? raw('<p class="small muted">Satuan yang cocok ditandai ✓</p>') : ''}<div class="bim-pick-list" role="listbox"></div></div><div class="modal-foot"><button type="button" class="btn" data-a="cancel">Batal</button></div></div>`

// The analyses found, a ✓ before the units that suit `dim`.
export const foundMarkup = (found, dim) =>
  found.length
    ? html`${found.map(
        (a, i) =>
          html`<button type="button" class="bim-pick-row" data-i="${i}"><b>${a.k}</b><span>${a.n}</span><span>${dim && dimOfUnit(a.s) === dim ? '✓ ' : ''}${a.s}</span><span class="c-num">${money(a.hs)}</span></button>`,
      )}`
    : html`<p class="muted">${NOTHING}</p>`

// find(query) → AhspInfo list; answers the chosen one, or null.
export function pickAhsp({ find, hint = '', dim = null, root = document.body }) {
  return new Promise(resolve => {
    const back = document.createElement('div')
    back.className = 'modal-back bim-picker'
    back.innerHTML = dialog(hint, dim)
    const input = back.querySelector('.bim-pick-q')
    const list = back.querySelector('.bim-pick-list')
    let found = []
    let timer = null
    const draw = () => {
      found = find(input.value.trim()) || []
      list.innerHTML = foundMarkup(found, dim)
    }
    const done = value => {
      clearTimeout(timer)
      window.removeEventListener('keydown', onKey, true)
      back.remove()
      resolve(value)
    }
    const onKey = e => {
      if (e.key === 'Escape') {
        e.preventDefault()
        e.stopPropagation()
        done(null)
      } else if (e.key === 'Enter' && e.target === input) {
        e.preventDefault()
        e.stopPropagation()
        clearTimeout(timer)
        draw()
        if (found[0]) done(found[0])
      }
    }
    input.addEventListener('input', () => {
      clearTimeout(timer)
      timer = setTimeout(draw, SEARCH_DELAY_MS)
    })
    back.addEventListener('click', e => {
      if (e.target === back || e.target.closest('[data-a="cancel"]')) return done(null)
      const row = e.target.closest('.bim-pick-row')
      if (row) done(found[Number(row.dataset.i)] || null)
    })
    window.addEventListener('keydown', onKey, true)
    root.appendChild(back)
    draw()
    input.focus()
    input.select()
  })
}
