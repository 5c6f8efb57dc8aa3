// Road condition from IRI survey segments and quality-control payment
// factors per inspected lot, with their print and workbooks.

import { addSheet, exportWorkbook, moduleDoc, printReport } from '../shared/module-kit.js'
import { snapshot, snapshotPage } from '../shared/module-snapshot.js'
import { listColumn, viewMembers } from '../shared/module-views.js'
import { cutText } from '../shared/text.js'
import { moreRow, shownOf } from '../shared/module-markup.js'
import { fmtId } from '../shared/format.js'
import { fieldNum, getPath, setPath } from '../shared/fields.js'
import {
  KONDISI_JALAN,
  LAPIS,
  bayar,
  jalanRes,
  mergeNil,
  numList,
  parseSegments,
  sheetName,
  shownNumber,
  staNum,
  staTxt,
} from './nil-core.js'

const VIEWS = [
  ['jalan', 'Kondisi jalan (IRI)', 'ruler'],
  ['mutu', 'Kontrol mutu & pembayaran', 'clipboard'],
]

const BADGE =
  '<span class="nl-par" title="Tidak diatur dalam dokumen acuan; nilai bawaan dapat disesuaikan">parameter</span>'

const fmt = (v, max = 3, min = 0) => fmtId(v, max, min)
const rp = v => 'Rp ' + fmt(Math.round(v), 0)

const PRINT_STYLE = '.bad { color: #b00; }'

// Rows per block of the long tables: each row holds four or more fields,
// which take long to lay out.
const BLOCK = 100

