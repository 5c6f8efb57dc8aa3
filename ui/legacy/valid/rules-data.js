// Checks of the values as entered: settings, codes and references, volumes and their
// lines, units, coefficients and basic prices. Each rule pushes findings in table order.

import { hsdOf } from '../core/state.js'
import { typ, KJN } from '../core/calc.js'
import { fq, numID } from '../../shared/format.js'
import { BVF, bvLine, filled } from '../core/sections.js'
import { nz } from '../core/search.js'
import { textMemo } from '../plan/words.js'
import { dimOf } from '../core/near.js'

// Message pieces.
export const item = row => 'item ' + row.no + ' “' + row.u + '”'
export const ref = a => 'AHSP ' + a.k + ' “' + (a.n ?? '') + '”'
export const lbl = h => KJN[typ(h.k)].toLowerCase() + ' ' + (h.n ?? '') + ' (' + h.k + ')'

// A finding: level, severity ("k" critical, "p" warning), category, message, tab.
export const finding = (lv, sv, cat, m, go, more) => ({ lv, sv, cat, m, go, ...more })

// A typed figure as a number: NaN when empty or unreadable.
export function value(x) {
  if (typeof x === 'number') return x
  const t = String(x ?? '').trim()
  return /^-?[\d.,]*\d[\d.,]*$/.test(t) ? numID(t) : NaN
}
const orZero = x => (typeof x === 'number' ? x : x == null || String(x).trim() === '' ? 0 : value(x))

const RESULT = { 1: "m'", 2: 'm²', 3: 'm³' }
const SIZES = [
  ['p', 'P'],
  ['l', 'L'],
  ['t', 'T'],
]

function settings(I, set) {
  const rate = (key, dflt) => (set[key] == null ? dflt : value(set[key]))
  const oh = rate('oh', 10)
  if (!(oh >= 0))
    I.push(
      finding(
        1,
        'k',
        'Pengaturan',
        'BU&K (biaya umum dan keuntungan) bernilai negatif atau tidak valid.',
        'set',
      ),
    )
  else if (oh > 15)
    I.push(
      finding(
        1,
        'p',
        'Pengaturan',
        'BU&K (overhead & profit) ' +
          fq(oh) +
          '% melebihi batas maksimal 15% dalam pedoman perkiraan biaya pekerjaan konstruksi Kementerian PU.',
        'set',
      ),
    )
  else if (oh < 10)
    I.push(
      finding(
        2,
        'p',
        'Pengaturan',
        'BU&K (overhead & profit) ' +
          fq(oh) +
          '% di bawah 10% yang dipakai pada contoh analisa lampiran V AHSP Jalantara.',
        'set',
      ),
    )
  const ppn = rate('ppn', 11)
  if (!(ppn >= 0)) I.push(finding(1, 'k', 'Pengaturan', 'PPN bernilai negatif atau tidak valid.', 'set'))
  else if (ppn !== 0 && ppn !== 11 && ppn !== 12)
    I.push(finding(1, 'p', 'Pengaturan', 'PPN ' + fq(ppn) + '% tidak lazim (umumnya 11%).', 'set'))
}

function lineLabel(line, pos, row) {
  const d = String(line.d ?? '').trim()
  return 'baris ' + (pos + 1) + (d ? ' “' + d + '”' : '') + ' rincian ' + item(row)
}

function lines(I, row) {
  const r = row.r
  if (!Array.isArray(r.bv)) return
  const dims = dimOf(row.a.s)
  r.bv.forEach((line, pos) => {
    if (!line || !(BVF.some(f => filled(line[f])) || filled(line.v))) return
    if (r.vm === 'r' && bvLine(line) === 0)
      I.push(finding(1, 'p', 'Volume', lineLabel(line, pos, row) + ' bernilai 0.', 'vol', { ri: row.i }))
    if (filled(line.v) || !dims) return
    const used = SIZES.filter(([f]) => filled(line[f]))
    if (!used.length || used.length === dims) return
    I.push(
      finding(
        1,
        'p',
        'Satuan',
        'Satuan tidak sesuai: ' +
          item(row) +
          ' bersatuan ' +
          row.a.s +
          ', tetapi ' +
          lineLabel(line, pos, row) +
          ' memakai ' +
          used.length +
          ' ukuran (' +
          used.map(([, letter]) => letter).join('×') +
          '), hasilnya ' +
          RESULT[used.length] +
          '.',
        'vol',
        { ri: row.i },
      ),
    )
  })
}

const plainText = textMemo(nz)

// The first row of each section, code and description; maps within maps, for a key joined
// into one text costs JavaScriptCore a new string to hash on every row.
function firstOf(first, row) {
  const at = (m, k) => m.get(k) || (m.set(k, new Map()), m.get(k))
  const same = at(at(first, String(row.r.b)), String(row.r.a))
  const key = plainText(row.u)
  const had = same.get(key)
  if (!had) same.set(key, row)
  return had
}

