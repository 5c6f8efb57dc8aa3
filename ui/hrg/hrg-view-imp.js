// "Impor harga SHS/HSPK": the source of the list, its columns, and each used
// base item with the list items that match it, to be ticked and applied.

import { fmtComma, fmtWhole as nf } from '../shared/format.js'
import { head } from '../shared/module-markup.js'
import { NUM, cell, html, raw, row } from '../shared/text.js'
import { unitKey } from './hrg-core.js'
import { card } from './hrg-markup.js'

// The list columns the user may choose: [key, label].
const COLS = [
  ['kode', 'Kode'],
  ['n', 'Uraian'],
  ['spec', 'Spesifikasi'],
  ['s', 'Satuan'],
  ['h', 'Harga'],
]

const on = (yes, attr) => (yes ? raw(' ' + attr) : '')

// The progress line of the latest read or match still running.
const busyLine = job =>
  html`<div class="hr-busy" role="status"${on(!job, 'hidden')}><span>${job?.text ?? ''}</span><progress max="100"${job && job.p != null ? html` value="${Math.round(job.p * 100)}"` : ''}></progress></div>`

// In place, not redrawn: the line shows only once it has lasted a second.
export function paintBusy(root, job) {
  const el = root?.querySelector('.hr-busy')
  if (!el) return
  el.hidden = !job
  el.querySelector('span').textContent = job ? job.text : ''
  const bar = el.querySelector('progress')
  if (job && job.p != null) bar.value = Math.round(job.p * 100)
  else bar.removeAttribute('value')
}

// The columns holding cells, and the chosen ones should they hold none.
function chooser(st) {
  const names = st.list?.head || []
  const offered = [...new Set([...(st.list?.used || []), ...COLS.map(([key]) => st.cols[key])])]
    .filter(i => i >= 0)
    .sort((a, b) => a - b)
  return ([key, label]) =>
    html`<label>${label}<select data-col="${key}"><option value="-1">–</option>${offered.map(
      i =>
        html`<option value="${i}"${on(st.cols[key] === i, 'selected')}>${i + 1}. ${String(names[i] ?? '').slice(0, 24)}</option>`,
    )}</select></label>`
}

// The list item chosen for a base item, and what converts its unit.
function pickOf(st, s, ch, it) {
  if (!s.c.length) return html`<span class="kn-note">tidak ada yang mirip</span>`
  const items = s.c.map(
    c =>
      html`<option value="${c.at}"${on(ch && ch.i === c.at, 'selected')}>${c.it.n.slice(0, 70)} [${c.it.s}] ${nf(c.it.h)} · ${Math.round(c.sc * 100)}%</option>`,
  )
  const pick = html`<select data-pick="${s.h.k}"><option value="-1">— tidak diganti —</option>${items}</select>`
  if (!it || unitKey(it.s) === unitKey(s.h.s)) return pick
  const inv = ch.f > 0 ? fmtComma(Math.round((1 / ch.f) * 10000) / 10000) : ''
  return html`${pick}<div class="kn-sub">Satuan SHS ${it.s} → AHSP ${s.h.s}: 1 ${it.s} = <input class="n hr-conv" data-conv="${s.h.k}" value="${inv}" placeholder="?"> ${s.h.s}</div>`
}

function suggRow(st, s) {
  const ch = st.choices.get(s.h.k)
  const it = ch && ch.i >= 0 ? st.items[ch.i] : null
  const canTick = !!(it && ch.f > 0)
  const sub = [s.h.k, s.h.s, s.h.auto ? 'harga otomatis (acuan × IKK)' : s.h.src].filter(Boolean).join(' · ')
  const price = canTick ? it.h * ch.f : NaN
  const far = s.h.h > 0 && Number.isFinite(price) && Math.abs(price - s.h.h) / s.h.h > 0.5
  return row([
    html`<input type="checkbox" data-tick="${s.h.k}"${on(ch?.on, 'checked')}${on(!canTick, 'disabled')}>`,
    html`${s.h.n}<div class="kn-sub">${sub}</div>`,
    [s.h.h > 0 ? nf(s.h.h) : '–', NUM],
    pickOf(st, s, ch, it),
    cell(Number.isFinite(price) ? nf(price) : '–', { num: true, cls: far ? 'bad' : '' }),
  ])
}

// Each suggestion's row, kept while its choice reads the same: a review edit
// changes one choice, and the other rows are not written again.
const rowsOf = new WeakMap()

function keptRow(st, s) {
  const ch = st.choices.get(s.h.k)
  const key = ch ? ch.i + ' ' + ch.f + ' ' + ch.on : ''
  const kept = rowsOf.get(s)
  if (kept && kept.key === key && kept.items === st.items) return kept.text
  const text = suggRow(st, s)
  rowsOf.set(s, { key, items: st.items, text })
  return text
}

