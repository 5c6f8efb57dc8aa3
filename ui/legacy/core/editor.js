// What the manual-analysis editor and the custom-item dialog decide, apart from their markup.

import { S, addKost, moveCode } from './state.js'
import { num, rpNum, numID } from '../../shared/format.js'
import { nz, nextCode } from './search.js'
import { ownSet } from './own.js'

// Working copy of an analysis: a manual one is edited, anything else is copied.
export function ahspWork(src) {
  if (src && src.u && !src.fresh) {
    return {
      orig: src.k,
      k: src.k,
      n: src.n,
      s: src.s,
      d: src.d || '',
      nt: src.nt || '',
      c: (src.c || []).map(c => ({ ...c })),
    }
  }
  const copyOf = src && !src.fresh ? src.k : ''
  return {
    orig: null,
    copyOf,
    k: nextCode('AM.', S.ahsp || []),
    n: src ? src.n + (copyOf ? ' (modifikasi)' : '') : '',
    s: src?.s || '',
    d: src?.d || '',
    c: (src?.c || []).map(c => ({ ...c })),
  }
}

// First 15 basic items whose code and name contain the query.
export function hsdFind(query) {
  const q = nz(query)
  const out = []
  for (const r of S.hsd || []) {
    if (nz(r.k + ' ' + r.n).includes(q)) out.push(r)
    if (out.length === 15) break
  }
  return out
}

// Adds a basic item with coefficient 0; returns the refusal text when it is already there.
export function compAdd(work, code) {
  if (work.c.some(c => c.k === code)) return 'Komponen ' + code + ' sudah ada di AHSP ini.'
  work.c.push({ k: code, q: 0 })
  return ''
}

// "Atau buat komponen baru": a custom item made and added at once.
export function compNew(work, { t, n, s, h, q }) {
  if (!String(n || '').trim() || !String(s || '').trim())
    return { err: 'Isi uraian dan satuan komponen baru.' }
  const k = addKost(t, n, s, rpNum(h))
  work.c.push({ k, q: num(q) })
  return { k }
}

// A coefficient is a number of 0 or more: a typed text that reads as none, or a negative
// one, is refused instead of being stored as 0 or below.
export const coefOk = q =>
  typeof q === 'number' ? Number.isFinite(q) && q >= 0 : /^\s*\d[\d.,]*\s*$/.test(String(q ?? ''))

export function ahspCheck(work) {
  const k = String(work.k || '').trim()
  if (!k || !String(work.n || '').trim() || !String(work.s || '').trim())
    return 'Kode, uraian, dan satuan wajib diisi.'
  if (k !== work.orig && (S.ahsp || []).some(a => a.k === k))
    return 'Kode ' + k + ' sudah dipakai. Gunakan kode lain.'
  if (!work.c.length) return 'Tambahkan minimal satu komponen.'
  const bad = work.c.find(c => !coefOk(c.q))
  if (bad) return 'Koefisien ' + bad.k + ' tidak valid. Isi angka 0 atau lebih, mis. 0,25.'
  return ''
}

// Stores the analysis in place of the edited one (or appended): {k} or {err}.
export function ahspSave(work) {
  const err = ahspCheck(work)
  if (err) return { err }
  const a = {
    k: work.k.trim(),
    n: work.n.trim(),
    s: work.s.trim(),
    d: String(work.d || '').trim(),
    u: 1,
    c: work.c.map(c => (c.n ? { k: c.k, q: num(c.q), n: c.n } : { k: c.k, q: num(c.q) })),
  }
  // the editor has no field for the note a helper wrote (its source): an edit keeps it
  if (work.nt) a.nt = work.nt
  const at = work.orig ? S.ahsp.findIndex(x => x.u && x.k === work.orig) : -1
  if (at >= 0) S.ahsp[at] = a
  else S.ahsp.push(a)
  if (work.orig && work.orig !== a.k) {
    for (const r of S.rab) if (r.a === work.orig) r.a = a.k
    S.recent = (S.recent || []).map(k => (k === work.orig ? a.k : k))
    moveCode(work.orig, a.k)
  }
  return { k: a.k }
}

// "Simpan" of the custom-item dialog. A same-named item warns once; the second click creates.
// Returns {err}, {warn} or {k, msg}.
export function kostSave(f, warned) {
  const n = String(f.n || '').trim(),
    s = String(f.s || '').trim()
  if (!n || !s) return { err: 'Isi nama dan satuan material.' }
  if (!warned) {
    const dup = (S.hsd || []).find(r => nz(r.n) === nz(n) && nz(r.s) === nz(s))
    if (dup) {
      return {
        warn:
          'Sudah ada “' +
          dup.n +
          '” (' +
          dup.s +
          ') dengan kode ' +
          dup.k +
          '. Klik Simpan sekali lagi bila tetap ingin membuat yang baru.',
      }
    }
  }
  const k = addKost(f.t, n, s, rpNum(f.h))
  const z = numID(f.z),
    bu = String(f.bu || '').trim()
  if (bu && z > 0) {
    if (!S.buy) S.buy = {}
    ownSet(S.buy, k, { o: '_c', u: bu, z })
  }
  return { k, msg: 'Material kustom ' + k + ' – ' + n + ' ditambahkan.' }
}
