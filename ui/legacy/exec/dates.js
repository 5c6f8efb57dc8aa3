// "YYYY-MM-DD" texts of the field reports and signing dates as local calendar dates. Day
// arithmetic goes through year, month and day, so a daylight-saving change moves nothing.

import { tgl, tglL, addDays, daysBetween } from '../sched/dates.js'

const ISO = /^(\d{4})-(\d{2})-(\d{2})$/

export function fromIso(text) {
  const m = ISO.exec(String(text ?? ''))
  if (!m) return null
  const d = new Date(+m[1], +m[2] - 1, +m[3])
  return d.getMonth() === +m[2] - 1 ? d : null
}

const two = n => String(n).padStart(2, '0')
export const toIso = d => (d ? d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) : '')

export const todayIso = (now = new Date()) => toIso(now)
export const isoAdd = (iso, n) => toIso(addDays(fromIso(iso), n))
export const isoDays = (a, b) => daysBetween(fromIso(a), fromIso(b))

// "5 Agu 2026" / "5 Agustus 2026"; a text that is no date stays as it is.
export const isoShort = iso => tgl(fromIso(iso)) || String(iso ?? '')
export const isoLong = iso => tglL(fromIso(iso)) || String(iso ?? '')

// Schedule week (from 1) of a date counted from the start date; at least 1.
export const weekOfDate = (start, date) => Math.max(1, Math.floor(daysBetween(start, date) / 7) + 1)
