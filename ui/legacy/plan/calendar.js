// Work-day calendar and week axis. Day differences are taken between
// calendar dates (day numbers of UTC midnights), never between local
// midnights, which a daylight-saving change moves by an hour.

import { up } from './round.js'

const DAY_MS = 864e5
const MAX_SCAN = 6000

const dayNo = date => Math.round(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / DAY_MS)

function dateOf(n) {
  const u = new Date(n * DAY_MS)
  return new Date(u.getUTCFullYear(), u.getUTCMonth(), u.getUTCDate())
}

const ymdOf = n => new Date(n * DAY_MS).toISOString().slice(0, 10)

// "YYYY-MM-DD" of a real date → its day number, else null.
function parseYmd(text) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(text == null ? '' : text).trim())
  if (!m) return null
  const u = new Date(0)
  u.setUTCFullYear(+m[1], +m[2] - 1, +m[3])
  return u.getUTCMonth() == +m[2] - 1 && u.getUTCDate() == +m[3] ? Math.round(u.getTime() / DAY_MS) : null
}

export function calOf(J, T) {
  const n0 = parseYmd(J.tm)
  if (n0 == null) return null
  const hol = new Set(
    String(J.lb || '')
      .split(/[\s,;]+/)
      .filter(x => /^\d{4}-\d{2}-\d{2}$/.test(x)),
  )
  const want = Math.max(T, 1),
    dts = [null]
  for (let i = 0; i < MAX_SCAN && dts.length <= want; i++) {
    const n = n0 + i,
      weekday = (((n + 4) % 7) + 7) % 7 // day 0 was a Thursday
    if (weekday == 0 || (weekday == 6 && J.hk == 5) || (hol.size && hol.has(ymdOf(n)))) continue
    dts.push(dateOf(n))
  }
  return { t0: dateOf(n0), dts, hol }
}

// Week functions of the plan, and calendar days up to work day T.
export function weekAxis(cal, hk, T) {
  if (!cal)
    return {
      wof: d => Math.ceil(d / hk),
      pos: d => (d - 1) / hk,
      posE: d => d / hk,
      wlab: () => null,
      dt: () => null,
      kal: up((T * 7) / hk),
    }
  const n0 = dayNo(cal.t0),
    last = cal.dts.length - 1
  const offs = cal.dts.map(x => (x ? dayNo(x) - n0 : 0))
  // Work days past the scanned calendar continue at the average pace.
  const off = d => {
    if (last < 1) return ((d - 1) * 7) / hk
    const j = Math.min(Math.max(d, 1), last)
    return offs[j] + ((d - j) * 7) / hk
  }
  return {
    wof: d => Math.floor(off(d) / 7) + 1,
    pos: d => off(d) / 7,
    posE: d => (off(d) + 1) / 7,
    wlab: k => ({ a: dateOf(n0 + 7 * (k - 1)), b: dateOf(n0 + 7 * (k - 1) + 6) }),
    dt: d => cal.dts[d] || null,
    kal: T > 0 ? Math.round(off(T)) + 1 : 0,
  }
}
