// Checks of the STEP text the engine passes over without a word: a file cut before its
// end, entity ids defined twice (the engine lists such an entity once per line, so its
// quantities would be counted again and again), and texts too long for the engine, which
// keeps only their length modulo 65,536.

export const INCOMPLETE =
  'File IFC tidak lengkap: bagian akhirnya (END-ISO-10303-21;) tidak ada. Salin ulang file atau ekspor ulang dari program asalnya.'
export const duplicateId = id =>
  'File IFC rusak: nomor entitas #' +
  id +
  ' dipakai lebih dari satu kali, sehingga elemennya akan terhitung ganda. Ekspor ulang file dari program asalnya.'

const QUOTE = 39,
  HASH = 35,
  EQUALS = 61,
  SLASH = 47,
  STAR = 42

const blank = c => c === 32 || c === 9 || c === 13 || c === 10

function hasEnd(b) {
  const tail = new TextDecoder('latin1').decode(b.subarray(Math.max(0, b.length - 4096)))
  return /END-ISO-10303-21\s*;/.test(tail)
}

export const LONG_TEXT = 65536

// Ids of the entity definitions (#n = …) outside strings and comments, in file order, and
// the ids of those holding a text the engine cannot hold whole. The bytes are searched
// with the array's own indexOf from one mark to the next, not byte by byte.
function definedIds(b) {
  let ids = new Float64Array(4096),
    n = 0,
    inOrder = true,
    last = -1
  const long = new Set()
  const len = b.length
  const next = (c, from) => {
    const k = b.indexOf(c, from)
    return k < 0 ? len : k
  }
  let q = next(QUOTE, 0),
    h = next(HASH, 0),
    s = next(SLASH, 0),
    i = 0
  for (;;) {
    const at = Math.min(q, h, s)
    if (at >= len) break
    if (at === q) {
      // '' inside a string closes and reopens it, which this loop does as well.
      const close = next(QUOTE, q + 1)
      if (close - q - 1 >= LONG_TEXT - 1 && n) long.add(ids[n - 1])
      i = close + 1
    } else if (at === s) {
      i = s + 1
      if (b[i] === STAR) {
        let e = next(STAR, i + 1)
        while (e < len && b[e + 1] !== SLASH) e = next(STAR, e + 1)
        i = e + 2
      }
    } else {
      let j = h + 1,
        v = 0
      while (j < len && b[j] >= 48 && b[j] <= 57) v = v * 10 + (b[j++] - 48)
      i = j
      if (j > h + 1) {
        let k = j
        while (k < len && blank(b[k])) k++
        if (b[k] === EQUALS) {
          if (n === ids.length) {
            const more = new Float64Array(n * 2)
            more.set(ids)
            ids = more
          }
          ids[n++] = v
          if (v <= last) inOrder = false
          last = v
          i = k + 1
        }
      }
    }
    if (q < i) q = next(QUOTE, i)
    if (h < i) h = next(HASH, i)
    if (s < i) s = next(SLASH, i)
  }
  return { ids: ids.subarray(0, n), inOrder, long }
}

// Whether some text may be long enough for the engine to cut: a run from an
// opening quote to the next quote (or to the end) of LONG_TEXT bytes or more.
// Quotes are found a window's length apart, backwards, so a file of short texts
// costs a few hundred searches. A long run that follows a quote closing a text is
// plain content (the large point lists of a terrain): which one a quote is, is
// told by the number of quotes before it, as long as no comment came before.
function mayHoldLong(b) {
  const len = b.length
  const before = { quotes: 0, at: 0 }
  let p = b.indexOf(QUOTE)
  if (p < 0) return false
  for (;;) {
    const r = b.lastIndexOf(QUOTE, p + LONG_TEXT - 1)
    if (r !== p) {
      p = r
      continue
    }
    // no quote in the window after p: the run reaches past it
    if (p + LONG_TEXT > len) return false
    const close = b.indexOf(QUOTE, p + LONG_TEXT)
    if (!closesText(b, p, before)) return true
    if (close < 0) return false
    p = close
  }
}

// Whether the quote at p closes a text, counting the quotes from `before.at` on
// (`before` carries the count from call to call). No when it cannot be told: a
// "/*" before it (even inside a text, to keep this simple) or too many quotes
// to count, where the full scan is the cheaper way.
const MOST_QUOTES = 65536
function closesText(b, p, before) {
  const seg = b.subarray(before.at, p)
  for (let s = seg.indexOf(SLASH); s >= 0; s = seg.indexOf(SLASH, s + 1)) {
    if (b[before.at + s + 1] === STAR) return false
  }
  for (let q = b.indexOf(QUOTE, before.at); q >= 0 && q < p; q = b.indexOf(QUOTE, q + 1)) {
    if (++before.quotes > MOST_QUOTES) return false
  }
  before.at = p
  // an odd count before p: p closes the text its predecessor opened
  return before.quotes % 2 === 1
}

// Whether every "#n =" anywhere in the text, in strings and comments as well,
// comes in rising order: then the definitions among them hold no id twice.
// Found from their "=", which are far fewer than the "#" of the references.
function risingEverywhere(b) {
  let last = -1
  for (let e = b.indexOf(EQUALS); e >= 0; e = b.indexOf(EQUALS, e + 1)) {
    let k = e - 1
    while (k >= 0 && blank(b[k])) k--
    const end = k + 1
    while (k >= 0 && b[k] >= 48 && b[k] <= 57) k--
    if (k < 0 || b[k] !== HASH || k + 1 === end) continue
    let v = 0
    for (let j = k + 1; j < end; j++) v = v * 10 + (b[j] - 48)
    if (v <= last) return false
    last = v
  }
  return true
}

// → {problem: the Indonesian text of what makes the file unreadable, or '';
//    long: ids of the entities with a text the engine cuts}.
export function scanStep(bytes) {
  if (!hasEnd(bytes)) return { problem: INCOMPLETE, long: new Set() }
  // The usual file, where the full scan below would find nothing, is told by two
  // quick looks that each see at least what it would.
  if (!mayHoldLong(bytes) && risingEverywhere(bytes)) return { problem: '', long: new Set() }
  const { ids, inOrder, long } = definedIds(bytes)
  if (!inOrder) {
    ids.sort()
    for (let k = 1; k < ids.length; k++)
      if (ids[k] === ids[k - 1]) return { problem: duplicateId(ids[k]), long }
  }
  return { problem: '', long }
}
