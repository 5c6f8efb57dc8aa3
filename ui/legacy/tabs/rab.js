// The bill tab: sections, rows, totals. A typed volume, duration or description updates
// its row, the section sums and the totals in place; edits that move rows draw afresh.

import { options } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc, calcVolume } from '../core/calc.js'
import { rp } from '../../shared/format.js'
import { planOf, planSoon, planPending } from '../sched/plan-memo.js'
import * as E from '../core/bill-edit.js'
import { rabCsv, csvName } from '../core/bill-csv.js'
import { save } from '../persist/autosave.js'
import { redraw as render, drawnInPlace } from '../kit/drawn.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { download } from '../kit/files.js'
import { gate } from '../valid/gate.js'
import { exportXlsx } from '../xlsx/rab.js'
import { isDraft } from '../report/latest.js'
import { ask, promptText } from '../kit/ask.js'
import { openPicker } from '../dialogs/picker.js'
import { openSmkk } from '../dialogs/smkk.js'
import { openMob } from '../dialogs/mob.js'
import { openImpRab } from '../dialogs/work-import.js'
import { growTexts } from '../page/grow-texts.js'
import {
  billHtml,
  blockHtml,
  hsCell,
  durHint,
  durPh,
  durText,
  rowsByBag,
  nameOf,
  volText,
  bagSum,
  SOON,
} from './bill-view.js'

// Open volume panels of the volume tab (row indices); any change of row order closes them.
export const vOpen = () => (vs.vOpen ||= new Set())

const changed = () => {
  save()
  render()
}
const moved = () => {
  vOpen().clear()
  changed()
}

// Picks an analysis for a new row at the end of the section; from the volume tab the
// volume starts at 0.
export function addTo(bagId, { fromVol = false } = {}) {
  if (!(S.ahsp || []).length) {
    toast('Impor AHSP dulu di tab AHSP.')
    return
  }
  openPicker(code => {
    const i = E.addRow(bagId, code, fromVol ? 0 : 1)
    vOpen().clear()
    vOpen().add(i)
    changed()
  })
}

async function addSection() {
  const name = await promptText({
    title: 'Nama pekerjaan (kelompok), mis. Pekerjaan Persiapan',
    suggestions: E.freeBags(),
  })
  if (E.addSection(name)) changed()
}

async function exportCsv() {
  const go = await gate('ekspor CSV')
  if (!go) return
  const draft = go === 'draft' || isDraft()
  await download(csvName(draft), rabCsv(calc(), { ppn: S.set?.ppn ?? 11, draft }), 'text/csv;charset=utf-8')
}

async function delSection(bi) {
  const n = E.sectionRows(bi)
  if (n) {
    const ok = await ask('Hapus bagian “' + S.bag[bi].n + '” beserta ' + n + ' pekerjaan di dalamnya?', {
      ok: 'Hapus',
      danger: true,
    })
    if (!ok) return
  }
  if (E.delSection(bi)) moved()
}

async function exportExcel() {
  const go = await gate('ekspor Excel')
  if (go) await exportXlsx({ draft: go === 'draft' })
}

const TOOL_ACTIONS = {
  addb: addSection,
  imrab: openImpRab,
  csv: exportCsv,
  smk: openSmkk,
  mbo: openMob,
  xl: exportExcel,
}

const num = (el, name) => +el.getAttribute(name)

function onClick(e, box) {
  const el = e.target.closest('button')
  if (!el || !box.contains(el) || el.disabled) return
  if (el.id && TOOL_ACTIONS[el.id]) return TOOL_ACTIONS[el.id]()
  if (el.classList.contains('soon')) return toast(el.title || SOON)
  if (el.hasAttribute('data-pk')) {
    const i = num(el, 'data-pk')
    return openPicker(code => {
      if (E.setCode(i, code)) changed()
    })
  }
  if (el.hasAttribute('data-gov')) return vOpen().add(num(el, 'data-gov')) // data-go moves on
  if (el.hasAttribute('data-rup')) return E.moveRow(num(el, 'data-rup'), -1) && moved()
  if (el.hasAttribute('data-rdn')) return E.moveRow(num(el, 'data-rdn'), 1) && moved()
  if (el.hasAttribute('data-del')) return E.delRow(num(el, 'data-del')) && moved()
  if (el.hasAttribute('data-badd')) return addTo(S.bag[num(el, 'data-badd')]?.id)
  if (el.hasAttribute('data-bup')) return E.moveSection(num(el, 'data-bup'), -1) && moved()
  if (el.hasAttribute('data-bdn')) return E.moveSection(num(el, 'data-bdn'), 1) && moved()
  if (el.hasAttribute('data-bdel')) return delSection(num(el, 'data-bdel'))
}

