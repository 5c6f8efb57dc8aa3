// The contractor-finance module: its page in the work area (a list of six
// views and the chosen view), its section of the properties pane, and the
// report and workbook commands. The ledger lives here in memory; every change
// goes through the entry rules, is saved once and redrawn.

import { defineModule, fileBase, printReport, exportWorkbook } from '../shared/module-kit.js'
import { normK, resources, stock, summary, weekStart, addDays, today, emptyK } from './kon-core.js'
import * as edit from './kon-edit.js'
import { rp } from './kon-format.js'
import { PAGE, rowOptions } from '../shared/module-markup.js'
import { html, raw } from '../shared/text.js'
import { reportHtml } from './kon-report.js'
import { fillWorkbook } from './kon-book.js'
import { viewExp, viewKas, viewRing } from './kon-view-money.js'
import { viewAlat, viewMat, viewUpah } from './kon-view-site.js'

// [key, label, icon, {markup}] per view; each view's markup is drawn from the context of
// one draw.
export const VIEWS = [
  ['ring', 'Ringkasan & laba-rugi', 'chart', { markup: viewRing }],
  ['exp', 'Pengeluaran', 'wallet', { markup: viewExp }],
  ['kas', 'Kas proyek', 'sigma', { markup: viewKas }],
  ['upah', 'Upah & absensi', 'users', { markup: viewUpah }],
  ['mat', 'Material & stok', 'package', { markup: viewMat }],
  ['alat', 'Log alat', 'truck', { markup: viewAlat }],
]

// The properties pane's guide to the module.
const USAGE = html`<section class="psec"><h3>Cara pakai</h3><ol class="pnote">${[
  html`<li>Isi saldo awal dan rencana penerimaan di <b>Kas proyek</b>.</li>`,
  html`<li>Catat setiap biaya di <b>Pengeluaran</b>, <b>Upah</b>, <b>Material</b> atau <b>Log alat</b>.</li>`,
  html`<li>Isi progres mingguan di <b>Monitoring progres</b>.</li>`,
  html`<li>Pantau ringkasan untuk proyeksi laba dan item yang boros.</li>`,
]}</ol></section>`

