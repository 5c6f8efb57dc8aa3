// "Harga & sumber": a regional price list applied to the base items with its
// source, the database lock, and where every analysis and price comes from.

import { logEvent } from '../shared/log.js'
import { moduleDoc, printReport } from '../shared/module-kit.js'
import { pressSafe } from '../shared/module-views.js'
import { NO_COLS, unitKey, applyList, sourceName } from './hrg-core.js'
import { createListClient, SUPERSEDED } from './list-client.js'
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

const makeWorker = () => new Worker(new URL('./hrg-worker.js', import.meta.url), { type: 'module' })

// What the matches depend on and show of the base items: when none of it
// changed, matching again would only undo the user's choices.
const basesKey = list => list.map(h => [h.k, h.n, h.s, h.h, h.auto, h.src].join('\u0001')).join('\u0002')

// The items the candidates name, at their places in the list.
function itemsOf(suggestions) {
  const items = []
  for (const s of suggestions) for (const c of s.c) items[c.at] = c.it
  return items
}

export function createHrg(services) {
  const { esc, icon, toast, alertBox } = services
  const store = moduleDoc(NS, services, 'harga & sumber')
  // `list`: what the page keeps of the list the worker holds: {rows (their
  // number), head (the header row, or the first), used (the columns holding
  // cells)}. `items` holds only the items that some candidate names.
  const empty = () => ({
    list: null,
    cols: { ...NO_COLS },
    count: 0,
    items: [],
    sugg: [],
    choices: new Map(),
    basesKey: '',
  })
  const st = { doc: defaults(), ...empty(), all: false, view: 'imp' }
  let root = null
  let shown = false
  const lists = createListClient(makeWorker)

  const tks = () => (typeof services.TKS === 'function' ? services.TKS() : null)
  const bases = () => tks()?.hsdList() ?? []

  // Reads and matches in the worker, each with its progress line; the line of
  // the latest one still running is shown.
  const jobs = new Map()
  let jobSeq = 0
  const lastJob = () => [...jobs.values()].pop() || null

  // In place, not redrawn: the line shows only once it has lasted a second.
  function paintBusy() {
    const el = root?.querySelector('.hr-busy')
    if (!el) return
    const job = lastJob()
    el.hidden = !job
    el.querySelector('span').textContent = job ? job.text : ''
    const bar = el.querySelector('progress')
    if (job && job.p != null) bar.value = Math.round(job.p * 100)
    else bar.removeAttribute('value')
  }

  async function track(text, start) {
    const id = ++jobSeq
    jobs.set(id, { text, p: null })
    paintBusy()
    try {
      return await start((t, p) => {
        if (!jobs.has(id)) return
        jobs.set(id, { text: t ? text + ' · ' + t : text, p: p ?? null })
        paintBusy()
      })
    } finally {
      jobs.delete(id)
      paintBusy()
    }
  }

  function takeMatch(a, list) {
    Object.assign(st, {
      cols: a.cols,
      count: a.count,
      sugg: a.suggestions,
      choices: a.choices,
      items: itemsOf(a.suggestions),
      basesKey: basesKey(list),
    })
  }

  function takeList(a, list) {
    st.list = { rows: a.rows, head: a.head, used: a.used }
    takeMatch(a, list)
  }

  // A failure of the worker: the user reads Indonesian, the log keeps the
  // library's own text. A request that a newer one replaced says nothing.
  function failed(e, what, show) {
    if (e?.message === SUPERSEDED) return
    if (e?.detail) logEvent('galat', what + ': ' + e.detail)
    show(services.msg(e))
  }

  async function rematch() {
    if (!st.list) return
    const list = bases()
    try {
      takeMatch(await track('Mencocokkan ulang', p => lists.remap(st.cols, list, p)), list)
      draw()
    } catch (e) {
      failed(e, 'Daftar harga', text => toast(text, 'err'))
    }
  }

  async function readPaste(text) {
    const list = bases()
    try {
      takeList(await track('Membaca teks', p => lists.read({ text }, list, p)), list)
      draw()
      if (!st.count) toast('Tidak ada butir harga yang terbaca. Periksa kolom.', 'err')
    } catch (e) {
      failed(e, 'Teks daftar harga', text => toast(text, 'err'))
    }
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
    const head = st.list?.head || []
    // The columns holding cells, and the chosen ones should they hold none.
    const offered = [...new Set([...(st.list?.used || []), ...COLS.map(([key]) => st.cols[key])])]
      .filter(i => i >= 0)
      .sort((a, b) => a - b)
    const chooser = ([key, label]) =>
      `<label>${esc(label)}<select data-col="${key}"><option value="-1">–</option>${offered
        .map(
          i =>
            `<option value="${i}"${st.cols[key] === i ? ' selected' : ''}>${i + 1}. ${esc(String(head[i] ?? '').slice(0, 24))}</option>`,
        )
        .join('')}</select></label>`
    const job = lastJob()
    const busy =
      `<div class="hr-busy" role="status"${job ? '' : ' hidden'}><span>${esc(job?.text ?? '')}</span>` +
      `<progress max="100"${job && job.p != null ? ` value="${Math.round(job.p * 100)}"` : ''}></progress></div>`
    let table = ''
    if (st.count) {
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
      `<div class="kn-kps">${card('Harga otomatis (perkiraan acuan × IKK)', nf(auto), 'komponen yang dipakai RAB', auto > 0 ? 'warn' : 'ok')}${card('Belum berharga', nf(empty), 'komponen yang dipakai RAB', empty > 0 ? 'bad' : 'ok')}${card('Butir SHS terbaca', nf(st.count), st.doc.doc || 'belum ada dokumen')}</div>` +
      `<div class="kn-st">Sumber</div><div class="uk-set"><label>Nama dokumen sumber<input data-doc="doc" value="${esc(st.doc.doc)}" placeholder="mis. Perbup Balangan No. 40/2025 – SSH TA 2026"></label>` +
      `<label>Tanggal berlaku<input type="date" data-doc="tg" value="${esc(st.doc.tg)}"></label>` +
      `<label class="uk-file hr-file">${icon('import')} Buka file Excel / CSV…<input type="file" data-act="file" accept=".xlsx,.csv,.txt" hidden></label></div>` +
      busy +
      `<details class="dc-com"${st.count ? '' : ' open'}><summary>Tempel teks daftar harga</summary><textarea class="uk-txt" rows="8" data-paste placeholder="Kode;Uraian;Spesifikasi;Satuan;Harga"></textarea><div class="kn-bar"><button class="btn" data-act="paste">Baca teks</button></div></details>` +
      (st.list?.rows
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

  function paint() {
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

  const { draw, watch } = pressSafe(paint)

  // ---- actions ------------------------------------------------------------

  // The file is read and matched in the worker; the page only waits.
  async function readFile(file) {
    const list = bases()
    try {
      if (file.size > FILE_MAX) throw new Error('File lebih besar dari 20 MB.')
      let bytes
      try {
        bytes = new Uint8Array(await file.arrayBuffer())
      } catch (e) {
        const err = new Error('File tidak bisa dibuka dari disk; mungkin sudah dipindah atau dihapus.')
        err.detail = services.msg(e)
        throw err
      }
      const book = /\.xlsx$/i.test(file.name)
      const a = await track('Membaca ' + file.name, p => lists.read({ bytes, book }, list, p))
      if (!st.doc.doc) {
        st.doc.doc = file.name.replace(/\.[^.]*$/, '')
        save()
      }
      takeList(a, list)
      draw()
      toast(nf(st.count) + ' butir harga dibaca dari ' + file.name + '.')
    } catch (e) {
      failed(e, 'Daftar harga ' + file.name, text => alertBox('File tidak bisa dibaca', text))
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
        // the view is drawn again once the worker has matched the new prices
        rematch()
        services.onChange()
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
      case 'paste':
        return readPaste(root.querySelector('[data-paste]')?.value || '')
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
      return rematch()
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
      watch(el)
      el.addEventListener('click', onClick)
      el.addEventListener('change', onChangeEvent)
    },
    show() {
      shown = true
      // the estimator's base items may have changed while the view was away
      if (st.view === 'imp' && st.list && basesKey(bases()) !== st.basesKey) rematch()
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
      lists.reset()
      Object.assign(st, empty())
      draw()
    },
    clear() {
      store.clear()
      lists.reset()
      Object.assign(st, { doc: defaults(), ...empty() })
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
