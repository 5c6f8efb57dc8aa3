// The results under the survey box, as parts drawn one by one: a draw
// replaces only the parts whose markup changed, so a settings edit leaves
// long tables alone.

import { html, options, raw } from '../shared/text.js'
import { fmtSta } from '../shared/format.js'
import { massSvg, sectionSvg } from './ukur-draw.js'
import { cards } from './ukur-view-cards.js'
import { settings } from './ukur-view-settings.js'
import { segTable } from './ukur-view-segments.js'
import { staTable } from './ukur-view-stations.js'
import { current } from './ukur-state.js'

const DRAWINGS = html`<div class="uk-two"><div><div class="kn-st"><span>Potongan melintang</span><span data-part="pick"></span></div><div class="uk-xs" data-part="xs"></div></div><div><div class="kn-st"><span>Diagram massa <small>(ordinat = Σ galian − timbunan × faktor)</small></span></div><div data-part="mass"></div></div></div>`

const TOO_FEW = html`<p class="kn-note">Belum ada cukup data (minimal 2 STA lengkap). Tempel data ukur di atas atau klik <b>Isi data contoh</b>.</p>`

const chooser = (s, sel) =>
  html`<select data-sel aria-label="Pilih STA">${raw(
    options(
      s.secs.map((x, i) => [i, 'STA ' + fmtSta(x.sta)]),
      sel,
    ),
  )}</select>`

// The parts of a survey, each [key, markup] or [key, markup, the part it sits
// in] (state: the workspace; dd, t: the estimator's document data and
// interface).
export function results(s, state, dd, t) {
  const parts = []
  if (s.usable.length >= 2) {
    parts.push(
      ['cards', cards(s, state.U.f)],
      ['draw', DRAWINGS],
      // In the drawing's frame: the station chooser of a long survey is
      // drawn again only when its stations or the choice change.
      ['pick', chooser(s, state.sel), 'draw'],
      ['xs', sectionSvg(s.secs[state.sel]), 'draw'],
      ['mass', massSvg(s.vol), 'draw'],
      ['set', settings(state.U, state.find, dd, t)],
      ['seg', segTable(s, state.U.f, state)],
    )
  } else parts.push(['none', TOO_FEW])
  if (s.secs.length) parts.push(['sta', staTable(s, state)])
  return parts
}

// What is drawn in the results element, part by part.
export function resultParts() {
  const drawn = new Map()
  return {
    put(res, parts) {
      const keys = parts.map(p => p[0]).join(' ')
      if (res.dataset.keys !== keys) {
        res.innerHTML = html`${parts.filter(p => !p[2]).map(([k]) => html`<div data-part="${k}"></div>`)}`
        res.dataset.keys = keys
        drawn.clear()
      }
      for (const [k, markup] of parts) {
        const text = String(markup)
        if (drawn.get(k) === text) continue
        res.querySelector(`[data-part="${k}"]`).innerHTML = text
        drawn.set(k, text)
        // A frame drawn anew has empty slots: what sits in them is drawn again.
        for (const p of parts) if (p[2] === k) drawn.delete(p[0])
      }
    },
    // Parts changed in place no longer stand as the last draw left them.
    forget(keys) {
      for (const k of keys) drawn.delete(k)
    },
    clear(res) {
      res.innerHTML = ''
      delete res.dataset.keys
      drawn.clear()
    },
  }
}

// Choosing a section redraws its drawing and the highlight only.
export function select(root, parts, state, i) {
  const s = current(state)
  if (!(i >= 0 && i < s.secs.length)) return
  state.sel = i
  root.querySelector('.uk-sta tr.uk-on')?.classList.remove('uk-on')
  root.querySelector(`.uk-sta tr[data-i="${i}"]`)?.classList.add('uk-on')
  const sel = root.querySelector('[data-sel]')
  if (sel) sel.value = String(i)
  const xs = root.querySelector('.uk-xs')
  if (xs) xs.innerHTML = sectionSvg(s.secs[i])
  parts.forget(['pick', 'xs', 'sta'])
}
