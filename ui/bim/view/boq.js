// The BOQ table: one row per group of the chosen part, the mapping editor
// under an expanded row, the ticked total below.
import { IGNORED } from '../model/classify.js'
import {
  groupCost,
  groupQty,
  groupStatus,
  infoOf,
  isTicked,
  lineValue,
  linesOf,
  shownGroups,
} from '../model/mapping.js'
import { editorMarkup } from './editor.js'
import { kindUnit, num, partShort } from './fmt.js'

function mainQty(st, g, esc) {
  const lines = linesOf(st, g)
  if (!lines.length) return esc(num(g.ids.length) + ' bh')
  const l = lines[0]
  const unit = infoOf(st, l.a)?.s || kindUnit(l.q)
  const miss = lines.some(x => groupQty(st, g, x).missing > 0)
  return (
    esc(num(lineValue(st, g, l)) + ' ' + unit) +
    (miss
      ? ' <span class="chip warn" title="Sebagian elemen tidak punya nilai untuk kuantitas ini">!</span>'
      : '')
  )
}

function statusChip(st, g) {
  const s = groupStatus(st, g)
  if (s === 'ok') return '<span class="chip ok">✓ di RAB</span>'
  if (s === 'ubah') return '<span class="chip chg">↻ kirim ulang</span>'
  return ''
}

function rowMarkup(st, g, ctx) {
  const { esc, rp } = ctx
  const open = st.open.has(g.key)
  const lines = linesOf(st, g)
  const cost = groupCost(st, g)
  const cls = ['bim-row']
  if (st.active === g.key) cls.push('active')
  if (g.kat === IGNORED) cls.push('ignored')
  return (
    `<tr class="${cls.join(' ')}" data-g="${esc(g.key)}">` +
    `<td class="c-tick"><input type="checkbox" data-a="tick"${isTicked(st, g) ? ' checked' : ''} aria-label="Kirim grup ini"></td>` +
    `<td class="c-arrow"><button type="button" class="bim-x" data-a="expand" aria-expanded="${open}" aria-label="Rincian">${open ? '▾' : '▸'}</button></td>` +
    `<td class="c-part" title="${esc(g.storey)}">${esc(partShort(g.storey))}</td>` +
    `<td class="c-kat" title="${esc(g.kat)}"><b>${esc(g.kat)}</b></td>` +
    `<td class="c-type" title="${esc((g.type || '—') + (g.mat ? ' · ' + g.mat : ''))}">${esc(g.type || '—')}` +
    `${g.mat ? ` <span class="small">${esc(g.mat)}</span>` : ''}</td>` +
    `<td class="c-num">${esc(num(g.ids.length))}</td>` +
    `<td class="c-num">${mainQty(st, g, esc)}</td>` +
    `<td>${lines.length ? esc(lines.length + ' mata pemb.') : '<span class="chip warn">belum dipetakan</span>'}</td>` +
    `<td class="c-num">${cost ? esc(rp(cost)) : '–'}</td>` +
    `<td>${statusChip(st, g)}</td>` +
    `</tr>` +
    (open
      ? `<tr class="bim-detail" data-g="${esc(g.key)}"><td colspan="10">${editorMarkup(st, g, ctx)}</td></tr>`
      : '')
  )
}

// A row's height (one line, bim.css); rows stand in for it where a long table
// draws only a window of them.
export const ROW_PX = 30
const pad = px =>
  px > 0 ? `<tr class="bim-pad" aria-hidden="true"><td colspan="10" style="height:${px}px"></td></tr>` : ''

// range: {start, end} of the shown groups to draw (all when absent).
export function boqMarkup(st, ctx, range = null) {
  const { esc, rp } = ctx
  const shown = shownGroups(st)
  const start = range ? range.start : 0
  const end = range ? range.end : shown.length
  const all = shown.length > 0 && shown.every(g => isTicked(st, g))
  let total = 0
  for (const g of shown) if (isTicked(st, g)) total += groupCost(st, g)
  return (
    // Fixed column widths: the table is laid out once, not measured cell by cell.
    `<table class="bim-table bim-boq"><colgroup><col class="w-tick"><col class="w-tick"><col class="w-part"><col class="w-kat">` +
    `<col class="w-type"><col class="w-n"><col class="w-q"><col class="w-map"><col class="w-cost"><col class="w-st"></colgroup><thead><tr>` +
    `<th class="c-tick"><input type="checkbox" data-a="all"${all ? ' checked' : ''} title="Pilih semua" aria-label="Pilih semua"></th>` +
    `<th></th><th>Bagian</th><th>Pekerjaan</th><th>Tipe / material</th><th class="c-num">Elemen</th>` +
    `<th class="c-num">Kuantitas utama</th><th>Mata pembayaran</th><th class="c-num">Perkiraan biaya</th><th>Status</th>` +
    `</tr></thead><tbody>` +
    pad(start * ROW_PX) +
    shown
      .slice(start, end)
      .map(g => rowMarkup(st, g, ctx))
      .join('') +
    pad((shown.length - end) * ROW_PX) +
    `</tbody><tfoot><tr><td colspan="8">Total grup tercentang (sebelum PPN)</td>` +
    `<td class="c-num"><b>${esc(rp(total))}</b></td><td></td></tr></tfoot></table>`
  )
}
