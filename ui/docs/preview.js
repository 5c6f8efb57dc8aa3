// The live preview of the current document: its page loaded into the frame,
// fitted to the pane's width, and the edit in place, saved a moment after the
// typing stops. c: the module's context (view.js).

import { html, raw } from '../shared/text.js'
import { hash } from './merge.js'
import { PAGE_CSS } from './page-style.js'
import { sanitize } from './sanitize.js'
import { pageDoc } from './view-preview.js'

const EDIT_MS = 600
const MIN_ZOOM = 0.3
const DATA_SELECTOR = '.dv, .da, table.t, table.kv, table.pk, .kps, .bar, .fg, h1'

export function makePreview(c) {
  const { S } = c
  const frame = () => S.el?.querySelector('.dc-frame') || null
  const frameDoc = () => {
    try {
      return frame()?.contentDocument || null
    } catch {
      return null
    }
  }

  function preview(D) {
    flushEdit()
    clearTimeout(S.timer)
    S.timer = null
    const e = c.entry()
    const fr = frame()
    if (!fr || e.act) return
    if (!D) {
      try {
        D = S.D = c.snapshot()
      } catch (err) {
        S.el.innerHTML = html`<div class="dc-error">${c.services.msg(err)}</div>`
        return
      }
      if (!D) return
    }
    if (e.photos && S.photos === undefined && !S.loading) loadPhotos()
    const shown = c.effective(e, D)
    const own = c.templateBanner(e, D)
    if (own)
      shown.banner = shown.banner
        ? {
            kind: own.kind === 'warn' ? 'warn' : shown.banner.kind,
            html: String(html`${raw(own.html)}<br>${raw(shown.banner.html)}`),
          }
        : own
    const ban = S.el.querySelector('.dc-ban')
    if (ban) {
      ban.hidden = !shown.banner
      ban.className = 'dc-ban' + (shown.banner?.kind === 'warn' ? ' warn' : ' info')
      ban.innerHTML = shown.banner ? shown.banner.html : ''
    }
    const old = frameDoc()
    if (old?.documentElement && old.URL !== 'about:blank') S.scroll = old.scrollingElement?.scrollTop || 0
    const edit = S.edit
    fr.onload = () => loaded(fr, edit)
    fr.srcdoc = pageDoc({ css: PAGE_CSS, title: e.t, body: shown.html, edit })
  }

  function loaded(fr, edit) {
    if (fr !== frame()) return
    const doc = frameDoc()
    if (!doc?.body) return
    fit()
    if (S.scroll) doc.scrollingElement.scrollTop = S.scroll
    if (!edit) return
    for (const n of doc.querySelectorAll(DATA_SELECTOR)) n.setAttribute('contenteditable', 'false')
    doc.designMode = 'on'
    // A frame that runs no script delivers no input events in every engine; its
    // mutations reach an observer everywhere.
    const watch = new MutationObserver(records => {
      if (fr !== frame() || !S.edit) return watch.disconnect()
      keepData(records)
      S.editPending = true
      clearTimeout(S.editTimer)
      S.editTimer = setTimeout(flushEdit, EDIT_MS)
    })
    watch.observe(doc.body, { subtree: true, childList: true, characterData: true })
  }

  // Typing never takes a data node away: one removed by a deletion (or inside a
  // removed block) goes back where it was, so the merge always finds it again.
  function keepData(records) {
    for (let i = records.length - 1; i >= 0; i--) {
      const r = records[i]
      if (r.type !== 'childList' || !r.target.isConnected) continue
      for (const n of r.removedNodes) {
        if (n.nodeType !== 1 || n.isConnected) continue
        if (!n.matches(DATA_SELECTOR) && !n.querySelector(DATA_SELECTOR)) continue
        const next = r.nextSibling?.parentNode === r.target ? r.nextSibling : null
        const prev = r.previousSibling?.parentNode === r.target ? r.previousSibling : null
        if (next) r.target.insertBefore(n, next)
        else if (prev) prev.after(n)
        else r.target.appendChild(n)
      }
    }
  }

  function fit() {
    const fr = frame()
    const doc = frameDoc()
    if (!fr || !doc?.body) return
    doc.body.style.zoom = ''
    let widest = 0
    for (const p of doc.querySelectorAll('.pg')) widest = Math.max(widest, p.offsetWidth)
    if (!widest) return
    const zoom = Math.max(MIN_ZOOM, Math.min(1, (fr.clientWidth - 28) / widest))
    doc.body.style.zoom = zoom.toFixed(3)
  }

  // Saves what was typed in the preview and not saved yet.
  function flushEdit() {
    if (!S.editPending) return
    clearTimeout(S.editTimer)
    S.editTimer = null
    S.editPending = false
    saveEdit()
  }

  function saveEdit() {
    const doc = frameDoc()
    if (!S.edit || !doc?.body) return
    const e = c.entry()
    S.ed[e.id] = { html: sanitize(hollowBody(doc.body)), sig: hash(S.auto), t: Date.now() }
    c.saveEd()
    c.services.onChange?.()
  }

  // The body's markup with its data nodes emptied: the merge refills them, and a
  // long document saves in a fraction of the time.
  function hollowBody(body) {
    const copy = body.cloneNode(true)
    for (const n of copy.querySelectorAll(DATA_SELECTOR)) if (copy.contains(n)) n.replaceChildren()
    return copy.innerHTML
  }

  function cancelTimers() {
    clearTimeout(S.timer)
    clearTimeout(S.editTimer)
    S.timer = S.editTimer = null
    S.editPending = false
  }

  // The preview again after `ms`, unless another change comes first.
  function later(ms) {
    clearTimeout(S.timer)
    S.timer = setTimeout(() => {
      S.timer = null
      if (S.visible) preview()
    }, ms)
  }

  function loadPhotos() {
    const T = c.tks()
    if (!T?.photos) {
      S.photos = []
      return
    }
    S.loading = true
    const gen = (S.photoGen = (S.photoGen || 0) + 1)
    Promise.resolve()
      .then(() => T.photos())
      .then(
        list => (gen === S.photoGen ? (S.photos = Array.isArray(list) ? list : []) : null),
        () => (gen === S.photoGen ? (S.photos = []) : null),
      )
      .finally(() => {
        if (gen !== S.photoGen) return
        S.loading = false
        if (S.visible && c.entry().photos) preview()
      })
  }

  function watchSize(el) {
    if (typeof ResizeObserver !== 'function') return
    new ResizeObserver(() => {
      if (S.visible) fit()
    }).observe(el)
  }

  return { preview, flushEdit, cancelTimers, later, watchSize, frame }
}
