// "Harga & sumber": a regional price list applied to the base items with its
// source, the database lock, and where every analysis and price comes from.

import { moduleDoc, printReport } from '../module-kit.js'
import { NO_COLS, guessCols, remap, rowsFromText, unitKey, applyList, sourceName } from './hrg-core.js'
import { lab, estimated, components, byCode, lockChange, appendixHtml, sourceSheets, dmy } from './sources.js'
import { ppkSheets, writePpk } from './ppk-book.js'

const NS = 'hrg'
const FILE_MAX = 20 * 1024 * 1024
const VIEWS = [
  ['imp', 'Impor harga SHS/HSPK', 'import'],
  ['lock', 'Kunci versi database', 'key'],
  ['src', 'Sumber analisa & harga', 'shield'],
]
const COLS = [
  ['kode', 'Kode'],
  ['n', 'Uraian'],
  ['spec', 'Spesifikasi'],
  ['s', 'Satuan'],
  ['h', 'Harga'],
]

const defaults = () => ({ doc: '', tg: '' })
const nf = n => Math.round(Number(n) || 0).toLocaleString('id-ID')

export function createHrg(services) {
  const { esc, icon, toast, alertBox } = services
  const store = moduleDoc(NS, services, 'harga & sumber')
  const st = {
    doc: defaults(),
    rows: [],
    cols: { ...NO_COLS },
    items: [],
    sugg: [],
    choices: new Map(),
    all: false,
    view: 'imp',
  }
  let root = null
  let shown = false

  const tks = () => (typeof services.TKS === 'function' ? services.TKS() : null)

  function rematch() {
    const T = tks()
    const r = remap(st.rows, st.cols, T ? T.hsdList() : [])
    st.items = r.items
    st.sugg = r.suggestions
    st.choices = r.choices
  }

  function readRows(rows) {
    st.rows = rows
    st.cols = guessCols(rows)
    rematch()
  }

  const save = () => store.save({ ...st.doc })

  // ---- markup -------------------------------------------------------------

  const card = (label, value, sub, kind) =>
    `<div class="kn-kp ${kind || ''}"><small>${esc(label)}</small><b>${esc(value)}</b><span>${esc(sub)}</span></div>`

  function impView(T) {
    const list = T.hsdList()
    const used = new Set(T.hsdUsed())
    const usedItems = list.filter(h => used.has(h.k))
    const auto = usedItems.filter(h => h.h > 0 && h.auto).length
    const empty = usedItems.filter(h => !(h.h > 0)).length
    const ticked = [...st.choices.values()].filter(c => c.on && c.i >= 0 && c.f > 0).length
    const head = st.cols.head >= 0 ? st.rows[st.cols.head] : st.rows[0] || []
    const chooser = ([key, label]) =>
      `<label>${esc(label)}<select data-col="${key}"><option value="-1">–</option>${head
        .map(
          (c, i) =>
            `<option value="${i}"${st.cols[key] === i ? ' selected' : ''}>${i + 1}. ${esc(String(c).slice(0, 24))}</option>`,
        )
        .join('')}</select></label>`
    let table = ''
    if (st.items.length) {
      const shownRows = st.sugg.filter(s => st.all || used.has(s.h.k))
      table =
        `<div class="kn-bar"><label class="kn-chk"><input type="checkbox" data-act="all"${st.all ? ' checked' : ''}> tampilkan semua komponen (bukan hanya yang dipakai RAB)</label><span class="sp"></span>` +
        `<button class="btn primary" data-act="apply"${ticked ? '' : ' disabled'}>Terapkan ${ticked} harga</button></div>` +
        `<div class="kn-tw"><table class="kn-t"><thead><tr><th></th><th>Komponen AHSP</th><th class="n">Harga sekarang</th><th>Butir SHS yang cocok</th><th class="n">Harga baru</th></tr></thead><tbody>` +
        (shownRows.length
          ? shownRows.map(suggRow).join('')
          : '<tr><td colspan="5" class="kn-note">Tidak ada komponen.</td></tr>') +
        `</tbody></table></div><p class="kn-note">Centang otomatis hanya untuk kecocokan ≥ 70% dengan satuan sama. Merah = harga baru berbeda &gt; 50% dari harga sekarang (periksa satuan). Harga yang diterapkan menggantikan harga otomatis dan tidak berubah saat lokasi diganti.</p>`
    }
    return (
      `<div class="kn-fh"><h2>Impor harga SHS / HSPK pemda</h2><p>Tempel atau buka daftar harga satuan resmi pemda (SHS/SSH/HSPK). Butirnya dicocokkan menurut nama, ukuran dan satuan dengan komponen dasar AHSP, diperiksa, lalu diterapkan; setiap harga yang diterapkan menyimpan sumbernya (nama dokumen dan kode daftar) untuk laporan HPS.</p></div><div class="kn-fb">` +
      `<div class="kn-kps">${card('Harga otomatis (perkiraan acuan × IKK)', nf(auto), 'komponen yang dipakai RAB', auto > 0 ? 'warn' : 'ok')}${card('Belum berharga', nf(empty), 'komponen yang dipakai RAB', empty > 0 ? 'bad' : 'ok')}${card('Butir SHS terbaca', nf(st.items.length), st.doc.doc || 'belum ada dokumen')}</div>` +
      `<div class="kn-st">Sumber</div><div class="uk-set"><label>Nama dokumen sumber<input data-doc="doc" value="${esc(st.doc.doc)}" placeholder="mis. Perbup Balangan No. 40/2025 – SSH TA 2026"></label>` +
      `<label>Tanggal berlaku<input type="date" data-doc="tg" value="${esc(st.doc.tg)}"></label>` +
      `<label class="uk-file hr-file">${icon('import')} Buka file Excel / CSV…<input type="file" data-act="file" accept=".xlsx,.csv,.txt" hidden></label></div>` +
      `<details class="dc-com"${st.items.length ? '' : ' open'}><summary>Tempel teks daftar harga</summary><textarea class="uk-txt" rows="8" data-paste placeholder="Kode;Uraian;Spesifikasi;Satuan;Harga"></textarea><div class="kn-bar"><button class="btn" data-act="paste">Baca teks</button></div></details>` +
      (st.rows.length
        ? `<div class="kn-st">Kolom</div><div class="kn-form">${COLS.map(chooser).join('')}</div>`
        : '') +
      table +
      `</div>`
    )
  }

  function suggRow(s) {
    const ch = st.choices.get(s.h.k)
    const it = ch && ch.i >= 0 ? st.items[ch.i] : null
    const canTick = !!(it && ch.f > 0)
    const sub = [s.h.k, s.h.s, s.h.auto ? 'harga otomatis (acuan × IKK)' : s.h.src]
      .filter(Boolean)
      .join(' · ')
    let pick = '<span class="kn-note">tidak ada yang mirip</span>'
    if (s.c.length) {
      pick =
        `<select data-pick="${esc(s.h.k)}"><option value="-1">— tidak diganti —</option>` +
        s.c
          .map(c => {
            const i = c.at
            return `<option value="${i}"${ch && ch.i === i ? ' selected' : ''}>${esc(c.it.n.slice(0, 70))} [${esc(c.it.s)}] ${nf(c.it.h)} · ${Math.round(c.sc * 100)}%</option>`
          })
          .join('') +
        '</select>'
      if (it && unitKey(it.s) !== unitKey(s.h.s)) {
        const inv = ch.f > 0 ? String(Math.round((1 / ch.f) * 10000) / 10000).replace('.', ',') : ''
        pick += `<div class="kn-sub">Satuan SHS ${esc(it.s)} → AHSP ${esc(s.h.s)}: 1 ${esc(it.s)} = <input class="n hr-conv" data-conv="${esc(s.h.k)}" value="${esc(inv)}" placeholder="?"> ${esc(s.h.s)}</div>`
      }
    }
    const price = canTick ? it.h * ch.f : NaN
    const far = s.h.h > 0 && Number.isFinite(price) && Math.abs(price - s.h.h) / s.h.h > 0.5
    return (
      `<tr><td><input type="checkbox" data-tick="${esc(s.h.k)}"${ch?.on ? ' checked' : ''}${canTick ? '' : ' disabled'}></td>` +
      `<td>${esc(s.h.n)}<div class="kn-sub">${esc(sub)}</div></td><td class="n">${s.h.h > 0 ? nf(s.h.h) : '–'}</td><td>${pick}</td>` +
      `<td class="n${far ? ' bad' : ''}">${Number.isFinite(price) ? nf(price) : '–'}</td></tr>`
    )
  }

  function lockView(T) {
    const li = T.lockInfo()
    const diff = li.on ? T.lockDiff() : []
    const status = li.on
      ? card('Status', 'Terkunci', 'versi ' + li.v + ' sejak ' + dmy(li.t) + ' · ' + li.n + ' analisa', 'ok')
      : card('Status', 'Tidak dikunci', 'mengikuti database aplikasi')
    const db = card(
      'Database aplikasi',
      li.dbv,
      li.on && li.v !== li.dbv ? 'lebih baru dari versi terkunci' : '',
    )
    const count = card(
      'Analisa yang berbeda dengan database aplikasi',
      li.on ? nf(diff.length) : '–',
      li.on ? 'lihat tabel di bawah' : '',
      li.on && diff.length > 0 ? 'warn' : '',
    )
    let body
    if (!li.on) {
      body = `<div class="kn-bar"><button class="btn primary" data-act="lock">Kunci analisa proyek ini</button></div><p class="kn-note">Saran: kunci setelah HPS/kontrak ditetapkan, agar nilai kontrak tidak berubah saat aplikasi diperbarui.</p>`
    } else {
      const rows = diff.length
        ? diff
            .map(
              d =>
                `<tr><td>${esc(d.k)}</td><td>${esc(d.n)}</td><td class="n">${nf(d.hsLock)}</td><td class="n">${d.gone ? 'dihapus dari database' : nf(d.hsNew)}</td><td class="n${!d.gone && d.hsNew > d.hsLock ? ' bad' : ''}">${lockChange(d)}</td></tr>`,
            )
            .join('')
        : '<tr><td colspan="5">Tidak ada perbedaan: semua analisa yang dikunci sama dengan database terbaru.</td></tr>'
      body =
        `<div class="kn-bar"><button class="btn" data-act="unlock">Buka kunci &amp; pakai database terbaru</button></div>` +
        `<div class="kn-st">Perbedaan dengan database aplikasi</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>Kode</th><th>Uraian</th><th class="n">HSP terkunci</th><th class="n">HSP database terbaru</th><th class="n">Selisih</th></tr></thead><tbody>${rows}</tbody></table></div>` +
        `<p class="kn-note">HSP dihitung dengan harga dasar proyek saat ini (termasuk BU&amp;K). Pekerjaan yang ditambahkan setelah dikunci ikut dikunci pada versi saat ditambahkan.</p>`
    }
    return (
      `<div class="kn-fh"><h2>Kunci versi database AHSP</h2><p>Database AHSP diperbarui bersama aplikasi. Tanpa kunci, proyek lama ikut memakai koefisien terbaru dan nilainya bisa berubah. Kunci membekukan analisa yang dipakai RAB pada versi saat ini dan menyimpannya di file proyek.</p></div>` +
      `<div class="kn-fb"><div class="kn-kps">${status}${db}${count}</div>${body}</div>`
    )
  }

  function srcView(T) {
    const info = T.srcInfo()
    const comps = components(info.rows)
    const open = comps.filter(c => estimated(c.src)).length
    const cards =
      card(
        'Analisa dipakai',
        nf(info.rows.length),
        'database ' + info.db + (info.lock ? ' · terkunci ' + info.lock : ''),
      ) +
      card(
        'Harga masih perkiraan / tanpa sumber',
        nf(open) + ' dari ' + nf(comps.length),
        open > 0 ? 'impor SHS/HSPK atau isi sumber harga' : 'semua harga bersumber',
        open > 0 ? 'warn' : 'ok',
      )
    const analyses = info.rows
      .map(
        a =>
          `<tr><td>${esc(a.k)}</td><td>${esc(a.n)}</td><td>${esc(lab(a))}${a.nt ? `<div class="kn-sub">${esc(a.nt.slice(0, 160))}</div>` : ''}</td><td class="n">${nf(a.hs)}</td></tr>`,
      )
      .join('')
    const prices = byCode(comps)
      .map(
        c =>
          `<tr><td>${esc(c.k)}</td><td>${esc(c.n)}</td><td>${esc(c.s)}</td><td class="n">${c.h > 0 ? nf(c.h) : '–'}</td><td${estimated(c.src) ? ' class="bad"' : ''}>${esc(c.src || 'belum ada sumber')}</td></tr>`,
      )
      .join('')
    return (
      `<div class="kn-fh"><h2>Sumber analisa &amp; harga</h2><p>Daftar asal setiap analisa yang dipakai RAB dan sumber setiap harga dasar. Cetak sebagai lampiran HPS agar mudah diperiksa auditor.</p></div>` +
      `<div class="kn-fb"><div class="kn-kps">${cards}</div><div class="kn-bar"><button class="btn primary" data-act="print">Cetak lampiran</button><button class="btn" data-act="xlsx">Ekspor Excel</button>` +
      `<button class="btn" data-act="ppk" title="Rekapitulasi, RAB, analisa per pekerjaan (A tenaga, B bahan, C peralatan, D, E, F) dan harga dasar, saling terhubung dengan rumus">Ekspor RAB &amp; analisa format PPK</button></div>` +
      `<div class="kn-st">Analisa</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>Kode</th><th>Uraian</th><th>Sumber</th><th class="n">HSP</th></tr></thead><tbody>${analyses}</tbody></table></div>` +
      `<div class="kn-st">Harga dasar</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>Kode</th><th>Komponen</th><th>Sat.</th><th class="n">Harga</th><th>Sumber harga</th></tr></thead><tbody>${prices}</tbody></table></div></div>`
    )
  }

  function page() {
    const T = tks()
    if (!T) return ''
    const list =
      `<nav class="kn-list"><div class="kn-h">${icon('tag')} Harga &amp; sumber</div>` +
      VIEWS.map(
        ([id, label, ic]) =>
          `<button class="kn-i${st.view === id ? ' on' : ''}" data-view="${id}">${icon(ic)} ${esc(label)}</button>`,
      ).join('') +
      '</nav>'
    const main = st.view === 'lock' ? lockView(T) : st.view === 'src' ? srcView(T) : impView(T)
    return `<div class="kn">${list}<main class="kn-main">${main}</main></div>`
  }

  function draw() {
    if (!root || !shown) return
    const main = root.querySelector('.kn-main')
    const top = main ? main.scrollTop : 0
    const paste = root.querySelector('[data-paste]')?.value ?? ''
    root.innerHTML = page()
    const next = root.querySelector('.kn-main')
    if (next) next.scrollTop = top
    const box = root.querySelector('[data-paste]')
    if (box && paste) box.value = paste
  }

  // ---- actions ------------------------------------------------------------

  async function readFile(file) {
    try {
      if (file.size > FILE_MAX) throw new Error('File lebih besar dari 20 MB.')
      let rows
      if (/\.xlsx$/i.test(file.name)) {
        const ExcelJS = await services.excel()
        const wb = new ExcelJS.Workbook()
        await wb.xlsx.load(await file.arrayBuffer())
        const ws = wb.worksheets[0]
        rows = []
        ws?.eachRow({ includeEmpty: false }, row => {
          const cells = []
          for (let c = 1; c <= row.cellCount; c++) cells.push(cellText(row.getCell(c).value))
          rows.push(cells)
        })
      } else {
        rows = rowsFromText(await file.text())
      }
      if (!st.doc.doc) {
        st.doc.doc = file.name.replace(/\.[^.]*$/, '')
        save()
      }
      readRows(rows)
      draw()
      toast(st.items.length + ' butir harga dibaca dari ' + file.name + '.')
    } catch (e) {
      alertBox('File tidak bisa dibaca', services.msg(e))
    }
  }

  function apply() {
    const T = tks()
    if (!T) return
    const list = applyList(st.doc, st.sugg, st.choices, st.items)
    if (!list.length) return
    const name = sourceName({ doc: st.doc.doc })
    services
      .confirm(
        `Terapkan <b>${list.length}</b> harga dari <b>${esc(name)}</b>? Harga lama diganti dan sumbernya dicatat.`,
      )
      .then(ok => {
        if (!ok) return
        const n = T.hsdSet(list)
        toast(n + ' harga diterapkan dari ' + name + '.')
        rematch()
        services.onChange()
        draw()
      })
  }

  async function printAppendix() {
    const T = tks()
    if (!T) return
    printReport(appendixHtml(T.srcInfo(), T.docData().set?.proyek, esc), toast)
  }

  async function withExcel(fill) {
    let ExcelJS = null
    try {
      ExcelJS = await services.excel()
    } catch {
      ExcelJS = null
    }
    if (!ExcelJS) return alertBox('Ekspor Excel tidak tersedia', 'Pustaka Excel tidak bisa dimuat.')
    try {
      await fill(ExcelJS)
    } catch (e) {
      toast('Ekspor Excel gagal: ' + services.msg(e), 'err')
    }
  }

  const saveBook = async (wb, name, prefix) => {
    const saved = await services.saveDownload(name, new Uint8Array(await wb.xlsx.writeBuffer()))
    if (saved) toast(prefix + saved + ' disimpan.')
  }

  const exportSources = () =>
    withExcel(async ExcelJS => {
      const wb = new ExcelJS.Workbook()
      wb.creator = 'Taksora'
      for (const s of sourceSheets(tks().srcInfo())) {
        const ws = wb.addWorksheet(s.name)
        ws.columns = s.cols.map(([header, width, numFmt]) => ({
          header,
          width,
          ...(numFmt ? { style: { numFmt } } : {}),
        }))
        ws.getRow(1).font = { bold: true }
        for (const r of s.rows) ws.addRow(r)
      }
      await saveBook(wb, 'Sumber analisa dan harga.xlsx', 'Excel ')
    })

  const exportPpk = () =>
    withExcel(async ExcelJS => {
      const T = tks()
      const dd = T.docData()
      if (!dd.rows.length) return alertBox('RAB kosong', 'Belum ada pekerjaan di RAB.')
      toast('Menyusun RAB dan analisa format PPK…')
      const wb = writePpk(ExcelJS, ppkSheets(dd, T.srcInfo().rows))
      await saveBook(wb, 'RAB dan Analisa format PPK.xlsx', 'Excel format PPK ')
    })

  function onClick(e) {
    const t = e.target.closest('[data-view],[data-act]')
    if (!t || !root.contains(t)) return
    if (t.dataset.view) {
      st.view = t.dataset.view
      services.onChange()
      return draw()
    }
    const T = tks()
    switch (t.dataset.act) {
      case 'paste': {
        readRows(rowsFromText(root.querySelector('[data-paste]')?.value || ''))
        if (!st.items.length) toast('Tidak ada butir harga yang terbaca. Periksa kolom.', 'err')
        return draw()
      }
      case 'apply':
        return apply()
      case 'lock':
        T.lock(true)
        toast('Analisa proyek dikunci.')
        services.onChange()
        return draw()
      case 'unlock':
        return services
          .confirm('Buka kunci? Analisa akan mengikuti database aplikasi terbaru dan nilai RAB bisa berubah.')
          .then(ok => {
            if (!ok) return
            T.lock(false)
            toast('Kunci dibuka; memakai database terbaru.')
            services.onChange()
            draw()
          })
      case 'print':
        return printAppendix()
      case 'xlsx':
        return exportSources()
      case 'ppk':
        return exportPpk()
    }
  }

  function onChangeEvent(e) {
    const t = e.target
    if (t.dataset.doc) {
      st.doc[t.dataset.doc] = t.value.trim()
      save()
      return
    }
    if (t.dataset.act === 'file') {
      const file = t.files && t.files[0]
      t.value = ''
      if (file) readFile(file)
      return
    }
    if (t.dataset.act === 'all') {
      st.all = t.checked
      return draw()
    }
    if (t.dataset.col) {
      st.cols = { ...st.cols, [t.dataset.col]: Number(t.value) }
      rematch()
      return draw()
    }
    if (t.dataset.pick != null) {
      const i = Number(t.value)
      const s = st.sugg.find(x => x.h.k === t.dataset.pick)
      const c = s?.c.find(x => x.at === i)
      if (!c) st.choices.delete(t.dataset.pick)
      else st.choices.set(t.dataset.pick, { i, f: c.f, on: c.f > 0 })
      return draw()
    }
    if (t.dataset.tick != null) {
      const ch = st.choices.get(t.dataset.tick)
      if (ch) ch.on = t.checked
      return draw()
    }
    if (t.dataset.conv != null) {
      const ch = st.choices.get(t.dataset.conv)
      if (!ch) return
      const v = Number(String(t.value).trim().replace(',', '.'))
      if (v > 0) Object.assign(ch, { f: 1 / v, on: true })
      else Object.assign(ch, { f: null, on: false })
      draw()
    }
  }

  return {
    mount(el) {
      root = el
      el.addEventListener('click', onClick)
      el.addEventListener('change', onChangeEvent)
    },
    show() {
      shown = true
      if (st.view === 'imp' && st.rows.length) rematch()
      draw()
    },
    hide() {
      shown = false
    },
    open(arg) {
      if (VIEWS.some(([id]) => id === arg)) st.view = arg
    },
    load(entries) {
      st.doc = { ...defaults(), ...(store.load(entries) || {}) }
      st.doc.doc = String(st.doc.doc ?? '')
      st.doc.tg = /^\d{4}-\d{2}-\d{2}$/.test(String(st.doc.tg ?? '')) ? st.doc.tg : ''
      Object.assign(st, { rows: [], cols: { ...NO_COLS }, items: [], sugg: [], choices: new Map() })
      draw()
    },
    clear() {
      store.clear()
      Object.assign(st, {
        doc: defaults(),
        rows: [],
        cols: { ...NO_COLS },
        items: [],
        sugg: [],
        choices: new Map(),
      })
      if (root) root.innerHTML = ''
    },
    render: draw,
    props(el) {
      el.innerHTML =
        '<section class="psec"><h3>Harga &amp; sumber</h3><p class="pnote">Impor harga SHS/HSPK, kunci versi database AHSP per proyek, dan lampiran sumber untuk HPS.</p></section>'
    },
    get _state() {
      return st
    },
  }
}

// A workbook cell as text: formulas give their cached result, rich text its text.
function cellText(v) {
  if (v == null) return ''
  if (typeof v === 'object') {
    if ('result' in v) return cellText(v.result)
    if (Array.isArray(v.richText)) return v.richText.map(r => r.text).join('')
    if ('text' in v) return String(v.text)
    if (v instanceof Date) return v.toISOString().slice(0, 10)
    return ''
  }
  return String(v)
}
