// The document centre: the list of documents, the form of the current one and
// its live preview, with editing in place, numbering, printing and Word output.

import { resolveFields, storeField, SHARED } from './fields.js'
import { helpers, terbilang } from './format.js'
import { hash, mergeAuto } from './merge.js'
import { PAGE_CSS } from './page-style.js'
import { PRINT_POLICY, printFrame } from './print.js'
import { ENTRIES, entryOf, videoChapter } from './registry.js'
import { manualEntry, publish } from './register.js'
import { sanitize } from './sanitize.js'
import { shownMarkup } from './shown.js'
import { loadTemplates } from './templates.js'
import { fileBase, readNumber } from './text.js'
import { esc, html, raw } from '../shared/text.js'
import { readUserTemplates, writeUserTemplates } from './user-templates.js'
import { actionPane, formPane, listPane, pageDoc, toolbar } from './view-markup.js'

export { helpers, loadTemplates, mergeAuto, terbilang }

const NS = 'docs'
const TYPE_MS = 350
const CHANGE_MS = 60
const EDIT_MS = 600
const MIN_ZOOM = 0.3
const DATA_SELECTOR = '.dv, .da, table.t, table.kv, table.pk, .kps, .bar, .fg, h1'

const extrasDefault = () => ({ mc: {}, spk: { g: [] }, op: {}, esk: {}, reg: [] })

const parseJson = text => {
  try {
    const v = JSON.parse(text)
    return v && typeof v === 'object' && !Array.isArray(v) ? v : null
  } catch {
    return null
  }
}

// Edits from a file are outside input: only the allow-listed markup stays.
function cleanEdits(ed) {
  const out = {}
  for (const [id, e] of Object.entries(ed || {}))
    if (e && typeof e === 'object' && typeof e.html === 'string')
      out[id] = { html: sanitize(e.html), sig: String(e.sig ?? ''), t: Number(e.t) || 0 }
  return out
}

function extrasOver(x) {
  const out = { ...extrasDefault(), ...(x || {}) }
  for (const k of ['mc', 'spk', 'op', 'esk'])
    if (!out[k] || typeof out[k] !== 'object' || Array.isArray(out[k])) out[k] = extrasDefault()[k]
  if (!Array.isArray(out.reg)) out.reg = []
  out.reg = out.reg.filter(e => e && typeof e === 'object')
  return out
}

