// The cross-section workspace: survey text in, cut and fill volumes out to
// the bill, with the drawings, tables, back-up print and workbook.

import { exportWorkbook, fileBase, moduleDoc, printReport } from '../shared/module-kit.js'
import { pressSafe } from '../shared/module-views.js'
import { PAGE, moreRow, shownOf } from '../shared/module-markup.js'
import { fmtSta, nf, nf3 } from '../shared/format.js'
import { sample, surveyKeeper } from '../shared/earthwork.js'
import { massSvg, sectionSvg } from './ukur-draw.js'
import { fillBook } from './ukur-book.js'
import { backupHtml } from './ukur-print.js'
import { fillDefaults } from './ukur-defaults.js'
import { KEY_GAL, KEY_TIM, confirmMarkup, sendPlan, sentText, staRange } from './ukur-send.js'

const NS = 'ukur'
const MAX_FILE = 20 * 1024 * 1024
const MAX_PICK = 40
const BAD_SHOWN = 8

const DEFAULTS = { txt: '', f: 1, gal: '', tim: '', bag: '' }

const PLACEHOLDER = '0+000;-6;100,52;100,10\n0+000;0;100,61;100,40\n0+000;6;100,70;100,10'

// A stored document over the defaults; fields of the wrong kind fall back.
export function mergeDoc(stored) {
  const d = { ...DEFAULTS, ...(stored && typeof stored === 'object' ? stored : {}) }
  for (const k of ['txt', 'gal', 'tim', 'bag']) if (typeof d[k] !== 'string') d[k] = DEFAULTS[k]
  if (!(typeof d.f === 'number' && d.f > 0 && d.f < 5)) d.f = 1
  return d
}

// The factor as typed (first comma a decimal point), or null when it is not
// above 0 and below 5.
export function readFactor(text) {
  const t = String(text ?? '')
    .trim()
    .replace(',', '.')
  const v = t === '' ? NaN : Number(t)
  return Number.isFinite(v) && v > 0 && v < 5 ? v : null
}

const factorText = f => String(f).replace('.', ',')

