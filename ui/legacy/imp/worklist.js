// The work-list import without the page: header and column guesses, section headings and
// total rows, the matched items, the summary and the rows the bill receives.

import { S, ahspOf, newRowId } from '../core/state.js'
import { numID } from '../../shared/format.js'
import { newBag, sortRab } from '../core/sections.js'
import { nz } from '../core/search.js'
import { unz } from '../price/auto.js'
import { ahspMatch, ahspIdx } from './match.js'
import { colLetter, cellText, usedCols, firstCell, cellsOf } from './sheet.js'

const HEAD_ROWS = 30
const HEAD_CHARS = 22
export const SECTION0 = 'Pekerjaan hasil impor'

const low = c => String(c ?? '').toLowerCase()

// → 0-based index of the first best-scoring row among the first 30.
export function guessHeader(rows) {
  let best = 0,
    top = 0
  rows.slice(0, HEAD_ROWS).forEach((r, i) => {
    const t = cellsOf(r).map(low).join(' ')
    const s =
      (/uraian|pekerjaan|item/.test(t) ? 2 : 0) +
      (t.includes('vol') ? 2 : 0) +
      (t.includes('sat') ? 1 : 0) +
      (/harga|jumlah/.test(t) ? 1 : 0)
    if (s > top) {
      top = s
      best = i
    }
  })
  return best
}

// → {hr, width, used, labels, d, u, v, k}: the columns on offer are those that hold a
// cell in some row (`used`, labelled in `labels` by index), `width` the widest row; k -1
// for "(tidak ada)", the others fall back to the first column on offer.
export function guessCols(rows, hr) {
  const h = Math.min(Math.max(0, hr), Math.max(0, rows.length - 1))
  const used = usedCols(rows)
  const width = Math.max(1, (used.at(-1) ?? 0) + 1)
  const heads = rows[h] || []
  const labels = []
  for (const c of used) {
    const t = cellText(heads[c])
    labels[c] = colLetter(c) + (t ? ' – ' + t.slice(0, HEAD_CHARS) : '')
  }
  const first = i => (i < 0 ? (used[0] ?? 0) : i)
  return {
    hr: h,
    width,
    used,
    labels,
    d: first(firstCell(heads, /uraian|pekerjaan|item/i)),
    u: first(firstCell(heads, /^\s*sat|satuan/i)),
    v: first(firstCell(heads, /vol|kuantitas|qty/i)),
    k: firstCell(heads, /kode|ahsp|analisa/i),
  }
}

// Total and rounding lines of a bill: never items, never headings.
export const SKIPR =
  /^\s*(?:(?:sub\s*)?(?:jumlah|total)\b|ppn\b|dibulatkan|terbilang|pembulatan|grand\s*total)/i

const NUMBERING = /^\s*(?:[ivxlcdm]+|[a-z]|\d+)[.)]\s+/i
const LOWER = new Set(['Dan', 'Atau', 'Untuk'])

// A heading's section name, or '' when too short. All-capitals becomes title case.
export function sectionName(text) {
  const t = String(text ?? '')
    .replace(NUMBERING, '')
    .trim()
  if (t.length <= 2) return ''
  if (t !== t.toUpperCase() || t === t.toLowerCase()) return t
  return t
    .toLowerCase()
    .split(' ')
    .map(w => {
      const c = w.charAt(0).toUpperCase() + w.slice(1)
      return LOWER.has(c) ? w : c
    })
    .join(' ')
}

const volOf = c => (typeof c === 'number' ? (Number.isFinite(c) ? c : 0) : numID(c))

// → ImportItem list. `cols`: {hr, d, u, v, k}; `limit`: the automatic threshold.
export function readItems(rows, cols, limit, idx = ahspIdx()) {
  const items = []
  let g = SECTION0
  for (let r = cols.hr + 1; r < rows.length; r++) {
    const row = rows[r] || []
    const n = String(row[cols.d] ?? '')
      .replace(/\s+/g, ' ')
      .trim()
    if (!n || SKIPR.test(n)) continue
    const v = volOf(row[cols.v])
    const u = cellText(row[cols.u])
    if (!(v > 0)) {
      if (!u) g = sectionName(n) || g
      continue
    }
    const code = cols.k >= 0 ? cellText(row[cols.k]) : ''
    const byCode = code ? ahspOf(code) : null
    const it = { g, n, u, v, a: null, s: 0, alt: [], on: false, src: '' }
    if (byCode) Object.assign(it, { a: byCode, s: 1, src: 'kode' })
    else {
      it.alt = ahspMatch(n, u, idx)
      const best = it.alt[0]
      if (best && best.s >= limit) Object.assign(it, { a: best.a, s: best.s, src: 'uraian' })
    }
    it.on = !!it.a
    items.push(it)
  }
  return items
}

// Items in sections, in the order each section first appears.
export function groupItems(items) {
  const by = new Map()
  items.forEach((it, i) => {
    let l = by.get(it.g)
    if (!l) by.set(it.g, (l = []))
    l.push(i)
  })
  return [...by]
}

export function summary(items) {
  const secs = new Set(items.map(i => i.g)).size
  const withA = items.filter(i => i.a).length
  const on = items.filter(i => i.a && i.on).length
  return (
    items.length +
    ' item bervolume dalam ' +
    secs +
    ' kelompok · ' +
    withA +
    ' punya AHSP · ' +
    on +
    ' akan diimpor' +
    (withA < items.length ? ' · baris kuning perlu dipilih AHSP-nya' : '')
  )
}

export const unitDiffers = it => !!it.u && !!it.a && unz(it.u) !== unz(it.a.s)

export const chosen = items => items.filter(i => i.a && i.on)

// Writes the chosen items into the bill; `replace` empties bill and sections first (the
// caller has stored the version). → number of rows added.
export function applyItems(items, replace) {
  const pick = chosen(items)
  if (!pick.length) return 0
  if (replace) {
    S.rab = []
    S.bag = []
  }
  const byName = new Map()
  for (const b of S.bag) {
    const k = low(b.n).trim()
    if (!byName.has(k)) byName.set(k, b.id)
  }
  const used = new Set(S.rab.map(r => r.id))
  for (const it of pick) {
    const key = low(it.g).trim()
    let b = byName.get(key)
    if (!b) byName.set(key, (b = newBag(it.g)))
    const v = Math.round(it.v * 1e4) / 1e4
    const u = nz(it.n) !== nz(it.a.n) ? it.n : ''
    S.rab.push({ id: newRowId(used), a: it.a.k, v, b, vs: 'impor Excel', u })
  }
  sortRab()
  return pick.length
}

export const NONE_CHOSEN = 'Belum ada item yang dipilih.'
export const VERSION_FAIL =
  'Versi cadangan RAB lama tidak bisa disimpan, jadi RAB tidak diganti. Pilih “Tambahkan ke RAB yang ada” atau coba lagi.'
const VERSION_LABEL = 'Otomatis sebelum impor RAB dari Excel'

// The apply step: nothing chosen, or a replacement whose version could not be stored,
// changes nothing. `verSave(kind, label)` stores the version. → {n} or {err}.
export async function importItems(items, replace, verSave) {
  if (!chosen(items).length) return { err: NONE_CHOSEN }
  if (replace)
    try {
      await verSave('impor', VERSION_LABEL)
    } catch {
      return { err: VERSION_FAIL }
    }
  return { n: applyItems(items, replace) }
}

export const importedText = (n, listed) =>
  n +
  ' pekerjaan diimpor' +
  (n < listed ? ', ' + (listed - n) + ' baris dilewati' : '') +
  '. Periksa tab Validasi & audit.'
