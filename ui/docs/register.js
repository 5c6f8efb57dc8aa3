// Document numbers and the register. No DOM here: each step takes the state
// and answers what changed.

import { roman } from './format.js'

export const STATUSES = ['Draf', 'Diterbitkan', 'Dikirim', 'Disetujui', 'Ditolak', 'Batal']

const pad2 = n => String(n).padStart(2, '0')
export const today = (d = new Date()) =>
  d.getFullYear() + '-' + pad2(d.getMonth() + 1) + '-' + pad2(d.getDate())

const ISO = /^(\d{4})-(\d{2})-(\d{2})/

// The sequence a number of this code carries ("BA-MC0/007/IV/2026" → 7).
function sequenceOf(no, kode) {
  const s = String(no ?? '')
  const head = kode + '/'
  if (!s.startsWith(head)) return 0
  const m = /^(\d+)\//.exec(s.slice(head.length))
  return m ? +m[1] : 0
}

// One above the highest sequence of this code in the register, skipping any
// number that is taken already (a manual entry may hold it).
export function nextNumber(reg, kode, iso) {
  const m = ISO.exec(iso) || ISO.exec(today())
  const tail = '/' + roman(+m[2]) + '/' + m[1]
  let seq = 1
  for (const e of reg) seq = Math.max(seq, sequenceOf(e.no, kode) + 1)
  const taken = new Set(reg.map(e => String(e.no ?? '')))
  let no
  do no = kode + '/' + String(seq++).padStart(3, '0') + tail
  while (taken.has(no))
  return no
}

/**
 * Publishing one document. `doc` {id, t, kode}; `nomor` the typed number (or
 * ""); `tanggal` the document's date (or ""). Mutates `reg` and answers
 * {ok, no, issued (a number made here), entry, text} or {ok: false, text}.
 */
export function publish(reg, doc, nomor, tanggal, now = new Date()) {
  const tg = ISO.test(tanggal || '') ? String(tanggal).slice(0, 10) : today(now)
  const typed = String(nomor ?? '').trim()
  if (typed) {
    const hit = reg.find(e => String(e.no ?? '').trim() === typed)
    if (hit) {
      // Only this document's own entry (or a manual one) takes a new revision.
      if (hit.doc && hit.doc !== doc.id)
        return {
          ok: false,
          text: `Nomor ${typed} sudah dipakai oleh "${hit.t}". Pakai nomor lain atau kosongkan.`,
        }
      const rev = String((parseInt(hit.rev, 10) || 0) + 1)
      Object.assign(hit, { rev, tg, st: 'Diterbitkan' })
      return {
        ok: true,
        no: typed,
        issued: false,
        entry: hit,
        text: `${typed} dicatat sebagai revisi ${rev}.`,
      }
    }
  }
  const no = typed || nextNumber(reg, doc.kode, tg)
  const entry = { no, t: doc.t, kode: doc.kode, doc: doc.id, tg, rev: '0', st: 'Diterbitkan', ke: '' }
  reg.push(entry)
  return {
    ok: true,
    no,
    issued: !typed,
    entry,
    text: `Diterbitkan dengan nomor ${no} dan dicatat di register dokumen.`,
  }
}

export const manualEntry = (now = new Date()) => ({
  no: '',
  t: 'Dokumen baru',
  kode: 'LAIN',
  tg: today(now),
  rev: '0',
  st: 'Diterbitkan',
  ke: '',
})
