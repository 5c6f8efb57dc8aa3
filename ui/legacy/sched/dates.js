// Date texts of the schedule views. Dates are local calendar dates; arithmetic goes
// through their year, month and day, never through milliseconds, so a daylight-saving
// change cannot move a day.

export const BLN = ['Jan', 'Feb', 'Mar', 'Apr', 'Mei', 'Jun', 'Jul', 'Agu', 'Sep', 'Okt', 'Nov', 'Des']
export const BLNL = [
  'Januari',
  'Februari',
  'Maret',
  'April',
  'Mei',
  'Juni',
  'Juli',
  'Agustus',
  'September',
  'Oktober',
  'November',
  'Desember',
]

// "5 Agu 2026" / "5 Agustus 2026"; no date, the empty text.
export const tgl = d => (d ? d.getDate() + ' ' + BLN[d.getMonth()] + ' ' + d.getFullYear() : '')
export const tglL = d => (d ? d.getDate() + ' ' + BLNL[d.getMonth()] + ' ' + d.getFullYear() : '')

export const addDays = (d, n) => new Date(d.getFullYear(), d.getMonth(), d.getDate() + n)

// Whole days from a to b, counted on the calendar.
export const daysBetween = (a, b) =>
  Math.round(
    (Date.UTC(b.getFullYear(), b.getMonth(), b.getDate()) -
      Date.UTC(a.getFullYear(), a.getMonth(), a.getDate())) /
      864e5,
  )

// First and last date of schedule week k (from 1), null without a calendar.
export const weekDates = (P, k) => (P && P.cal && P.wlab ? P.wlab(k) : null)

// Consecutive weeks 1…W grouped by the month of their first date: [{m, y, from, to}].
export function monthRuns(P, W) {
  const out = []
  for (let k = 1; k <= W; k++) {
    const wd = weekDates(P, k)
    if (!wd) return []
    const m = wd.a.getMonth(),
      y = wd.a.getFullYear()
    const last = out[out.length - 1]
    if (last && last.m === m && last.y === y) last.to = k
    else out.push({ m, y, from: k, to: k })
  }
  return out
}
