// The pieces the price views share: their figure cards and the page around
// the view shown, with the list of views. Plain functions answering markup.

import { html, raw } from '../shared/text.js'

// A figure card of the kn- skin, its sub-line always written.
export const card = (label, value, sub, kind) =>
  html`<div class="kn-kp ${kind || ''}"><small>${label}</small><b>${value}</b><span>${sub}</span></div>`

// views: [key, label, icon name, …] per view; `main` is the markup of the view shown.
export function pageMarkup(views, view, icon, main) {
  const button = ([id, label, ic]) =>
    html`<button class="kn-i${view === id ? raw(' on') : ''}" data-view="${id}">${raw(icon(ic))} ${label}</button>`
  return html`<div class="kn"><nav class="kn-list"><div class="kn-h">${raw(icon('tag'))} Harga &amp; sumber</div>${views.map(button)}</nav><main class="kn-main">${main}</main></div>`
}