// The matches of the used base items (all of them with `st.all`), to tick and
// apply: {bar, open, rows, after}, the bar, the table up to its rows, a row's
// markup per base item, and what follows the rows.
function matches(st, used) {
  const ticked = [...st.choices.values()].filter(c => c.on && c.i >= 0 && c.f > 0).length
  const list = st.sugg.filter(s => st.all || used.has(s.h.k))
  const rows = list.length
    ? list.map(s => keptRow(st, s))
    : [String(html`<tr><td colspan="5" class="kn-note">Tidak ada komponen.</td></tr>`)]
  return {
    bar: String(
      html`<div class="kn-bar"><label class="kn-chk"><input type="checkbox" data-act="all"${on(st.all, 'checked')}> tampilkan semua komponen (bukan hanya yang dipakai RAB)</label><span class="sp"></span><button class="btn primary" data-act="apply"${on(!ticked, 'disabled')}>Terapkan ${ticked} harga</button></div>`,
    ),
    open: '<div class="kn-tw"><table class="kn-t"><thead><tr><th></th><th>Komponen AHSP</th><th class="n">Harga sekarang</th><th>Butir SHS yang cocok</th><th class="n">Harga baru</th></tr></thead><tbody>',
    rows,
    after:
      '</tbody></table></div><p class="kn-note">Centang otomatis hanya untuk kecocokan ≥ 70% dengan satuan sama. Merah = harga baru berbeda &gt; 50% dari harga sekarang (periksa satuan). Harga yang diterapkan menggantikan harga otomatis dan tidak berubah saat lokasi diganti.</p>',
  }
}

const HEAD = head(
  'Impor harga SHS / HSPK pemda',
  'Tempel atau buka daftar harga satuan resmi pemda (SHS/SSH/HSPK). Butirnya dicocokkan menurut nama, ukuran dan satuan dengan komponen dasar AHSP, diperiksa, lalu diterapkan; setiap harga yang diterapkan menyimpan sumbernya (nama dokumen dan kode daftar) untuk laporan HPS.',
)

// The view in pieces, {top, bar, open, rows, end}: joined in this order they
// are its markup. A review edit changes the bar and a row or two, so a draw
// can put in just those (c: {T, st, job, icon} of one draw).
export function impPieces({ T, st, job, icon }) {
  const list = T.hsdList()
  const used = new Set(T.hsdUsed())
  const usedItems = list.filter(h => used.has(h.k))
  const auto = usedItems.filter(h => h.h > 0 && h.auto).length
  const empty = usedItems.filter(h => !(h.h > 0)).length
  const cards = [
    card(
      'Harga otomatis (perkiraan acuan × IKK)',
      nf(auto),
      'komponen yang dipakai RAB',
      auto > 0 ? 'warn' : 'ok',
    ),
    card('Belum berharga', nf(empty), 'komponen yang dipakai RAB', empty > 0 ? 'bad' : 'ok'),
    card('Butir SHS terbaca', nf(st.count), st.doc.doc || 'belum ada dokumen'),
  ]
  const cols = st.list?.rows
    ? html`<div class="kn-st">Kolom</div><div class="kn-form">${COLS.map(chooser(st))}</div>`
    : ''
  const top = String(
    html`${HEAD}<div class="kn-fb"><div class="kn-kps">${cards}</div><div class="kn-st">Sumber</div><div class="uk-set"><label>Nama dokumen sumber<input data-doc="doc" value="${st.doc.doc}" placeholder="mis. Perbup Balangan No. 40/2025 – SSH TA 2026"></label><label>Tanggal berlaku<input type="date" data-doc="tg" value="${st.doc.tg}"></label><label class="uk-file hr-file">${raw(icon('import'))} Buka file Excel / CSV…<input type="file" data-act="file" accept=".xlsx,.csv,.txt" hidden></label></div>${busyLine(job)}<details class="dc-com"${on(!st.count, 'open')}><summary>Tempel teks daftar harga</summary><textarea class="uk-txt" rows="8" data-paste placeholder="Kode;Uraian;Spesifikasi;Satuan;Harga"></textarea><div class="kn-bar"><button class="btn" data-act="paste">Baca teks</button></div></details>${cols}`,
  )
  const m = st.count ? matches(st, used) : { bar: '', open: '', rows: [], after: '' }
  return { top, bar: m.bar, open: m.open, rows: m.rows, end: m.after + '</div>' }
}

export const joinPieces = p => raw(p.top + p.bar + p.open + p.rows.join('') + p.end)

export const viewImp = c => joinPieces(impPieces(c))