export function createNil(services) {
  const { esc, toast, alertBox } = services
  const store = moduleDoc('nil', services, 'estimasi & penilaian')
  // `shown`: how many rows of each long table are drawn.
  const state = { D: mergeNil(null), view: 'jalan', shown: {} }
  let root = null
  let draw = () => {}
  let billRows = []

  const api = () => services.TKS()

  const shownField = (v, kind) => {
    if (kind === 'text') return v ?? ''
    if (kind === 'sta') return staTxt(v)
    if (kind === 'list') return (Array.isArray(v) ? v : []).map(x => fmt(x)).join('; ')
    if (kind === 'kp' && (v == null || v === '')) return ''
    if (kind === 'opt' && !(Number(v) > 0)) return ''
    if (kind === 'rp') return fmt(Number(v), 0)
    return fmt(Number(v))
  }
  const field = (path, kind = 'num', attrs = '') =>
    `<input data-p="${esc(path)}" data-k="${kind}" value="${esc(shownField(getPath(state.D, path), kind))}"${attrs}>`
  const card = (label, value, sub, cls = '') =>
    `<div class="kn-kp${cls ? ' ' + cls : ''}"><small>${esc(label)}</small><b>${esc(value)}</b><span>${esc(sub)}</span></div>`
  const head = (title, body) => `<div class="kn-fh"><h2>${esc(title)}</h2><p>${body}</p></div>`
  const bar = add =>
    `<div class="kn-bar"><button type="button" class="btn sm" data-act="${add[0]}">${esc(add[1])}</button>` +
    '<button type="button" class="btn sm" data-act="print">Cetak</button>' +
    '<button type="button" class="btn sm" data-act="xlsx">Ekspor Excel</button></div>'

  // whole: every row, for print and workbook; the page draws long tables in
  // blocks.
  function jalanView(whole = false) {
    const D = state.D
    const r = jalanRes(D)
    const km = (v, d) => fmt(v / 1000, d, d)
    const n = whole ? r.rows.length : shownOf(state, 'jl', r.rows.length, BLOCK)
    const rows = r.rows
      .slice(0, n)
      .map((x, i) => {
        const c = KONDISI_JALAN[x.k]
        const ov = x.k === 1 ? (x.ov == null ? 'desain' : fmt(x.ov) + ' mm') : '–'
        return (
          `<tr><td>${field(`jl.${i}.a`, 'sta')}</td><td>${field(`jl.${i}.b`, 'sta')}</td>` +
          `<td>${field(`jl.${i}.w`, 'opt', ` placeholder="${esc(fmt(Number(D.lebar)))}"`)}</td>` +
          `<td>${field(`jl.${i}.iri`)}</td><td${c.mark ? ` class="${c.mark}"` : ''}>${esc(c.n)}</td><td>${esc(c.h)}</td>` +
          `<td class="n">${esc(ov)}</td><td class="n">${x.ton ? fmt(x.ton, 1, 1) : '–'}</td>` +
          `<td><button type="button" class="x" data-del="jl.${i}" aria-label="Hapus segmen">×</button></td></tr>`
        )
      })
      .join('')
    return (
      head(
        'Penilaian kondisi jalan berdasarkan IRI',
        'Masukkan kekasaran hasil survei per segmen; modul memberi kondisi, penanganan, dan lapis tambah ' +
          'nonstruktural minimum untuk segmen sedang (MDP 2024 Tabel 6.2: IRI 4 → 40 mm, 5 → 45 mm, 6 → 50 mm, ' +
          'untuk mencapai IRI 3).',
      ) +
      '<div class="kn-fb"><div class="kn-kps">' +
      card('Panjang disurvei', km(r.len, 3) + ' km', fmt(D.jl.length) + ' segmen') +
      card(
        'Kemantapan (baik + sedang)',
        fmt(r.mantap, 1, 1) + '%',
        KONDISI_JALAN.map((c, i) => c.n + ' ' + km(r.byClass[i], 2) + ' km').join(' · '),
        r.mantap >= 60 ? 'ok' : 'warn',
      ) +
      card(
        'Lapis tambah nonstruktural',
        fmt(r.ton, 1, 1) + ' ton',
        fmt(r.area, 0) + ' m² · BJ ' + fmt(r.bj),
      ) +
      '</div><div class="uk-set">' +
      `<label>Lebar perkerasan bawaan (m)${field('lebar')}</label>` +
      `<label><span>Berat isi campuran (t/m³) ${BADGE}</span>${field('bj')}</label>` +
      `<label><span>Batas IRI baik/sedang/rusak ringan ${BADGE}</span>${field('iriB', 'list')}</label>` +
      '</div>' +
      `<details class="dc-com"${D.jl.length ? '' : ' open'}><summary>Tempel data survei (STA awal; STA akhir; IRI; lebar opsional)</summary>` +
      '<textarea class="uk-txt nl-paste" rows="5" spellcheck="false" aria-label="Data survei IRI" ' +
      'placeholder="0+000;0+100;3,2;6\n0+100;0+200;5,4"></textarea>' +
      '<button type="button" class="btn sm" data-act="paste">Baca data</button></details>' +
      '<div class="kn-tw"><table class="kn-t"><thead><tr><th>STA awal</th><th>STA akhir</th><th>Lebar (m)</th><th>IRI</th>' +
      '<th>Kondisi</th><th>Penanganan</th><th class="n">Lapis tambah</th><th class="n">Ton</th><th></th></tr></thead><tbody>' +
      (rows
        ? rows + moreRow('jl', n, r.rows.length, 9, BLOCK)
        : '<tr><td colspan="9">Belum ada segmen.</td></tr>') +
      '</tbody></table></div>' +
      bar(['addseg', 'Tambah segmen']) +
      '<p class="kn-note">IRI di atas 6 pada kondisi sedang dan semua kondisi rusak memerlukan desain struktural ' +
      '(desain lendutan atau desain perkerasan), bukan lapis tambah nonstruktural. Batas kelas IRI adalah parameter ' +
      'umum yang perlu disesuaikan dengan pedoman survei instansi.</p></div>'
    )
  }

  function mutuView(whole = false) {
    const D = state.D
    const res = D.lot.map(bayar)
    const nilai = res.reduce((t, r) => t + r.nilai, 0)
    const potong = res.reduce((t, r) => t + r.potong, 0)
    const bad = res.filter(r => !r.ok).length
    const f2 = v => (v == null ? '–' : fmt(v, 2, 2))
    const bill = hasBill()
    const n = whole ? D.lot.length : shownOf(state, 'lot', D.lot.length, BLOCK)
    const rows = D.lot
      .slice(0, n)
      .map((lot, i) => {
        const r = res[i]
        const beton = lot.jenis === 'beton'
        const fromBill = bill
          ? `<div class="kn-rsel"><button type="button" class="lnk" data-rab="${i}">harga dari RAB…</button></div>`
          : ''
        const kurang = beton
          ? `<div class="kn-sub">kurang ${field(`lot.${i}.kl`, 'num', ' class="nl-mpa" aria-label="Kekurangan kuat lentur"')} MPa</div>`
          : ''
        const fcls = !r.ok ? 'bad' : r.f < 1 ? 'warn' : ''
        return (
          `<tr><td>${field(`lot.${i}.nm`, 'text')}</td>` +
          `<td><span class="nl-jn">${esc(LAPIS[lot.jenis]?.n || lot.jenis || '–')}</span> ` +
          `<button type="button" class="lnk" data-jenis="${i}" aria-label="Ganti jenis lapisan">ganti…</button>${fromBill}</td>` +
          `<td>${field(`lot.${i}.tr`)}</td><td>${field(`lot.${i}.ta`)}</td>` +
          `<td>${field(`lot.${i}.kp`, 'kp', ` placeholder="${beton ? '% kuat lentur' : '%'}"`)}${kurang}</td>` +
          `<td>${field(`lot.${i}.v`)}</td><td>${field(`lot.${i}.h`, 'rp')}</td>` +
          `<td class="n">${f2(r.ft)} × ${f2(r.fk)}</td>` +
          `<td class="n${fcls ? ' ' + fcls : ''}">${r.ok ? fmt(r.f, 3, 3) : 'perbaiki'}</td>` +
          `<td class="n">${rp(r.dibayar)}</td><td class="n${r.potong > 0 ? ' bad' : ''}">${r.potong > 0 ? rp(r.potong) : '–'}</td>` +
          `<td><button type="button" class="x" data-del="lot.${i}" aria-label="Hapus lot">×</button></td></tr>`
        )
      })
      .join('')
    return (
      head(
        'Kontrol mutu & pengurangan pembayaran',
        'Faktor pembayaran per lot sesuai Spesifikasi Umum Jalantara 2018 (revisi 2): faktor tebal × faktor ' +
          'kepadatan (beton: faktor kuat lentur). Tebal dalam <b>mm</b>; kepadatan dalam % terhadap kepadatan ' +
          'rencana / laboratorium.',
      ) +
      '<div class="kn-fb"><div class="kn-kps">' +
      card('Nilai pekerjaan diperiksa', rp(nilai), fmt(D.lot.length) + ' lot') +
      card(
        'Pengurangan pembayaran',
        rp(potong),
        nilai > 0 ? fmt((potong / nilai) * 100, 2, 2) + '% dari nilai' : '',
        potong > 0 ? 'warn' : 'ok',
      ) +
      card(
        'Lot harus diperbaiki / dibongkar',
        String(bad),
        'di luar toleransi tabel',
        bad > 0 ? 'bad' : 'ok',
      ) +
      '</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>Lot / STA</th><th>Jenis lapisan</th>' +
      '<th>Tebal rencana</th><th>Tebal rata-rata</th><th>Kepadatan</th><th>Volume</th><th>Harga satuan</th>' +
      '<th class="n">f tebal × f kepadatan</th><th class="n">Faktor</th><th class="n">Dibayar</th><th class="n">Potongan</th>' +
      '<th></th></tr></thead><tbody>' +
      (rows
        ? rows + moreRow('lot', n, D.lot.length, 12, BLOCK)
        : '<tr><td colspan="12">Belum ada lot pemeriksaan.</td></tr>') +
      '</tbody></table></div>' +
      bar(['addlot', 'Tambah lot']) +
      '<p class="kn-note">Laston/Lataston/SMA: kekurangan tebal dibandingkan toleransi lapisan (≤ 1× toleransi = 1,00; ' +
      '≤ 2× = 0,75; ≤ 3× = 0,55; lebih = perbaiki). LFA/berbutir: kurang ≤ 1 cm = 1,00; ≤ 2 cm = 0,90; ≤ 3 cm = 0,80. ' +
      'Beton semen: kurang ≤ 5 mm = 1,00 … ≤ 12,5 mm = 0,68; kuat lentur berkurang 0,04 per 0,1 MPa.</p></div>'
    )
  }

  // The bill's rows with an analysis, read when the chooser opens: the full
  // document data of a long bill is too slow for every redraw.
  function loadBill() {
    let dd = null
    try {
      dd = api()?.docData()
    } catch {
      dd = null
    }
    billRows = (dd?.rows || [])
      .filter(r => r.k)
      .map(r => ({
        id: r.id,
        v: Number(r.v) || 0,
        h: Number(r.hs) || 0,
        label: cutText(r.no + ' ' + (r.u || r.n || ''), 60),
      }))
    return billRows
  }

  function hasBill() {
    try {
      return (api()?.rabRows() || []).some(r => r.a)
    } catch {
      return false
    }
  }

  function skeleton() {
    root.innerHTML =
      '<div class="kn">' +
      listColumn(
        services,
        'Estimasi & penilaian',
        'activity',
        VIEWS,
        'Label <b>parameter</b> = nilai bawaan yang tidak diatur dalam dokumen acuan; ' +
          'sesuaikan dengan juknis instansi.',
      ) +
      '<div class="kn-main"></div></div>'
  }

  // Draws the current view; `draw` draws only while the view is shown.
  function paint() {
    if (!root) return
    const main = root.querySelector('.kn-main')
    for (const b of root.querySelectorAll('[data-view]'))
      b.classList.toggle('on', b.dataset.view === state.view)
    if (!api()) {
      main.innerHTML = ''
      return
    }
    const top = main.scrollTop
    main.innerHTML = viewMarkup(false)
    main.scrollTop = top
  }

  const viewMarkup = whole => (state.view === 'mutu' ? mutuView(whole) : jalanView(whole))

  // The current view with all its rows, as print and workbook take it: built
  // apart from the page, so nothing of it is laid out.
  function wholeCopy() {
    const main = document.createElement('div')
    main.innerHTML = viewMarkup(true)
    return snapshot(main)
  }

  function save() {
    store.save(state.D)
    draw()
  }

  // A row added to a table drawn whole is drawn too; one drawn in blocks
  // keeps its block and says how many rows it holds.
  function added(key, list) {
    const before = list.length - 1
    if (shownOf(state, key, before, BLOCK) >= before) state.shown[key] = Math.max(BLOCK, list.length)
  }

  function readField(el) {
    const kind = el.dataset.k
    const raw = el.value
    let v
    if (kind === 'text') v = raw
    else if (kind === 'list') {
      v = numList(raw)
      if (!v.length) return draw()
    } else if (kind === 'kp' && raw.trim() === '') v = ''
    else {
      v = kind === 'sta' ? staNum(raw) : fieldNum(raw)
      if (!Number.isFinite(v)) v = 0
    }
    if (setPath(state.D, el.dataset.p, v)) save()
    else draw()
  }

  function paste() {
    const text = root.querySelector('.nl-paste')?.value || ''
    const segs = parseSegments(text)
    if (!segs.length)
      return toast('Tidak ada baris yang terbaca. Format: STA awal; STA akhir; IRI; lebar', 'err')
    state.D.jl = segs
    delete state.shown.jl
    save()
    toast(segs.length + ' segmen dibaca.')
  }

  // One layer chooser for every lot, moved to the lot that asks: a select per
  // lot makes a long table slow to draw.
  function chooseLayer(i) {
    const at = root.querySelector(`[data-jenis="${i}"]`)
    if (!at) return
    let sel = root.querySelector('.nl-lapis')
    if (!sel) {
      sel = document.createElement('select')
      sel.className = 'nl-lapis kl-noprint'
      sel.setAttribute('aria-label', 'Jenis lapisan')
      sel.innerHTML = Object.entries(LAPIS)
        .map(([k, L]) => `<option value="${k}">${esc(L.n)}</option>`)
        .join('')
    }
    at.after(sel)
    sel.dataset.lot = String(i)
    sel.value = state.D.lot[i]?.jenis || ''
    sel.focus()
  }

  // One chooser of bill rows for every lot: made when a lot asks, moved to it.
  function chooseRab(i) {
    const at = root.querySelector(`[data-rab="${i}"]`)
    if (!at) return
    let sel = root.querySelector('.nl-rab')
    if (!sel) {
      sel = document.createElement('select')
      sel.className = 'nl-rab kl-noprint'
      sel.setAttribute('aria-label', 'Harga dari RAB')
    }
    const rows = loadBill()
    sel.innerHTML =
      '<option value="">–</option>' +
      rows.map(r => `<option value="${esc(r.id)}">${esc(r.label)}</option>`).join('')
    at.after(sel)
    sel.dataset.lot = String(i)
    sel.value = state.D.lot[i]?.rab || ''
    sel.focus()
  }

  function pickRab(sel) {
    const lot = state.D.lot[Number(sel.dataset.lot)]
    if (!lot) return
    const row = billRows.find(r => r.id === sel.value)
    if (!row) lot.rab = ''
    else Object.assign(lot, { rab: row.id, v: row.v, h: row.h })
    save()
  }

  const label = () => VIEWS.find(v => v[0] === state.view)[1]

  function projectLine() {
    let p = {}
    try {
      p = api()?.project() || {}
    } catch {
      p = {}
    }
    return String(p.proyek || '') + (p.lok ? ' · ' + p.lok : '')
  }

  function print() {
    const copy = wholeCopy()
    printReport(snapshotPage(label(), projectLine(), copy, PRINT_STYLE), toast)
  }

  // The page as it stands, as sheets: the cards and settings, then its tables.
  function fillBook(wb, copy) {
    const sum = addSheet(wb, 'Ringkasan', [
      ['', 45],
      ['', 28],
      ['', 50],
    ])
    sum.getRow(1).values = [label()]
    sum.getRow(1).font = { bold: true, size: 13 }
    const add = values => sum.addRow(values)
    for (const kp of copy.querySelectorAll('.kn-kp'))
      add([
        kp.querySelector('small')?.textContent || '',
        kp.querySelector('b')?.textContent || '',
        kp.querySelector('span')?.textContent || '',
      ])
    for (const l of copy.querySelectorAll('.uk-set label')) {
      const value = l.lastElementChild?.textContent || ''
      const text = [...l.childNodes]
        .filter(n => n !== l.lastElementChild)
        .map(n => n.textContent)
        .join('')
        .trim()
      add([text, value])
    }
    const used = new Set(['Ringkasan'])
    copy.querySelectorAll('table').forEach((t, i) => {
      const frame = t.closest('.kn-tw') || t
      const prev = frame.previousElementSibling
      const heading =
        prev && /^H\d$|kn-st/.test(prev.tagName + ' ' + prev.className) ? prev.textContent.trim() : ''
      const ws = wb.addWorksheet(sheetName(heading, i + 1, used))
      ws.columns = [{ width: 36 }, ...Array.from({ length: 20 }, () => ({ width: 18 }))]
      for (const tr of t.querySelectorAll('tr')) {
        const row = ws.addRow(
          [...tr.children].map(c => {
            const text = c.textContent.replace(/\s+/g, ' ').trim()
            const v = shownNumber(text)
            return v == null ? text : v
          }),
        )
        if (tr.querySelector('th')) row.font = { bold: true }
      }
    })
  }

  async function exportXlsx() {
    try {
      if (!(await services.excel())) throw new Error()
    } catch {
      alertBox('Ekspor Excel tidak tersedia', 'Pustaka Excel tidak bisa dimuat.')
      return null
    }
    const copy = wholeCopy()
    return exportWorkbook(services, label() + '.xlsx', wb => fillBook(wb, copy))
  }

  function wire() {
    root.addEventListener('click', e => {
      const view = e.target.closest('[data-view]')?.dataset.view
      if (view) {
        state.view = view
        return draw()
      }
      const act = e.target.closest('[data-act]')?.dataset.act
      if (act === 'print') return print()
      if (act === 'xlsx') return exportXlsx()
      if (act === 'paste') return paste()
      if (act === 'addseg') {
        const last = state.D.jl[state.D.jl.length - 1]
        const a = last ? Number(last.b) || 0 : 0
        state.D.jl.push({ a, b: a + 100, iri: 0 })
        added('jl', state.D.jl)
        return save()
      }
      if (act === 'addlot') {
        const L = state.D.lot
        L.push({
          nm: 'Lot ' + (L.length + 1),
          jenis: 'acwc',
          tr: 40,
          ta: 40,
          kp: 98,
          kl: 0,
          v: 0,
          h: 0,
          rab: '',
        })
        added('lot', L)
        return save()
      }
      const more = e.target.closest('[data-a="more"]')
      if (more) {
        state.shown[more.dataset.k] = (state.shown[more.dataset.k] ?? BLOCK) + BLOCK
        return draw()
      }
      const layer = e.target.closest('[data-jenis]')
      if (layer) return chooseLayer(Number(layer.dataset.jenis))
      const rab = e.target.closest('[data-rab]')
      if (rab) return chooseRab(Number(rab.dataset.rab))
      const del = e.target.closest('[data-del]')
      if (del) {
        const [list, i] = del.dataset.del.split('.')
        state.D[list].splice(Number(i), 1)
        save()
      }
    })
    root.addEventListener('change', e => {
      const el = e.target
      if (el.matches('.nl-rab')) return pickRab(el)
      if (el.matches('.nl-lapis')) {
        const lot = state.D.lot[Number(el.dataset.lot)]
        if (lot && LAPIS[el.value] && lot.jenis !== el.value) {
          lot.jenis = el.value
          return save()
        }
        return draw()
      }
      if (el.matches('[data-p]')) readField(el)
    })
  }

  const host = viewMembers({
    views: VIEWS,
    state,
    mount(el) {
      root = el
      skeleton()
      wire()
    },
    draw: paint,
    load(entries) {
      state.D = mergeNil(store.load(entries))
      state.shown = {}
    },
    clear() {
      store.clear()
      state.D = mergeNil(null)
      state.shown = {}
      if (root) root.querySelector('.kn-main').innerHTML = ''
    },
    props(el) {
      el.innerHTML =
        '<section class="psec"><h3>Estimasi &amp; penilaian</h3><p class="pnote">Penilaian kondisi jalan dari IRI dan ' +
        'kontrol mutu / pengurangan pembayaran (Spesifikasi Umum 2018 rev.2).</p></section>'
    },
  })
  draw = host.draw
  return host.members
}
