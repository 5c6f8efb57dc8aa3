// The BOQ table: one row per group of the chosen part, the mapping editor
// under an expanded row, the ticked total below.
import { money } from '../../shared/format.js'
import { cell, html, raw } from '../../shared/text.js'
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

function mainQty(st, g) {
  const lines = linesOf(st, g)
  if (!lines.length) return html`${num(g.ids.length) + ' bh'}`
  const l = lines[0]
  const unit = infoOf(st, l.a)?.s || kindUnit(l.q)
  const miss = lines.some(x => groupQty(st, g, x).missing > 0)
  return html`${num(lineValue(st, g, l)) + ' ' + unit}${miss ? raw(' <span class="chip warn" title="Sebagian elemen tidak punya nilai untuk kuantitas ini">!</span>') : ''}`
}

function statusChip(st, g) {
  const s = groupStatus(st, g)
  if (s === 'ok') return raw('<span class="chip ok">✓ di RAB</span>')
  if (s === 'ubah') return raw('<span class="chip chg">↻ kirim ulang</span>')
  return ''
}

const NUMC = { cls: 'c-num' }

function rowMarkup(st, g) {
  const open = st.open.has(g.key)
  const lines = linesOf(st, g)
  const cost = groupCost(st, g)
  const cls = ['bim-row']
  if (st.active === g.key) cls.push('active')
  if (g.kat === IGNORED) cls.push('ignored')
  const tick = html`<input type="checkbox" data-a="tick"${isTicked(st, g) ? raw(' checked') : ''} aria-label="Kirim grup ini">`
  const cells = [
    cell(tick, { cls: 'c-tick' }),
    cell(
      html`<button type="button" class="bim-x" data-a="expand" aria-expanded="${String(open)}" aria-label="Rincian">${open ? '▾' : '▸'}</button>`,
      { cls: 'c-arrow' },
    ),
    cell(partShort(g.storey), { cls: 'c-part', title: g.storey ?? '' }),
    cell(html`<b>${g.kat}</b>`, { cls: 'c-kat', title: g.kat ?? '' }),
    cell(html`${g.type || '—'}${g.mat ? html` <span class="small">${g.mat}</span>` : ''}`, {
      cls: 'c-type',
      title: (g.type || '—') + (g.mat ? ' · ' + g.mat : ''),
    }),
    cell(num(g.ids.length), NUMC),
    cell(mainQty(st, g), NUMC),
    cell(lines.length ? lines.length + ' mata pemb.' : raw('<span class="chip warn">belum dipetakan</span>')),
    cell(cost ? money(cost) : '–', NUMC),
    cell(statusChip(st, g)),
  ]
  return html`<tr class="${cls.join(' ')}" data-g="${g.key}">${cells}</tr>${open ? html`<tr class="bim-detail" data-g="${g.key}"><td colspan="10">${editorMarkup(st, g)}</td></tr>` : ''}`
}

// A row's height (one line, bim.css); rows stand in for it where a long table
// draws only a window of them.
export const ROW_PX = 30
const pad = px =>
  px > 0
    ? html`<tr class="bim-pad" aria-hidden="true"><td colspan="10" style="height:${px}px"></td></tr>`
    : ''

// range: {start, end} of the shown groups to draw (all when absent).
export function boqMarkup(st, range = null) {
  const shown = shownGroups(st)
  const start = range ? range.start : 0
  const end = range ? range.end : shown.length
  const all = shown.length > 0 && shown.every(g => isTicked(st, g))
  let total = 0
  for (const g of shown) if (isTicked(st, g)) total += groupCost(st, g)
  // Fixed column widths: the table is laid out once, not measured cell by cell.
  return html`<table class="bim-table bim-boq"><colgroup><col class="w-tick"><col class="w-tick"><col class="w-part"><col class="w-kat"><col class="w-type"><col class="w-n"><col class="w-q"><col class="w-map"><col class="w-cost"><col class="w-st"></colgroup><thead><tr><th class="c-tick"><input type="checkbox" data-a="all"${all ? raw(' checked') : ''} title="Pilih semua" aria-label="Pilih semua"></th><th></th><th>Bagian</th><th>Pekerjaan</th><th>Tipe / material</th><th class="c-num">Elemen</th><th class="c-num">Kuantitas utama</th><th>Mata pembayaran</th><th class="c-num">Perkiraan biaya</th><th>Status</th></tr></thead><tbody>${pad(start * ROW_PX)}${shown.slice(start, end).map(g => rowMarkup(st, g))}${pad((shown.length - end) * ROW_PX)}</tbody><tfoot><tr>${[
    cell('Total grup tercentang (sebelum PPN)', { colspan: 8 }),
    cell(html`<b>${money(total)}</b>`, NUMC),
    cell(''),
  ]}</tr></tfoot></table>`
}
