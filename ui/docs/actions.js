// What the buttons of the document centre do, by their data-a name: publish,
// edit in place, the user's own template, print, Word, and the table editors'
// and action entries' buttons. c: the module's context (view.js); p: its
// preview (preview.js).

import { esc, html, raw } from '../shared/text.js'
import { resolveFields, storeField } from './fields.js'
import { PAGE_CSS } from './page-style.js'
import { PRINT_POLICY, printFrame } from './print.js'
import { entryOf, videoChapter } from './registry.js'
import { manualEntry, publish } from './register.js'
import { fileBase } from './text.js'
import { readUserTemplates, writeUserTemplates } from './user-templates.js'
import { pageDoc } from './view-preview.js'

const PRINT_HEAD = html`<meta http-equiv="Content-Security-Policy" content="${PRINT_POLICY}"><script type="module" src="docs/print-page.js"></script>`

export function makeActions(c, p) {
  const { S, services } = c
  const { msg, toast, alertBox } = services
  const changed = () => services.onChange?.()

  function select(id) {
    if (!entryOf(id)) return
    p.flushEdit()
    S.cur = id
    S.edit = false
    c.render()
    changed()
  }

  function doPublish() {
    p.flushEdit()
    const e = c.entry()
    const t = c.tplOf(e.id)
    let D
    try {
      D = c.snapshot()
    } catch (err) {
      return toast(msg(err), 'err')
    }
    const F = resolveFields(S.f, e.id, t?.fields, D)
    const r = publish(S.x.reg, e, F.nomor, F.tanggal)
    if (!r.ok) return toast(r.text, 'err')
    if (r.issued) {
      storeField(S.f, e.id, 'nomor', r.no)
      c.saveF()
    }
    c.saveX()
    const ed = S.ed[e.id]
    if (ed) {
      ed.html = ed.html.replace(/Nomor: \.{10,}/, 'Nomor: ' + esc(r.no))
      c.saveEd()
    }
    toast(r.text)
    c.render()
    changed()
  }

  function print() {
    p.flushEdit()
    const e = c.entry()
    let D
    try {
      D = c.snapshot()
    } catch (err) {
      return toast('Cetak tidak tersedia: ' + msg(err), 'err')
    }
    const shown = c.effective(e, D).html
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
            head: paged ? PRINT_HEAD : '',
          }),
        fail,
      )
    } catch (err) {
      fail(err)
    }
    p.frame()?.focus()
  }

  async function word() {
    p.flushEdit()
    const e = c.entry()
    let D, shown
    try {
      D = c.snapshot()
      shown = c.effective(e, D).html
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
    p.cancelTimers()
    c.saveEd()
    S.edit = false
    c.render()
    changed()
  }

  const acts = {
    publish: doPublish,
    edit() {
      p.flushEdit()
      S.edit = !S.edit
      c.render()
    },
    auto: dropEdit,
    reset: dropEdit,
    mytpl() {
      p.flushEdit()
      const e = c.entry()
      const ed = S.ed[e.id]
      if (!ed) return
      const all = readUserTemplates()
      all[e.id] = { html: ed.html, t: Date.now() }
      writeUserTemplates(all)
      toast(`Disimpan sebagai Templat saya: dipakai untuk ${e.t} di proyek lain.`)
      c.render()
    },
    rmtpl() {
      const all = readUserTemplates()
      delete all[S.cur]
      writeUserTemplates(all)
      toast('Templat saya dihapus; dokumen memakai teks otomatis.')
      c.render()
    },
    video: () => services.video?.(videoChapter(c.entry())),
    print,
    word,
    mcclear() {
      S.x.mc = {}
      c.saveX()
      c.render()
    },
    regadd() {
      S.x.reg.push(manualEntry())
      c.saveX()
      c.render()
    },
    regdel(btn) {
      const i = Number(btn.dataset.i)
      if (!(i >= 0 && i < S.x.reg.length)) return
      S.x.reg.splice(i, 1)
      c.saveX()
      c.render()
    },
    act() {
      const a = c.entry().act
      if (a === 'bim') return services.bimBackup?.()
      if (a === 'sta') return services.bimSta?.()
      return c.tks()?.printSec?.(a)
    },
  }
  return { select, acts }
}