// The section picker of a row gets its options when first used: thousands of rows each
// carrying every section would weigh on every draw.
function fillSections(sel) {
  if (sel.dataset.full) return
  sel.dataset.full = '1'
  const cur = sel.value
  sel.innerHTML = options(
    S.bag.map(b => [b.id, b.n]),
    cur,
  )
}

function onChange(e, d) {
  const el = e.target
  if (el.hasAttribute('data-bn')) {
    const bi = num(el, 'data-bn')
    if (E.renameSection(bi, el.value)) return changed()
    el.value = S.bag[bi]?.n ?? ''
    return
  }
  const f = el.getAttribute('data-f')
  if (!f) return
  const i = num(el, 'data-i')
  const r = S.rab[i]
  if (!r) return
  if (f === 'b') return E.setSec(i, el.value) && moved()
  if (f === 'v') {
    if (!E.setVol(i, el.value)) return
    el.value = volText(r.v)
  } else if (f === 'd') {
    E.setDur(i, el.value)
    el.value = +r.d > 0 ? r.d : ''
  } else if (f === 'u') {
    E.setDesc(i, el.value, nameOf(r))
    el.value = el.title = r.u || nameOf(r)
  } else return
  save()
  refresh(d, f === 'v' ? i : -1)
}

// Cells that change with a volume: per row [price, amount, duration input, duration hint,
// the price markup last written], per section its count and sum and its subtotal; held by
// index, for a lookup by attribute walks the whole long bill once per section.
function indexCells(root, d) {
  for (const tr of root.querySelectorAll('tr[data-r]')) {
    const td = tr.cells
    d.cells[+tr.getAttribute('data-r')] = [td[5], td[6], td[7].firstChild, td[7].lastChild, null]
  }
  for (const el of root.querySelectorAll('[data-bsum]')) d.sums[+el.getAttribute('data-bsum')] = el
  for (const el of root.querySelectorAll('[data-bsub]')) d.subs[+el.getAttribute('data-bsub')] = el
}

const put = (el, text) => {
  if (el && el.textContent !== text) el.textContent = text
}

// One drawn bill: its element, the row cells and section cells built so far, the rows of the
// holders not yet filled, the figures of the latest in-place update (null until the first) and
// those it was drawn with (until the first), and the schedule of the latest figures (null while
// it is planned).
let drawn = null

// Rows whose cells are built, in bill order.
const drawnRows = (d, rows) => rows.filter(row => d.cells[row.i])

function patchRows(d) {
  const { c, P } = d
  for (const row of drawnRows(d, c.rows)) {
    const at = d.cells[row.i]
    const hs = hsCell(row)
    // Reading the markup back serialises the cell; it is read once, then remembered.
    if ((at[4] ?? at[0].innerHTML) !== hs) at[0].innerHTML = hs
    at[4] = hs
    put(at[1], rp(row.j))
  }
  rowsByBag(c).forEach((rows, bi) => {
    if (!d.sums[bi] && !d.subs[bi]) return
    const sum = rows.reduce((s, row) => s + row.j, 0)
    put(d.sums[bi], bagSum(rows.length, sum))
    put(d.subs[bi], rp(sum))
  })
  if (P) patchDurations(d, c.rows)
}