function rows(I, c) {
  const first = new Map()
  for (const row of c.rows) {
    const r = row.r
    if (!row.a) {
      I.push(
        finding(
          2,
          'k',
          'Kode & referensi',
          'Kode AHSP “' +
            (r.a ?? '') +
            '” pada ' +
            item(row) +
            ' tidak ditemukan di database AHSP. Item ini terhitung Rp 0.',
          'rab',
          { ri: row.i },
        ),
      )
      continue
    }
    const v = orZero(r.v)
    const at = { ri: row.i }
    if (!Number.isFinite(v))
      I.push(finding(1, 'k', 'Volume', 'Volume ' + item(row) + ' tidak valid.', 'vol', at))
    else if (v < 0)
      I.push(
        finding(
          1,
          'k',
          'Volume',
          'Volume ' +
            item(row) +
            ' negatif (' +
            fq(v) +
            ' ' +
            (row.a.s ?? '') +
            '). Periksa baris pengurang di rincian.',
          'vol',
          at,
        ),
      )
    else if (!(v > 0))
      I.push(finding(1, 'k', 'Volume', 'Volume ' + item(row) + ' belum dihitung (masih 0).', 'vol', at))
    lines(I, row)
    const had = firstOf(first, row)
    if (had)
      I.push(
        finding(
          2,
          'p',
          'Kode & referensi',
          'Kode pekerjaan duplikat: ' +
            item(row) +
            ' sama dengan item ' +
            had.no +
            ' (AHSP ' +
            r.a +
            ' di bagian yang sama). Pastikan tidak terhitung dua kali.',
          'rab',
          at,
        ),
      )
  }
}

function analyses(I, c, state) {
  const count = new Map()
  for (const a of state.ahsp || []) count.set(a.k, (count.get(a.k) || 0) + 1)
  for (const a of c.used) {
    const n = count.get(a.k) || 0
    if (n > 1)
      I.push(
        finding(
          2,
          'k',
          'Kode & referensi',
          'Kode AHSP duplikat: ' +
            a.k +
            ' dipakai ' +
            n +
            ' analisa berbeda, sehingga RAB bisa mengambil analisa yang salah. Ubah kode AHSP manual.',
          'ahsp',
        ),
      )
    const comps = a.c || []
    if (!comps.length) I.push(finding(1, 'k', 'Koefisien AHSP', ref(a) + ' tidak punya komponen.', 'ahsp'))
    if (!String(a.s ?? '').trim()) I.push(finding(1, 'p', 'Satuan', ref(a) + ' belum punya satuan.', 'ahsp'))
    const seen = a.u ? new Set() : null
    for (const comp of comps) {
      const h = hsdOf(comp.k)
      const name = comp.n || (h && h.n) || comp.k
      const of = name + ' (' + comp.k + ') di ' + ref(a)
      const q = value(comp.q)
      if (!Number.isFinite(q))
        I.push(finding(1, 'k', 'Koefisien AHSP', 'Koefisien ' + of + ' kosong atau tidak valid.', 'ahsp'))
      else if (q < 0)
        I.push(finding(1, 'k', 'Koefisien AHSP', 'Koefisien ' + of + ' negatif (' + fq(q) + ').', 'ahsp'))
      else if (q === 0)
        I.push(
          finding(
            1,
            'p',
            'Koefisien AHSP',
            'Koefisien ' + of + ' masih 0, komponen ini tidak ikut terhitung.',
            'ahsp',
          ),
        )
      if (!h)
        I.push(
          finding(
            2,
            'k',
            'Kode & referensi',
            'Kode HSD ' +
              comp.k +
              ' (' +
              name +
              ') yang dipakai ' +
              ref(a) +
              ' tidak ditemukan di Harga dasar.',
            'hsd',
          ),
        )
      if (seen) {
        const key = comp.k + '\u0000' + (comp.n ?? '')
        if (seen.has(key))
          I.push(
            finding(
              1,
              'p',
              'Koefisien AHSP',
              'Komponen ' + comp.k + ' tercantum dua kali di ' + ref(a) + '.',
              'ahsp',
            ),
          )
        seen.add(key)
      }
    }
  }
}

function prices(I, c, state) {
  for (const k of Object.keys(c.need)) {
    const h = hsdOf(k)
    if (!h) continue
    const at = { hk: k }
    const p = orZero(h.h)
    if (!(p >= 0))
      I.push(finding(1, 'k', 'Harga dasar', 'Harga ' + lbl(h) + ' negatif atau tidak valid.', 'hsd', at))
    else if (!(p > 0)) I.push(finding(1, 'k', 'Harga dasar', 'Harga ' + lbl(h) + ' belum diisi.', 'hsd', at))
    if (!String(h.s ?? '').trim())
      I.push(finding(1, 'p', 'Satuan', 'Satuan ' + lbl(h) + ' belum diisi.', 'hsd', at))
  }
  const count = new Map()
  for (const h of state.hsd || []) count.set(h.k, (count.get(h.k) || 0) + 1)
  for (const [k, n] of count)
    if (n > 1)
      I.push(
        finding(
          2,
          'k',
          'Kode & referensi',
          'Kode HSD duplikat: ' + k + ' tercantum ' + n + ' kali di Harga dasar.',
          'hsd',
          {
            hk: k,
          },
        ),
      )
}

// Rules on the data; false when the bill is empty and nothing else is checked.
export function dataRules(I, c, state) {
  if (!c.rows.length) {
    I.push(finding(1, 'k', 'Item pekerjaan', 'Belum ada item pekerjaan di RAB.', 'rab'))
    return false
  }
  settings(I, state.set || {})
  rows(I, c)
  analyses(I, c, state)
  prices(I, c, state)
  return true
}
