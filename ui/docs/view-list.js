// The list of documents, by group: the view's left column. No DOM here.

import { html, raw } from '../shared/text.js'
import { groups } from './registry.js'

// ctx: {icon, cur, ed, entries, descOf}; icon answers markup.
export function listPane(ctx) {
  const { icon, cur, ed, entries } = ctx
  return html`<div class="dc-list-head">Pusat Dokumen</div>${groups(entries).map(
    g =>
      html`<div class="dc-grp">${g.n}</div>${g.items.map(e => {
        const tip = e.desc || ctx.descOf(e.id) || ''
        return html`<button type="button" class="dc-item${e.id === cur ? ' on' : ''}" data-e="${e.id}"${
          tip ? html` title="${tip}"` : ''
        }${e.id === cur ? raw(' aria-current="true"') : ''}>${icon(e.icon || 'file-text', 16)}<span>${e.t}</span>${
          ed[e.id] ? html`<i class="dc-dot" title="Teks disunting"></i>` : ''
        }</button>`
      })}`,
  )}`
}