export function createUkur(services) {
  const { esc, icon, toast, alertBox, msg } = services
  const store = moduleDoc(NS, services, 'penampang & STA')
  // `kept` gives the survey of a text and factor, read once per change of
  // the text; the haul calculator reads it from here too.
  const state = {
    U: mergeDoc(null),
    sel: 0,
    dd: null,
    find: { gal: [], tim: [] },
    shown: {},
    kept: surveyKeeper(),
  }
  let root = null
  let shown = false

  const api = () => services.TKS()

  const current = () => state.kept(state.U.txt, state.U.f)

  function save() {
    store.save(state.U)
  }

  // --- markup --------------------------------------------------------------

  const card = (label, value, sub, cls = '') =>
    `<div class="kn-kp${cls ? ' ' + cls : ''}"><small>${esc(label)}</small><b>${esc(value)}</b>` +
    `<span>${esc(sub)}</span></div>`

  function cards(s) {
    const v = s.vol,
      f = state.U.f
    const first = s.usable[0].sta,
      last = s.usable[s.usable.length - 1].sta
    const bal = v.bal.length
      ? 'titik seimbang di ' + v.bal.map(fmtSta).join(', ')
      : 'tidak ada titik seimbang'
    const waste = v.buang >= v.borrow
    return (
      '<div class="kn-kps">' +
      card('Panjang', nf(v.len) + ' m', fmtSta(first) + ' – ' + fmtSta(last)) +
      card('Volume galian', nf(v.cut) + ' m³', 'tanah asli di atas rencana') +
      card(
        'Volume timbunan',
        nf(v.fill) + ' m³',
        'padat; × faktor ' + nf3(f) + ' = ' + nf(v.fill * f) + ' m³ galian',
      ) +
      card(
        waste ? 'Sisa galian dibuang' : 'Kebutuhan timbunan dari luar',
        nf(Math.max(v.buang, v.borrow)) + ' m³',
        bal,
        v.borrow > 0 ? 'warn' : '',
      ) +
      '</div>'
    )
  }

  function picker(which, label) {
    const code = state.U[which]
    const info = code ? (api()?.ahspInfo([code]) || [])[0] : null
    const cur = !code
      ? 'belum dipilih'
      : `<b>${esc(code)}</b> ${esc(info?.n || 'tidak ada di database')}` +
        (info?.s ? ` <span>(${esc(info.s)})</span>` : '')
    const found = state.find[which]
    const list = found.length
      ? `<select class="uk-pick" data-pick="${which}" size="${Math.min(6, Math.max(2, found.length))}" ` +
        `aria-label="Hasil pencarian ${esc(label)}">` +
        found
          .map(
            a =>
              `<option value="${esc(a.k)}"${a.k === code ? ' selected' : ''}>${esc(a.k)} – ${esc(a.n)} (${esc(a.s)})</option>`,
          )
          .join('') +
        '</select>'
      : ''
    return (
      `<div><div class="uk-l">${esc(label)}</div><div class="uk-cur">${cur}</div>` +
      `<div class="uk-srch"><input type="search" data-q="${which}" placeholder="cari AHSP (mis. galian biasa)" ` +
      `aria-label="Cari ${esc(label)}"><button type="button" class="btn sm" data-find="${which}">Cari</button></div>` +
      list +
      '</div>'
    )
  }

  function settings(dd) {
    const names = [...new Set((dd.gs || []).map(g => String(g.n || '')).filter(Boolean))]
    return (
      '<div class="kn-st"><span>Pengaturan &amp; kirim ke RAB</span></div><div class="uk-set">' +
      `<label>Faktor konversi timbunan<input data-set="f" inputmode="decimal" value="${esc(factorText(state.U.f))}">` +
      '<span class="kn-note">m³ galian per m³ timbunan padat (umumnya 1,1–1,3; 1 = tanpa koreksi)</span></label>' +
      `<label>Bagian RAB<input data-set="bag" list="ukBags" value="${esc(state.U.bag)}"></label>` +
      `<datalist id="ukBags">${names.map(n => `<option value="${esc(n)}"></option>`).join('')}</datalist>` +
      picker('gal', 'AHSP galian') +
      picker('tim', 'AHSP timbunan') +
      '</div>'
    )
  }

  function segTable(s) {
    const v = s.vol,
      f = state.U.f
    const n = shownOf(state, 'seg', v.seg.length)
    const rows = v.seg
      .slice(0, n)
      .map(
        g =>
          `<tr><td>${fmtSta(g.a)} – ${fmtSta(g.b)}</td><td class="n">${nf(g.L)}</td><td class="n">${nf(g.vc)}</td>` +
          `<td class="n">${nf(g.vf)}</td><td class="n${g.cum < 0 ? ' bad' : ''}">${nf(g.cum)}</td></tr>`,
      )
      .join('')
    return (
      '<div class="kn-st"><span>Volume per segmen</span></div><div class="kn-tw"><table class="kn-t">' +
      '<thead><tr><th>Segmen STA</th><th class="n">Panjang (m)</th><th class="n">Galian (m³)</th>' +
      '<th class="n">Timbunan (m³)</th><th class="n">Ordinat massa (m³)</th></tr></thead>' +
      `<tbody>${rows}${moreRow('seg', n, v.seg.length, 5)}</tbody><tfoot><tr><td>Jumlah</td><td class="n">${nf(v.len)}</td><td class="n">${nf(v.cut)}</td>` +
      `<td class="n">${nf(v.fill)}</td><td class="n">${nf(v.cut - v.fill * f)}</td></tr></tfoot></table></div>`
    )
  }

  function staTable(s) {
    const n = shownOf(state, 'sta', s.secs.length)
    const rows = s.secs
      .slice(0, n)
      .map(
        (x, i) =>
          `<tr data-i="${i}"${i === state.sel ? ' class="uk-on"' : ''}><td>${fmtSta(x.sta)}` +
          (x.ok ? '' : ' <span class="chip warn">data kurang</span>') +
          `</td><td class="n">${x.g.length}/${x.d.length}</td>` +
          `<td class="n">${x.ok ? nf(x.cut) : '–'}</td><td class="n">${x.ok ? nf(x.fill) : '–'}</td></tr>`,
      )
      .join('')
    return (
      '<div class="kn-st"><span>Luas per STA</span></div><div class="kn-tw"><table class="kn-t uk-sta">' +
      '<thead><tr><th>STA</th><th class="n">Titik tanah/rencana</th><th class="n">Luas galian (m²)</th>' +
      `<th class="n">Luas timbunan (m²)</th></tr></thead><tbody>${rows}${moreRow('sta', n, s.secs.length, 4)}` +
      '</tbody></table></div>'
    )
  }

  function chooser(s) {
    return (
      '<select data-sel aria-label="Pilih STA">' +
      s.secs
        .map(
          (x, i) => `<option value="${i}"${i === state.sel ? ' selected' : ''}>STA ${fmtSta(x.sta)}</option>`,
        )
        .join('') +
      '</select>'
    )
  }

  // The result parts, each [key, markup] or [key, markup, the part it sits
  // in]; a draw replaces only the parts whose markup changed, so a settings
  // edit leaves long tables alone.
  function results(s, dd) {
    const parts = []
    if (s.usable.length >= 2) {
      parts.push(
        ['cards', cards(s)],
        [
          'draw',
          '<div class="uk-two"><div><div class="kn-st"><span>Potongan melintang</span>' +
            '<span data-part="pick"></span></div><div class="uk-xs" data-part="xs"></div></div>' +
            '<div><div class="kn-st"><span>Diagram massa <small>(ordinat = Σ galian − timbunan × faktor)</small></span></div>' +
            '<div data-part="mass"></div></div></div>',
        ],
        // In the drawing's frame: the station chooser of a long survey is
        // drawn again only when its stations or the choice change.
        ['pick', chooser(s), 'draw'],
        ['xs', sectionSvg(s.secs[state.sel]), 'draw'],
        ['mass', massSvg(s.vol), 'draw'],
        ['set', settings(dd)],
        ['seg', segTable(s)],
      )
    } else {
      parts.push([
        'none',
        '<p class="kn-note">Belum ada cukup data (minimal 2 STA lengkap). Tempel data ukur di atas atau klik ' +
          '<b>Isi data contoh</b>.</p>',
      ])
    }
    if (s.secs.length) parts.push(['sta', staTable(s)])
    return parts
  }

  const drawn = new Map()

  function putParts(parts) {
    const res = $('.uk-res')
    const keys = parts.map(p => p[0]).join(' ')
    if (res.dataset.keys !== keys) {
      res.innerHTML = parts
        .filter(p => !p[2])
        .map(([k]) => `<div data-part="${k}"></div>`)
        .join('')
      res.dataset.keys = keys
      drawn.clear()
    }
    for (const [k, html] of parts) {
      if (drawn.get(k) === html) continue
      res.querySelector(`[data-part="${k}"]`).innerHTML = html
      drawn.set(k, html)
      // A frame drawn anew has empty slots: what sits in them is drawn again.
      for (const p of parts) if (p[2] === k) drawn.delete(p[0])
    }
  }

  function summary(s) {
    const stations = s.secs.length
    let t = `Data ukur <small>${nf(s.pts.length)} titik · ${nf(stations)} STA`
    if (s.bad.length) {
      const shown = s.bad.slice(0, BAD_SHOWN).join(', ') + (s.bad.length > BAD_SHOWN ? ', …' : '')
      t += ` · <span class="bad">${nf(s.bad.length)} baris tidak terbaca (baris ${shown})</span>`
    }
    if (s.skipped)
      t +=
        ` · <span class="bad">${nf(s.skipped)} STA dilewati: nilainya di luar ±1.000.000.000 ` +
        'dan tidak bisa dihitung</span>'
    return t + '</small>'
  }

  // --- drawing -------------------------------------------------------------

  const $ = sel => root?.querySelector(sel)

  function skeleton() {
    root.innerHTML =
      '<div class="kn">' +
      `<nav class="kn-list" aria-label="Penampang & STA"><div class="kn-h">${icon('ruler', 16)}<span>Penampang &amp; STA</span></div>` +
      `<button type="button" class="kn-i" data-act="sample">${icon('table', 16)}<span>Isi data contoh</span></button>` +
      `<label class="kn-i uk-file">${icon('import', 16)}<span>Buka file CSV…</span>` +
      '<input type="file" accept=".csv,.txt,text/csv,text/plain" hidden></label>' +
      '<div class="kn-g">Hasil</div>' +
      `<button type="button" class="kn-i" data-act="send" disabled>${icon('export', 16)}<span>Kirim volume ke RAB</span></button>` +
      `<button type="button" class="kn-i" data-act="print" disabled>${icon('printer', 16)}<span>Cetak back-up per STA</span></button>` +
      `<button type="button" class="kn-i" data-act="xlsx" disabled>${icon('sheet', 16)}<span>Ekspor Excel</span></button>` +
      '</nav><div class="kn-main"><div class="kn-fh"><h2>Penampang &amp; STA – volume galian/timbunan dari data ukur</h2>' +
      '<p>Satu titik per baris: STA; offset; elevasi tanah asli; elevasi rencana. Offset kiri bernilai negatif; salah ' +
      'satu elevasi boleh kosong. Luas galian dan timbunan tiap STA dihitung dari selisih garis tanah asli dan garis ' +
      'rencana, volume antar-STA dengan metode luas rata-rata, dan diagram massa menunjukkan sisa galian yang dibuang ' +
      'atau timbunan yang harus didatangkan.</p></div><div class="kn-fb">' +
      '<details class="dc-com uk-data"><summary></summary>' +
      `<textarea class="uk-txt" rows="10" spellcheck="false" aria-label="Data ukur" placeholder="${esc(PLACEHOLDER)}"></textarea>` +
      '<p class="kn-note">Pemisah kolom: tab, titik koma (;) atau koma (bila angka memakai titik desimal). STA boleh ' +
      'ditulis 0+050, 1+012,5 atau dalam meter (50). Baris yang diawali # diabaikan.</p></details>' +
      '<div class="uk-res"></div></div></div></div><div class="kn-empty" hidden></div>'
    openBox(!state.U.txt)
  }

  // The box holds the survey text only while it is open: a long survey in a
  // text box takes seconds to lay out, so a closed box is left empty and is
  // filled when the user opens it.
  function syncBox() {
    const box = $('.uk-txt')
    const want = $('.uk-data').open ? state.U.txt : ''
    if (box.value !== want) box.value = want
  }

  function openBox(open) {
    $('.uk-data').open = open
    syncBox()
  }

  function paint() {
    if (!root || !shown) return
    const main = $('.kn'),
      empty = $('.kn-empty')
    let dd
    try {
      const t = api()
      if (!t) throw new Error('Estimator belum siap.')
      dd = t.docData()
      fillDefaults(state.U, t, dd)
    } catch (e) {
      main.hidden = true
      empty.hidden = false
      empty.textContent = msg(e)
      return
    }
    main.hidden = false
    empty.hidden = true
    state.dd = dd
    const s = current()
    if (state.sel >= s.secs.length) state.sel = 0
    syncBox()
    $('.uk-data > summary').innerHTML = summary(s)
    const ready = s.usable.length >= 2
    for (const b of root.querySelectorAll('[data-act="send"],[data-act="print"],[data-act="xlsx"]'))
      b.disabled = !ready
    putParts(results(s, dd))
  }

  const { draw, watch } = pressSafe(paint)

  // Choosing a section redraws its drawing and the highlight only.
  function select(i) {
    const s = current()
    if (!(i >= 0 && i < s.secs.length)) return
    state.sel = i
    root.querySelector('.uk-sta tr.uk-on')?.classList.remove('uk-on')
    root.querySelector(`.uk-sta tr[data-i="${i}"]`)?.classList.add('uk-on')
    const sel = $('[data-sel]')
    if (sel) sel.value = String(i)
    const xs = $('.uk-xs')
    if (xs) xs.innerHTML = sectionSvg(s.secs[i])
    // What the last draw left there no longer stands.
    for (const k of ['pick', 'xs', 'sta']) drawn.delete(k)
  }

  function edit(change) {
    change(state.U)
    save()
    draw()
  }

  // --- actions -------------------------------------------------------------

  async function useSample() {
    if (state.U.txt.trim() && !(await services.confirm(esc('Ganti data ukur dengan data contoh?')))) return
    edit(U => (U.txt = sample()))
  }

  async function openFile(input) {
    const file = input.files?.[0]
    input.value = ''
    if (!file) return
    if (file.size > MAX_FILE) {
      toast(
        'File ' +
          file.name +
          ' terlalu besar (' +
          nf(file.size / 1048576, 1) +
          ' MB); data ukur paling besar 20 MB.',
        'err',
      )
      return
    }
    let text
    try {
      text = await file.text()
    } catch (e) {
      toast('File tidak bisa dibaca: ' + msg(e), 'err')
      return
    }
    // Module data has no undo: a file without one readable point (empty,
    // binary, another format) never replaces the survey, and a readable one
    // only after the user agrees.
    const read = state.kept(text, state.U.f)
    if (!read.pts.length) {
      toast(
        'File ' +
          file.name +
          ' tidak berisi baris data ukur yang terbaca (STA; offset; elevasi tanah asli; elevasi ' +
          'rencana); data ukur tidak diubah.',
        'err',
      )
      return
    }
    if (
      state.U.txt.trim() &&
      text !== state.U.txt &&
      !(await services.confirm(
        `<p>Ganti data ukur dengan isi file <b>${esc(file.name)}</b>?</p>` +
          `<p>${esc(nf(read.pts.length))} titik · ${esc(nf(read.secs.length))} STA</p>`,
      ))
    )
      return
    // A text read from a file is shown in the box only when asked for.
    if (root) openBox(false)
    edit(U => (U.txt = text))
    toast('Data ukur dibaca dari ' + file.name + '.')
  }

  function search(which) {
    const input = $(`[data-q="${which}"]`)
    const q = String(input?.value || '').trim()
    if (!q) return
    const found = (api()?.ahspFind(q) || []).slice(0, MAX_PICK)
    state.find[which] = found
    if (!found.length) toast('Tidak ada AHSP yang cocok dengan “' + q + '”.', 'err')
    draw()
    const again = $(`[data-q="${which}"]`)
    if (again) {
      again.value = q
      if (!found.length) again.focus()
      else $(`[data-pick="${which}"]`)?.focus()
    }
  }

  function setField(input) {
    const key = input.dataset.set
    if (key === 'f') {
      const f = readFactor(input.value)
      if (f == null) {
        toast(
          'Faktor konversi harus angka di atas 0 dan di bawah 5 (mis. 1,2); faktor tetap ' +
            nf3(state.U.f) +
            '.',
          'err',
        )
        input.value = factorText(state.U.f)
        return
      }
      if (f !== state.U.f) edit(U => (U.f = f))
    } else if (key === 'bag') {
      const bag = input.value.trim()
      if (bag !== state.U.bag) edit(U => (U.bag = bag))
    }
  }

  async function send() {
    const t = api()
    const s = current()
    if (!t || s.usable.length < 2) return
    const U = state.U
    if (!U.gal || !U.tim) return alertBox('Pilih AHSP', 'Pilih AHSP untuk galian dan timbunan dulu.')
    if (!(await services.confirm(confirmMarkup(s, U)))) return
    const keys = (t.ifcRows() || []).map(r => r.ifk).filter(k => k === KEY_GAL || k === KEY_TIM)
    const plan = sendPlan(s, U, keys)
    try {
      const res = await t.addRab(plan.items)
      toast(sentText(res, plan.zeroed))
    } catch (e) {
      toast('Kirim ke RAB gagal: ' + msg(e), 'err')
      return
    }
    services.onChange()
  }

  const projectName = () => {
    try {
      return String(api()?.project()?.proyek || '').trim()
    } catch {
      return ''
    }
  }

  function print() {
    const s = current()
    if (s.usable.length < 2) return
    const project = projectName()
    const title = fileBase('Back-up volume per STA', project || 'proyek')
    try {
      printReport(backupHtml(s, state.U.f, project, title), toast)
    } catch (e) {
      toast('Cetak tidak tersedia: ' + msg(e), 'err')
    }
  }

  async function exportXlsx() {
    const s = current()
    if (s.usable.length < 2) return null
    try {
      if (!(await services.excel())) throw new Error()
    } catch {
      alertBox('Ekspor Excel tidak tersedia', 'Pustaka Excel tidak bisa dimuat.')
      return null
    }
    const name = fileBase('Volume per STA', projectName() || 'proyek') + '.xlsx'
    return exportWorkbook(services, name, wb => fillBook(wb, s))
  }

  function wire() {
    $('.uk-data').addEventListener('toggle', syncBox)
    root.addEventListener('click', e => {
      const act = e.target.closest('[data-act]')?.dataset.act
      if (act === 'sample') return useSample()
      if (act === 'send') return send()
      if (act === 'print') return print()
      if (act === 'xlsx') return exportXlsx()
      const find = e.target.closest('[data-find]')
      if (find) return search(find.dataset.find)
      const more = e.target.closest('[data-a="more"]')
      if (more) {
        const k = more.dataset.k
        state.shown[k] = (state.shown[k] ?? PAGE) + PAGE
        return draw()
      }
      const tr = e.target.closest('.uk-sta tr[data-i]')
      if (tr) select(Number(tr.dataset.i))
    })
    root.addEventListener('change', e => {
      const el = e.target
      if (el.matches('.uk-txt')) {
        if (el.value !== state.U.txt) edit(U => (U.txt = el.value))
      } else if (el.matches('input[type="file"]')) openFile(el)
      else if (el.matches('[data-set]')) setField(el)
      else if (el.matches('[data-sel]')) select(Number(el.value))
      else if (el.matches('[data-pick]')) {
        const which = el.dataset.pick
        if (el.value && el.value !== state.U[which]) edit(U => (U[which] = el.value))
      }
    })
    root.addEventListener('keydown', e => {
      if (e.key !== 'Enter') return
      const q = e.target.closest('[data-q]')
      if (q) {
        e.preventDefault()
        search(q.dataset.q)
      } else if (e.target.matches('[data-set]')) e.target.blur()
    })
  }

  return {
    mount(el) {
      root = el
      skeleton()
      watch(el)
      wire()
    },
    show() {
      shown = true
      draw()
    },
    hide() {
      shown = false
    },
    open() {
      shown = true
      draw()
    },
    render: draw,
    load(entries) {
      state.U = mergeDoc(store.load(entries))
      state.sel = 0
      state.find = { gal: [], tim: [] }
      state.shown = {}
      state.dd = null
      if (root) openBox(!state.U.txt)
      draw()
    },
    clear() {
      store.clear()
      state.U = mergeDoc(null)
      state.sel = 0
      state.find = { gal: [], tim: [] }
      state.shown = {}
      state.dd = null
      if (root) {
        openBox(true)
        $('.uk-res').innerHTML = ''
        delete $('.uk-res').dataset.keys
        drawn.clear()
      }
    },
    props(el) {
      const s = current()
      const row = (k, v) =>
        `<div class="prow"><span class="pkey">${esc(k)}</span><span class="pval">${esc(v)}</span></div>`
      el.innerHTML =
        '<section class="psec"><h3>Penampang &amp; STA</h3>' +
        row('Potongan', nf(s.secs.length)) +
        row('Galian', nf(s.vol.cut) + ' m³') +
        row('Timbunan', nf(s.vol.fill) + ' m³') +
        (s.usable.length ? `<p class="pnote">STA ${esc(staRange(s.usable))}</p>` : '') +
        '</section><section class="psec"><h3>Cara pakai</h3><ol class="pnote">' +
        '<li>Tempel data ukur atau buka file CSV/TXT.</li>' +
        '<li>Periksa luas per STA, potongan melintang dan diagram massa.</li>' +
        '<li>Pilih AHSP galian dan timbunan serta bagian RAB.</li>' +
        '<li>Klik “Kirim volume ke RAB”; kirim lagi setelah pengukuran ulang untuk memperbarui baris yang sama.</li>' +
        '</ol></section>'
    },
    _state: state,
  }
}