export function createDocs(services, templates = null) {
  const { icon, msg, toast, alertBox, queue, onChange } = services
  const S = {
    el: null,
    visible: false,
    cur: 'rks',
    f: {},
    ed: {},
    x: extrasDefault(),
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
  if (!templates)
    loadTemplates().then(t => {
      S.templates = t
      render()
    })

  const tks = () => (typeof services.TKS === 'function' ? services.TKS() : null)
  const entry = () => entryOf(S.cur) || ENTRIES[0]
  const tplOf = id => S.templates[id] || null
  const frame = () => S.el?.querySelector('.dc-frame') || null
  const frameDoc = () => {
    try {
      return frame()?.contentDocument || null
    } catch {
      return null
    }
  }

  const saveF = () => queue(NS, 'f', JSON.stringify(S.f))
  const saveEd = () => queue(NS, 'ed', JSON.stringify(S.ed))
  const saveX = () => queue(NS, 'x', JSON.stringify(S.x))
  const myTemplates = () => readUserTemplates()

  // ---- building the markup

  function automatic(e, D) {
    const t = tplOf(e.id)
    const H = helpers()
    if (!t) return H.empty('Dokumen ini belum tersedia: templatnya belum terpasang.')
    const F = resolveFields(S.f, e.id, t.fields, D)
    H.F = F
    const X = { ...S.x, spkF: {}, photos: S.photos === undefined ? null : S.photos }
    try {
      return String(t.render(D, F, H, X) ?? '')
    } catch (err) {
      return H.empty('Dokumen tidak bisa disusun: ' + msg(err))
    }
  }

  // A template's own notice about its figures (e.g. a negative payment).
  function templateBanner(e, D) {
    const t = tplOf(e.id)
    if (typeof t?.banner !== 'function') return null
    try {
      const b = t.banner(D, resolveFields(S.f, e.id, t.fields, D), S.x)
      const text = String(b?.html ?? '')
      return text ? { kind: b.kind === 'info' ? 'info' : 'warn', html: text } : null
    } catch {
      return null
    }
  }

  function effective(e, D) {
    const auto = automatic(e, D)
    S.auto = auto
    const mine = e.tpl ? myTemplates()[e.id] || null : null
    return shownMarkup({ auto, edit: S.ed[e.id] || null, mine })
  }

  const snapshot = () => {
    const T = tks()
    if (!T) return null
    return T.docData()
  }

  // ---- the view

  function render() {
    if (!S.el || !S.visible) return
    flushEdit()
    clearTimeout(S.timer)
    S.timer = null
    const T = tks()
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
    const e = entry()
    const tpl = tplOf(e.id)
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
      descOf: id => tplOf(id)?.desc || '',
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
    const right = e.act
      ? ''
      : html`<section class="dc-prev"><div class="dc-bar">${toolbar({ icon, edit: S.edit, hasEdit: !!S.ed[e.id], canTpl: !!e.tpl })}</div><div class="dc-ban" hidden></div><iframe class="dc-frame" title="Pratinjau dokumen" sandbox="allow-same-origin"></iframe></section>`
    S.el.innerHTML = html`<div class="dc${e.act ? ' dc-act' : ''}"><nav class="dc-list">${listPane(ctx)}</nav><section class="dc-mid">${mid}</section>${right}</div>`
    S.scroll = 0
    if (!e.act) preview(D)
  }

  function preview(D) {
    flushEdit()
    clearTimeout(S.timer)
    S.timer = null
    const e = entry()
    const fr = frame()
    if (!fr || e.act) return
    if (!D) {
      try {
        D = S.D = snapshot()
      } catch (err) {
        S.el.innerHTML = html`<div class="dc-error">${msg(err)}</div>`
        return
      }
      if (!D) return
    }
    if (e.photos && S.photos === undefined && !S.loading) loadPhotos()
    const shown = effective(e, D)
    const own = templateBanner(e, D)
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

  // ---- edits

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
    const e = entry()
    S.ed[e.id] = { html: sanitize(hollowBody(doc.body)), sig: hash(S.auto), t: Date.now() }
    saveEd()
    onChange?.()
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

  function loadPhotos() {
    const T = tks()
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
        if (S.visible && entry().photos) preview()
      })
  }

  // ---- actions

  function select(id) {
    if (!entryOf(id)) return
    flushEdit()
    S.cur = id
    S.edit = false
    render()
    onChange?.()
  }

  function doPublish() {
    flushEdit()
    const e = entry()
    const t = tplOf(e.id)
    let D
    try {
      D = snapshot()
    } catch (err) {
      return toast(msg(err), 'err')
    }
    const F = resolveFields(S.f, e.id, t?.fields, D)
    const r = publish(S.x.reg, e, F.nomor, F.tanggal)
    if (!r.ok) return toast(r.text, 'err')
    if (r.issued) {
      storeField(S.f, e.id, 'nomor', r.no)
      saveF()
    }
    saveX()
    const ed = S.ed[e.id]
    if (ed) {
      ed.html = ed.html.replace(/Nomor: \.{10,}/, 'Nomor: ' + esc(r.no))
      saveEd()
    }
    toast(r.text)
    render()
    onChange?.()
  }

  function print() {
    flushEdit()
    const e = entry()
    let D
    try {
      D = snapshot()
    } catch (err) {
      return toast('Cetak tidak tersedia: ' + msg(err), 'err')
    }
    const shown = effective(e, D).html
    const title = fileBase(e.t, D?.set?.proyek)
    const fail = err => toast('Cetak tidak tersedia: ' + msg(err), 'err')
    try {
      printFrame(
        document,
        paged =>
          pageDoc({
            css: PAGE_CSS,
            title,
            body: paged ? html`<main>${raw(shown)}</main>` : shown,
            head: paged
              ? html`<meta http-equiv="Content-Security-Policy" content="${PRINT_POLICY}"><script type="module" src="docs/print-page.js"></script>`
              : '',
          }),
        fail,
      )
    } catch (err) {
      fail(err)
    }
    frame()?.focus()
  }

  async function word() {
    flushEdit()
    const e = entry()
    let D, shown
    try {
      D = snapshot()
      shown = effective(e, D).html
    } catch (err) {
      return alertBox('Dokumen Word tidak bisa dibuat', msg(err))
    }
    let htmlToDocx
    try {
      ;({ htmlToDocx } = await import('./docx.js'))
    } catch {
      htmlToDocx = null
    }
    if (typeof htmlToDocx !== 'function')
      return alertBox('Dokumen Word tidak bisa dibuat', 'Fungsi penyimpanan Word belum tersedia.')
    let bytes
    try {
      bytes = await htmlToDocx(shown, { title: e.t })
    } catch (err) {
      return alertBox('Dokumen Word tidak bisa dibuat', msg(err))
    }
    const name = await services.saveDownload(fileBase(e.t, D?.set?.proyek) + '.docx', bytes)
    if (name) toast(`Dokumen Word ${name} disimpan.`)
  }

  function dropEdit() {
    delete S.ed[S.cur]
    cancelTimers()
    saveEd()
    S.edit = false
    render()
    onChange?.()
  }

  const ACTIONS = {
    publish: doPublish,
    edit() {
      flushEdit()
      S.edit = !S.edit
      render()
    },
    auto: dropEdit,
    reset: dropEdit,
    mytpl() {
      flushEdit()
      const e = entry()
      const ed = S.ed[e.id]
      if (!ed) return
      const all = myTemplates()
      all[e.id] = { html: ed.html, t: Date.now() }
      writeUserTemplates(all)
      toast(`Disimpan sebagai Templat saya: dipakai untuk ${e.t} di proyek lain.`)
      render()
    },
    rmtpl() {
      const all = myTemplates()
      delete all[S.cur]
      writeUserTemplates(all)
      toast('Templat saya dihapus; dokumen memakai teks otomatis.')
      render()
    },
    video: () => services.video?.(videoChapter(entry())),
    print,
    word,
    mcclear() {
      S.x.mc = {}
      saveX()
      render()
    },
    regadd() {
      S.x.reg.push(manualEntry())
      saveX()
      render()
    },
    regdel(btn) {
      const i = Number(btn.dataset.i)
      if (!(i >= 0 && i < S.x.reg.length)) return
      S.x.reg.splice(i, 1)
      saveX()
      render()
    },
    act() {
      const a = entry().act
      if (a === 'bim') return services.bimBackup?.()
      if (a === 'sta') return services.bimSta?.()
      return tks()?.printSec?.(a)
    },
  }

  function onClick(ev) {
    const item = ev.target.closest('[data-e]')
    if (item && S.el.contains(item)) return select(item.dataset.e)
    const btn = ev.target.closest('[data-a]')
    if (!btn || !S.el.contains(btn)) return
    const run = ACTIONS[btn.dataset.a]
    if (!run) return
    Promise.resolve()
      .then(() => run(btn))
      .catch(err => toast(msg(err), 'err'))
  }

  function later(ms) {
    clearTimeout(S.timer)
    S.timer = setTimeout(() => {
      S.timer = null
      if (S.visible) preview()
    }, ms)
  }

  function onEdit(ev, committed) {
    const t = ev.target
    const typing = !committed && (t.tagName === 'TEXTAREA' || (t.tagName === 'INPUT' && t.type === 'text'))
    if (t.dataset.k && t.dataset.s) {
      if (storeField(S.f, t.dataset.s, t.dataset.k, t.value)) saveF()
    } else if (t.dataset.mc != null) {
      const v = readNumber(t.value)
      if (v == null) delete S.x.mc[t.dataset.mc]
      else S.x.mc[t.dataset.mc] = v
      saveX()
    } else if (t.dataset.esk != null) {
      const v = readNumber(t.value)
      if (v == null) delete S.x.esk[t.dataset.esk]
      else S.x.esk[t.dataset.esk] = v
      saveX()
    } else if (t.dataset.r != null) {
      const e = S.x.reg[Number(t.dataset.r)]
      if (!e) return
      const k = t.dataset.rf
      if (k === 'sel') e.sel = !!t.checked
      else e[k] = t.value
      saveX()
    } else return
    onChange?.()
    later(typing ? TYPE_MS : CHANGE_MS)
  }

  function watchSize(el) {
    if (typeof ResizeObserver !== 'function') return
    new ResizeObserver(() => {
      if (S.visible) fit()
    }).observe(el)
  }

  function load(entries) {
    cancelTimers()
    const row = k => (entries || []).find(e => e.ns === NS && e.key === k)?.value
    S.f = parseJson(row('f')) || {}
    for (const [k, v] of Object.entries(S.f))
      if (!v || typeof v !== 'object' || Array.isArray(v)) delete S.f[k]
    S.ed = cleanEdits(parseJson(row('ed')))
    S.x = extrasOver(parseJson(row('x')))
    S.edit = false
    S.photos = undefined
    S.loading = false
    S.photoGen = (S.photoGen || 0) + 1
    if (S.visible) render()
  }

  function clear() {
    cancelTimers()
    S.f = {}
    S.ed = {}
    S.x = extrasDefault()
    S.edit = false
    S.photos = undefined
    S.loading = false
    S.photoGen = (S.photoGen || 0) + 1
    S.D = null
    S.auto = ''
    if (S.el) S.el.innerHTML = ''
  }

  function props(body) {
    const e = entry()
    const reg = S.x.reg
    const desc = e.desc || tplOf(e.id)?.desc || ''
    body.innerHTML = html`<section class="psec"><h3>${e.t}</h3>${desc ? html`<p class="pnote">${desc}</p>` : ''}</section><section class="psec"><h3>Register dokumen</h3><p class="pnote">${reg.length} dokumen tercatat.</p>${
      reg.length ? html`<p class="pnote">Terakhir: ${reg[reg.length - 1].no || ''}</p>` : ''
    }</section><section class="psec"><h3>Cara pakai</h3><p class="pnote">1. Lengkapi isian di panel tengah.</p><p class="pnote">2. Periksa pratinjau; klik <b>Sunting teks</b> untuk mengubah kalimat langsung.</p><p class="pnote">3. <b>Terbitkan</b> untuk memberi nomor dan mencatat di register.</p><p class="pnote">4. <b>Cetak / PDF</b> atau simpan ke <b>Word</b>.</p></section>`
  }

  return {
    mount(el) {
      S.el = el
      watchSize(el)
      el.addEventListener('click', onClick)
      el.addEventListener('input', ev => onEdit(ev, false))
      el.addEventListener('change', ev => onEdit(ev, true))
    },
    show() {
      S.visible = true
      render()
    },
    hide() {
      S.visible = false
    },
    open(id) {
      if (entryOf(id)) {
        flushEdit()
        S.cur = id
      }
      S.edit = false
      S.visible = true
      render()
    },
    load,
    clear,
    render,
    props,
    current: () => S.cur,
    _state: S,
  }
}
