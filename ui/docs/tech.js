// Pieces of the technical documents: estimate rows by section and by work type, the materials
// of the analyses, the section note of a work type and the "Disusun oleh" signatory. No DOM.

import { html } from '../shared/text.js'
import { workOf, materialsOf, GENERIC } from './kb.js'

export const rowText = r => (r?.u ?? '') + ' ' + (r?.n ?? '')

// The work type of a bill row. The analysis name decides when it names a type: a row's own
// description often mentions where the work is ("marka di lantai jembatan", "pasangan batu
// di timbunan tinggi"), which would otherwise win over what the work is. Rows whose analysis
// names no type are matched on description and name together.
export function workOfRow(r) {
  const byName = r?.n ? workOf(r.n) : GENERIC
  return byName !== GENERIC ? byName : workOf(rowText(r))
}

// Sections in estimate order with their rows; sections without rows are left out. Rows whose
// section is not listed follow, grouped by name in order of first row.
export function sectionsOf(D) {
  const rows = D?.rows || []
  const out = []
  const byName = new Map()
  for (const g of D?.gs || []) {
    const s = { n: g.n, no: g.no, rows: [] }
    out.push(s)
    if (!byName.has(g.n)) byName.set(g.n, s)
  }
  for (const r of rows) {
    let s = byName.get(r.g)
    if (!s) {
      s = { n: r.g ?? '', no: '', rows: [] }
      out.push(s)
      byName.set(r.g, s)
    }
    s.rows.push(r)
  }
  return out.filter(s => s.rows.length)
}

// Rows grouped by work type, groups in order of their first row.
export function byWork(rows) {
  const groups = new Map()
  for (const r of rows) {
    const w = workOfRow(r)
    if (!groups.has(w.id)) groups.set(w.id, { w, rows: [] })
    groups.get(w.id).rows.push(r)
  }
  return [...groups.values()]
}

// The material components (type B) of all rows, one per name: the knowledge-base entries
// that apply, and the names none of them matches, sorted.
export function materialsIn(D) {
  const names = []
  const seen = new Set()
  for (const r of D?.rows || [])
    for (const c of r.comp || [])
      if (c.t === 'B' && c.n && !seen.has(c.n)) {
        seen.add(c.n)
        names.push(c.n)
      }
  const entries = materialsOf(names)
  const others = names
    .filter(n => !entries.some(m => m.re.test(n.toLowerCase())))
    .sort((a, b) => a.localeCompare(b, 'id'))
  return { entries, others }
}

// "(acuan Seksi 3.1 Spesifikasi Umum)"; a work type referred to a whole division reads
// "(acuan Divisi 4 Spesifikasi Umum)".
export function sectionNote(w) {
  if (!w?.sek) return ''
  return /^divisi/i.test(w.sek)
    ? `(acuan ${w.sek} Spesifikasi Umum)`
    : `(acuan Seksi ${w.sek} Spesifikasi Umum)`
}

export const sectionWord = w => (!w?.sek ? '' : /^divisi/i.test(w.sek) ? w.sek : 'Seksi ' + w.sek)

export const author = D => ({
  r: 'Disusun oleh',
  s: D?.set?.pembuat || '',
  n: D?.set?.pj || '',
  j: D?.set?.jab || '',
})

// Each text once, in order of first use.
export function collect(lists) {
  const out = []
  for (const list of lists) for (const s of list || []) if (!out.includes(s)) out.push(s)
  return out
}

// List items of texts.
export const li = items => html`${items.map(x => html`<li>${x}</li>`)}`

// A figure with exactly d decimals, Indonesian marks, as a printed value.
export const fixed = (x, d) =>
  html`<span class="dv">${(Number.isFinite(Number(x)) ? Number(x) : 0).toLocaleString('id-ID', {
    minimumFractionDigits: d,
    maximumFractionDigits: d,
  })}</span>`
