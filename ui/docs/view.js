// The document centre: the list of documents, the form of the current one and
// its live preview, with editing in place, numbering, printing and Word output.
// This file assembles the module from its parts: the stored state
// (doc-state.js), the panes (view-list, view-form, view-action, view-preview,
// view-props), the live preview (preview.js) and the buttons (actions.js).

import { defineModule } from '../shared/module-kit.js'
import { html, raw } from '../shared/text.js'
import { automatic, templateBanner } from './compose.js'
import { emptyExtras, NS, readStored } from './doc-state.js'
import { resolveFields } from './fields.js'
import { helpers, terbilang } from './format.js'
import { mergeAuto } from './merge.js'
import { makeActions } from './actions.js'
import { makePreview } from './preview.js'
import { ENTRIES, entryOf } from './registry.js'
import { shownMarkup } from './shown.js'
import { loadTemplates } from './templates.js'
import { readUserTemplates } from './user-templates.js'
import { actionPane } from './view-action.js'
import { formChange, formPane } from './view-form.js'
import { listPane } from './view-list.js'
import { previewPane } from './view-preview.js'
import { propsPane } from './view-props.js'

export { helpers, loadTemplates, mergeAuto, terbilang }

const TYPE_MS = 350
const CHANGE_MS = 60

export function createDocs(services, templates = null) {
  const { msg, toast, queue, onChange } = services
  const S = {
    el: null,
    cur: 'rks',
    f: {},
    ed: {},
    x: emptyExtras(),
    edit: false,
    D: null,
    auto: '',
    scroll: 0,
    timer: null,
    editTimer: null,
    photos: undefined,
    loading: false,
    templates: templates || {},
  }

  // The module's context, handed to its parts.
  const c = {
    S,
    services,
    m: null,
    tks: () => (typeof services.TKS === 'function' ? services.TKS() : null),
    entry: () => entryOf(S.cur) || ENTRIES[0],
    tplOf: id => S.templates[id] || null,
    snapshot() {
      const T = c.tks()
      return T ? T.docData() : null
    },
    saveF: () => queue(NS, 'f', JSON.stringify(S.f)),
    saveEd: () => queue(NS, 'ed', JSON.stringify(S.ed)),
    saveX: () => queue(NS, 'x', JSON.stringify(S.x)),
    render: () => docs.render(),
    // The markup the document shows (its edit, the user's template or the
    // automatic text) and the banner that says which.
    effective(e, D) {
      const auto = automatic(S, c.tplOf(e.id), e, D, msg)
      S.auto = auto
      const mine = e.tpl ? readUserTemplates()[e.id] || null : null
      return shownMarkup({ auto, edit: S.ed[e.id] || null, mine })
    },
    templateBanner: (e, D) => templateBanner(S, c.tplOf(e.id), e, D),
  }
  // Whether the view is shown: the module's own flag, read where the state is.
  Object.defineProperty(S, 'visible', { enumerable: true, get: () => !!c.m?.shown() })

  const p = makePreview(c)
  const { select, acts } = makeActions(c, p)
  const icon = (name, size) => raw(services.icon(name, size))

  function paint() {
    p.flushEdit()
    clearTimeout(S.timer)
    S.timer = null
    const T = c.tks()
    if (!T) {
      S.el.innerHTML = ''
      return
    }
    let D
    try {
      D = S.D = T.docData()
    } catch (err) {
      S.el.innerHTML = html`<div class="dc-error">${msg(err)}</div>`
      return
    }
    const e = c.entry()
    const tpl = c.tplOf(e.id)
    const ctx = {
      icon,
      D,
      entry: e,
      tpl,
      x: S.x,
      values: S.f,
      cur: S.cur,
      ed: S.ed,
      entries: ENTRIES,
      descOf: id => c.tplOf(id)?.desc || '',
      hasModel: !!services.hasModel?.(),
    }
    let mid
    if (e.act) mid = actionPane(ctx)
    else {
      ctx.F = tpl ? resolveFields(S.f, e.id, tpl.fields, D) : {}
      if (tpl && typeof tpl.rows === 'function' && (e.table === 'mc' || e.table === 'esk'))
        try {
          ctx.rows = tpl.rows(D, S.x)
        } catch {
          ctx.rows = null
        }
      mid = formPane(ctx)
    }
    const right = e.act ? '' : previewPane({ icon, edit: S.edit, hasEdit: !!S.ed[e.id], canTpl: !!e.tpl })
    S.el.innerHTML = html`<div class="dc${e.act ? ' dc-act' : ''}"><nav class="dc-list">${listPane(ctx)}</nav><section class="dc-mid">${mid}</section>${right}</div>`
    S.scroll = 0
    if (!e.act) p.preview(D)
  }

  function onClick(ev) {
    const item = ev.target.closest('[data-e]')
    if (item && S.el.contains(item)) return select(item.dataset.e)
    const btn = ev.target.closest('[data-a]')
    if (!btn || !S.el.contains(btn)) return
    const run = acts[btn.dataset.a]
    if (!run) return
    Promise.resolve()
      .then(() => run(btn))
      .catch(err => toast(msg(err), 'err'))
  }

  // A field typed into redraws the preview once the typing pauses; one that
  // was changed, at once.
  function onEdit(ev, committed) {
    const t = ev.target
    const typing = !committed && (t.tagName === 'TEXTAREA' || (t.tagName === 'INPUT' && t.type === 'text'))
    const part = formChange(S, t)
    if (part == null) return
    if (part === 'f') c.saveF()
    else if (part === 'x') c.saveX()
    onChange?.()
    p.later(typing ? TYPE_MS : CHANGE_MS)
  }

  // A project opened or closed: nothing of the last one's documents stays.
  function reset() {
    p.cancelTimers()
    S.edit = false
    S.photos = undefined
    S.loading = false
    S.photoGen = (S.photoGen || 0) + 1
  }

  const docs = defineModule(services, {
    name: NS,
    state: S,
    mount(m, el) {
      c.m = m
      S.el = el
      p.watchSize(el)
      el.addEventListener('click', onClick)
      el.addEventListener('input', ev => onEdit(ev, false))
      el.addEventListener('change', ev => onEdit(ev, true))
    },
    paint,
    load(m, entries) {
      reset()
      Object.assign(S, readStored(entries))
    },
    clear() {
      reset()
      Object.assign(S, { f: {}, ed: {}, x: emptyExtras(), D: null, auto: '' })
      if (S.el) S.el.innerHTML = ''
    },
    props(m, body) {
      const e = c.entry()
      body.innerHTML = propsPane(e, e.desc || c.tplOf(e.id)?.desc || '', S.x.reg)
    },
    members: () => ({
      // The frame shows the view right after; the document chosen starts
      // unedited.
      open(id) {
        if (entryOf(id)) {
          p.flushEdit()
          S.cur = id
        }
        S.edit = false
        docs.show()
        // The properties pane names the document: opened from the ribbon while the
        // centre is already shown, no change of view would redraw it.
        onChange?.()
      },
      current: () => S.cur,
    }),
  })

  if (!templates)
    loadTemplates().then(t => {
      S.templates = t
      docs.render()
    })
  return docs
}