export function createKon(services) {
  const { msg, toast } = services
  const icon = name => raw(services.icon(name))
  const st = {
    el: null,
    view: 'ring',
    L: emptyK(),
    D: null,
    week: weekStart(today()),
    filter: '',
    shown: {},
    ctx: null,
    drawn: '',
  }

  const api = () => {
    try {
      return services.TKS?.() ?? null
    } catch {
      return null
    }
  }

  function context(D) {
    const rowsById = new Map()
    for (const r of D.rows || []) rowsById.set(r.id, r)
    return {
      L: st.L,
      D,
      S: summary(st.L, D),
      needs: resources(D),
      lines: stock(st.L, D),
      rowsById,
      st,
    }
  }

  function listMarkup() {
    const item = ([key, label, ic]) =>
      html`<button type="button" class="kn-i${key === st.view ? ' on' : ''}" data-a="view" data-v="${key}">${icon(ic)}<span>${label}</span></button>`
    return html`<nav class="kn-list">${[
      html`<div class="kn-h">${icon('wallet')}<span>Keuangan proyek</span></div>`,
      VIEWS.map(item),
      html`<div class="kn-g">Laporan</div>`,
      html`<button type="button" class="kn-i" data-a="print">${icon('printer')}<span>Cetak / PDF</span></button>`,
      html`<button type="button" class="kn-i" data-a="xlsx">${icon('sheet')}<span>Ekspor Excel</span></button>`,
    ]}</nav>`
  }

  function paint() {
    const T = api()
    if (!T) {
      st.el.innerHTML = ''
      st.ctx = null
      return
    }
    let D
    try {
      D = T.docData()
    } catch (e) {
      st.el.innerHTML = html`<div class="kn-empty">${msg(e)}</div>`
      st.ctx = null
      return
    }
    st.D = D
    const c = context(D)
    st.ctx = c
    // The main area and every table frame keep their scroll positions, so an
    // edit deep in a long table leaves the row where it was.
    const frames = [...st.el.querySelectorAll('.kn-main, .kn-tw')].map(el => [el.scrollTop, el.scrollLeft])
    const same = st.drawn === st.view
    const view = VIEWS.find(v => v[0] === st.view)[3]
    st.el.innerHTML = html`<div class="kn">${listMarkup()}<div class="kn-main">${view.markup(c)}</div></div>`
    st.drawn = st.view
    const now = st.el.querySelectorAll('.kn-main, .kn-tw')
    const keep = same ? frames.length : 0
    for (let i = 0; i < now.length && i < keep; i++) [now[i].scrollTop, now[i].scrollLeft] = frames[i]
  }

  // What defineModule hands its parts (the module document, the draw), from mount on:
  // every edit comes from the mounted page.
  let mod = null
  const render = () => mod.render()

  function save() {
    mod.doc.save(st.L)
    render()
  }

  // Shows what an edit answered; saves and draws when it changed the ledger.
  // A refused entry form keeps what was typed; a refused field edit is drawn
  // again with the stored value (`restore`).
  function apply(result, restore = false) {
    if (result.err) toast(result.err, 'err')
    else if (result.note) toast(result.note)
    if (result.changed) save()
    else if (restore) render()
  }

  const formOf = name => {
    const box = st.el.querySelector(`[data-form="${name}"]`)
    const out = {}
    for (const input of box?.querySelectorAll('[name]') || [])
      out[input.name] = input.type === 'checkbox' ? input.checked : input.value
    return out
  }

  const lineAt = f => st.ctx?.lines[Number(f.mat)] ?? null
  const needNamed = key => (key ? (st.ctx?.needs.find(n => n.key === key) ?? null) : null)

  // The one bill-row chooser, put in place of the clicked link for as long as
  // it has focus.
  function pickRow(btn) {
    const rows = st.D?.rows || []
    const sel = document.createElement('select')
    sel.className = 'kn-rsel'
    sel.dataset.rowpick = btn.dataset.list
    sel.dataset.id = btn.dataset.id
    sel.innerHTML = rowOptions(rows, btn.dataset.row)
    // Blur also fires while a redraw removes the chooser: draw again only
    // after that redraw, and only when the chooser is still there.
    sel.addEventListener('blur', () => setTimeout(() => sel.isConnected && render()), { once: true })
    btn.replaceWith(sel)
    sel.focus()
  }

  const ACTS = {
    more(b) {
      st.shown[b.dataset.k] = (st.shown[b.dataset.k] ?? PAGE) + PAGE
      render()
    },
    view(b) {
      if (VIEWS.some(v => v[0] === b.dataset.v)) st.view = b.dataset.v
      render()
      services.onChange()
    },
    print: () => printLedger(),
    xlsx: () => workbook(),
    addExp: () => apply(edit.addExpense(st.L, formOf('exp'))),
    del: b => apply(edit.removeEntry(st.L, b.dataset.list, b.dataset.id)),
    pickrow: b => pickRow(b),
    fillPlan: () => apply(edit.fillPlan(st.L, st.D)),
    addInc: () => apply(edit.addReceipt(st.L)),
    addWorker: () => {
      const key = st.el.querySelector('[data-c="worker"]')?.value ?? ''
      apply(edit.addWorker(st.L, needNamed(key)))
    },
    weekPrev: () => ((st.week = addDays(st.week, -7)), render()),
    weekNext: () => ((st.week = addDays(st.week, 7)), render()),
    pay: () => apply(edit.payWeek(st.L, st.week, st.el.querySelector('[data-c="payDate"]')?.value ?? '')),
    unpay: () => apply(edit.cancelPay(st.L, st.week)),
    addPo: () => {
      const f = formOf('po')
      apply(edit.addOrder(st.L, f, lineAt(f)))
    },
    addUse: () => {
      const f = formOf('use')
      apply(edit.addUse(st.L, f, lineAt(f)))
    },
    receive: b => apply(edit.receiveOrder(st.L, b.dataset.id, true)),
    unreceive: b => apply(edit.receiveOrder(st.L, b.dataset.id, false)),
    addAlat: () => {
      const f = formOf('alat')
      apply(edit.addEquipment(st.L, f, needNamed(f.need)))
    },
  }

  function onChangeEvent(e) {
    const t = e.target
    if (t.dataset.e) {
      const [list, field] = t.dataset.e.split(':')
      const value = t.type === 'checkbox' ? t.checked : t.value
      return apply(edit.editField(st.L, list, t.dataset.id, field, value), true)
    }
    if (t.dataset.rowpick)
      return apply(edit.editField(st.L, t.dataset.rowpick, t.dataset.id, 'row', t.value), true)
    if (t.dataset.day != null)
      return apply(edit.setDay(st.L, st.week, t.dataset.id, Number(t.dataset.day), t.value), true)
    if (t.dataset.lj != null) return apply(edit.setOvertime(st.L, st.week, t.dataset.lj, t.value), true)
    switch (t.dataset.c) {
      case 'filter':
        st.filter = t.value
        delete st.shown.exp
        return render()
      case 'saldo':
        return apply(edit.setOpening(st.L, t.value), true)
      case 'bbm':
        return apply(edit.setFuel(st.L, t.value), true)
      case 'week':
        if (t.value) st.week = weekStart(t.value)
        return render()
    }
  }

  const projectName = () => {
    try {
      return api()?.project?.()?.proyek ?? st.D?.set?.proyek ?? ''
    } catch {
      return st.D?.set?.proyek ?? ''
    }
  }

  // Both outputs work on the bill of the last draw.
  function outputData() {
    const D = st.D ?? api()?.docData?.()
    if (!D) return null
    return { D, S: summary(st.L, D), lines: stock(st.L, D), L: st.L, set: D.set || {} }
  }

  function printLedger() {
    const data = outputData()
    if (!data) return
    printReport(reportHtml(data, fileBase('Laporan keuangan proyek', projectName())), toast)
  }

  function workbook() {
    const data = outputData()
    if (!data) return
    return exportWorkbook(services, fileBase('Keuangan proyek', projectName()) + '.xlsx', wb =>
      fillWorkbook(wb, data, projectName()),
    )
  }

  function props(m, body) {
    // The bill of the last draw is fresh while the page is shown: every
    // change draws before the pane follows.
    let S = null
    try {
      const D = (m.shown() && st.D) || api()?.docData()
      if (D) S = summary(st.L, D)
    } catch {
      S = null
    }
    const prow = (k, v) =>
      html`<div class="prow"><span class="pkey">${k}</span><span class="pval">${v}</span></div>`
    const figures = S && [
      prow('Biaya aktual', rp(S.aktual)),
      prow('Proyeksi laba', html`<b>${rp(S.labaProyeksi)}</b>`),
      prow('Saldo kas', rp(S.saldo)),
    ]
    body.innerHTML = html`<section class="psec"><h3>Keuangan proyek</h3>${figures}<p class="pnote">Data keuangan tersimpan di file proyek dan ikut saat file disalin.</p></section>${USAGE}`
  }

  return defineModule(services, {
    name: 'kon',
    doc: 'keuangan proyek',
    state: st,
    views: VIEWS,
    mount(m, el) {
      mod = m
      st.el = el
    },
    acts: ACTS,
    change: onChangeEvent,
    paint,
    // The frame shows the module right after, which draws it.
    openDraws: false,
    load(m, entries) {
      st.L = normK(m.doc.load(entries))
    },
    clear(m) {
      m.doc.clear()
      st.L = emptyK()
      st.D = null
      st.ctx = null
      if (st.el) st.el.innerHTML = ''
    },
    props,
    print: printLedger,
    workbook,
  })
}