// Duration hints follow the plan, which may be newer than the figures of the last patch.
function patchDurations(d, rows) {
  for (const row of drawnRows(d, rows)) {
    const at = d.cells[row.i]
    const it = d.P?.it[row.i]
    const ph = durPh(it)
    if (at[2].placeholder !== ph) at[2].placeholder = ph
    put(at[3], durHint(row.r, it))
  }
}

// A typed volume moves its row's amount and its section's sums and nothing else: the bill
// taken over from the drawn one (the same analyses and sections) is patched there alone,
// without a walk over every row of a long bill before the frame.
function patchVolume(d, i) {
  const { c } = d
  const r = S.rab[i]
  const bi = Math.max(
    0,
    S.bag.findIndex(b => b.id === r.b),
  )
  const g = c.gs[c.rk[bi]]
  const line = g && g.rows.find(x => x.i === i)
  if (!line) return false
  put(d.cells[i]?.[1], rp(line.j))
  put(d.sums[bi], bagSum(g.rows.length, g.sum))
  put(d.subs[bi], rp(g.sum))
  return true
}

// A typed figure reaches the screen first; the schedule it moves is planned after the frame.
// `vol`: the row whose volume alone was typed, or -1.
function refresh(d, vol) {
  const was = d.c || d.drawnWith
  d.drawnWith = null
  d.c = vol >= 0 ? calcVolume(vol) : calc()
  d.P = null
  const same = was && d.c !== was && d.c.used === was.used && d.c.rk === was.rk
  if (!(vol >= 0 && same && patchVolume(d, vol))) patchRows(d)
  put(d.tots.sub, rp(d.c.sub))
  put(d.tots.ppn, rp(d.c.ppn))
  put(d.tots.total, rp(d.c.total))
  drawnInPlace()
  planSoon((P, c) => {
    if (drawn !== d || !d.box.isConnected || !c) return
    d.c = c
    d.P = P
    patchDurations(d, c.rows)
    put(d.tots.dur, durText(P))
  })
}

function fillBlock(d, holder) {
  const k = holder.getAttribute('data-blk')
  if (k == null) return
  holder.removeAttribute('data-blk')
  holder.style.height = ''
  holder.innerHTML = blockHtml(d.later[k], d.c || d.drawnWith, d.P)
  d.later[k] = null
  growTexts(holder)
  indexCells(holder, d)
  if (d.c) patchRows(d)
}

// Every holder filled: for printing, and for a caller that looks for a row anywhere.
export function fillAll() {
  planPending()
  if (!drawn) return
  for (const h of drawn.box.querySelectorAll('[data-blk]')) fillBlock(drawn, h)
}

export function viewRab() {
  const c = calc()
  const P = planOf(c)
  const { html, later } = billHtml(c, P)
  drawn = { box: null, cells: [], sums: [], subs: [], tots: {}, later, c: null, P, drawnWith: c }
  return html
}

let printHooked = false

function bindRab(root) {
  const box = root.querySelector('.rabv')
  if (!box || !drawn) return
  const d = drawn
  d.box = box
  indexCells(box, d)
  for (const el of box.querySelectorAll('[data-tot]')) d.tots[el.getAttribute('data-tot')] = el
  box.addEventListener('click', e => onClick(e, box))
  box.addEventListener('change', e => onChange(e, d))
  const fill = e => {
    if (e.target.matches?.('select[data-f="b"]')) fillSections(e.target)
  }
  box.addEventListener('pointerdown', fill, true)
  box.addEventListener('focusin', fill)
  const win = root.ownerDocument.defaultView
  if (!printHooked) {
    printHooked = true
    win.addEventListener('beforeprint', fillAll)
  }
  const holders = box.querySelectorAll('[data-blk]')
  if (!holders.length) return
  if (!win.IntersectionObserver) return fillAll()
  const io = new win.IntersectionObserver(
    entries => {
      for (const e of entries)
        if (e.isIntersecting) {
          io.unobserve(e.target)
          fillBlock(d, e.target)
        }
    },
    { rootMargin: '1200px 0px' },
  )
  for (const h of holders) io.observe(h)
}

export const viewRabTab = { html: viewRab, bind: bindRab }
