// Read-back of the printed report: the numbers written in the rendered sections, found by
// their check keys (data-ck), held against the independent recomputation. DOM-free: a
// small reader walks the markup once and keeps the text of every keyed element.

import { num, rpNum } from '../../shared/format.js'

const VOID = new Set([
  'area',
  'base',
  'br',
  'col',
  'embed',
  'hr',
  'img',
  'input',
  'link',
  'meta',
  'source',
  'track',
  'wbr',
])
const OPEN_TAG = /<([a-zA-Z][\w:-]*)((?:[^>"']|"[^"]*"|'[^']*')*)>/y
const CK = /(?:^|\s)data-ck\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+))/

const NAMED = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: ' ' }
const unesc = t =>
  t.replace(/&(#x[\da-f]+|#\d+|[a-z]+);/gi, (all, e) => {
    if (e[0] !== '#') return NAMED[e.toLowerCase()] ?? all
    const cp = e[1] === 'x' || e[1] === 'X' ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10)
    return Number.isFinite(cp) && cp <= 0x10ffff ? String.fromCodePoint(cp) : ''
  })
const textOf = html => unesc(html.replace(/<!--[\s\S]*?-->|<[^>]*>/g, ''))

// Where the element opened at `from` (its tag `tag`) closes: the matching end tag, counting
// nested elements of the same name only; the end of the markup when it never closes.
const CLOSERS = new Map()
function closeOf(src, tag, from) {
  let re = CLOSERS.get(tag)
  if (!re) CLOSERS.set(tag, (re = new RegExp('<(/?)' + tag + '(?![\\w:-])[^>]*>', 'gi')))
  re.lastIndex = from
  let depth = 1,
    m
  while ((m = re.exec(src))) {
    if (!m[1]) {
      if (!/\/\s*>$/.test(m[0])) depth++
    } else if (--depth === 0) return [m.index, re.lastIndex]
  }
  return [src.length, src.length]
}

// key → text content of the first element carrying it. Only the keyed elements are
// walked, so a long section without keys costs one scan for the attribute name.
export function ckTexts(markup) {
  const src = String(markup ?? '')
  const out = new Map()
  let pos = 0
  for (;;) {
    const at = src.indexOf('data-ck', pos)
    if (at < 0) break
    pos = at + 7
    const lt = src.lastIndexOf('<', at)
    if (lt < 0 || src.lastIndexOf('>', at) > lt) continue // the words in text, not an attribute
    OPEN_TAG.lastIndex = lt
    const m = OPEN_TAG.exec(src)
    if (!m) continue
    const ck = CK.exec(m[2])
    if (!ck) continue
    const key = unesc(ck[1] ?? ck[2] ?? ck[3])
    const tag = m[1].toLowerCase()
    const head = OPEN_TAG.lastIndex
    pos = Math.max(pos, head)
    if (out.has(key)) continue
    if (VOID.has(tag) || /\/\s*$/.test(m[2])) {
      out.set(key, '')
      continue
    }
    const [end] = closeOf(src, tag, head)
    out.set(key, textOf(src.slice(head, end)))
  }
  return out
}

// A printed figure: a decimal ("99,98", "100.00") or money ("Rp 1.234.567").
export function readNum(text) {
  let t = String(text).replace(/[^\d.,-]/g, '')
  const neg = /^-+\d/.test(t)
  t = t.replace(/-/g, '')
  if (!/\d/.test(t)) return 0
  const x = /,\d+$/.test(t) || /^\d+\.\d{1,2}$/.test(t) ? num(t) : rpNum(t)
  return neg ? -x : x
}

const whole = Math.round
const within = (x, v) => x != null && Math.abs(x - whole(v)) <= 1

// The read-back checks of the rendered markup against the recomputation D of the bill c.
export function repCheck(markup, D, c) {
  const T = ckTexts(markup)
  const get = key => (T.has(key) ? readNum(T.get(key)) : null)
  const checks = []
  const list = (title, go, entries) => {
    const bad = []
    for (const e of entries) {
      const x = get(e.key)
      if (!within(x, e.v)) bad.push({ no: e.no, n: e.n, x, v: e.v })
    }
    const n = entries.length
    checks.push({ t: title + ' (' + n + ')', x: n - bad.length, v: n, ok: !bad.length, n: 1, go, bad })
  }
  const one = (title, key, v, go) => {
    const x = get(key)
    checks.push({ t: title, x, v, ok: within(x, v), n: 0, go })
  }
  const secs = c.gs.map(g => ({ no: g.no, n: g.n, v: D.G[g.id] || 0 }))
  list(
    'Rekapitulasi – jumlah tiap kelompok',
    'rek',
    secs.map((e, i) => ({ ...e, key: 'g' + c.gs[i].id })),
  )
  list(
    'RAB – subjumlah tiap kelompok',
    'rab',
    secs.map((e, i) => ({ ...e, key: 's' + c.gs[i].id })),
  )
  one('Rekapitulasi – jumlah', 'sub', D.it, 'rek')
  one('Rekapitulasi – PPN', 'ppn', D.ppn, 'rek')
  one('Rekapitulasi – total', 'tot', D.total, 'rek')
  one('RAB – jumlah', 'rsub', D.it, 'rab')
  one('RAB – total', 'rtot', D.total, 'rab')
  list(
    'RAB – jumlah harga tiap item',
    'rab',
    c.rows.map(row => ({ key: 'j' + row.r.id, no: row.no, n: row.u, v: D.R[row.r.id] || 0 })),
  )
  if (T.has('kc')) {
    const x = get('kc')
    checks.push({
      t: 'Kurva S – bobot kumulatif akhir (%)',
      x,
      v: 100,
      ok: Math.abs(x - 100) < 0.01,
      n: 1,
      go: 'jad',
    })
  }
  return checks
}
