// Checks of the STEP text the engine passes over without a word: a file cut before its
// end, and entity ids defined twice (the engine lists such an entity once per line, so
// its quantities would be counted again and again).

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

// Ids of the entity definitions (#n = …) outside strings and comments, in file order.
function definedIds(b) {
  let ids = new Float64Array(4096),
    n = 0,
    inOrder = true,
    last = -1
  const len = b.length
  for (let i = 0; i < len; i++) {
    const c = b[i]
    if (c === QUOTE) {
      // '' inside a string closes and reopens it, which this loop does as well.
      i++
      while (i < len && b[i] !== QUOTE) i++
      continue
    }
    if (c === SLASH && b[i + 1] === STAR) {
      i += 2
      while (i < len && !(b[i] === STAR && b[i + 1] === SLASH)) i++
      i++
      continue
    }
    if (c !== HASH) continue
    let j = i + 1,
      v = 0
    while (j < len && b[j] >= 48 && b[j] <= 57) v = v * 10 + (b[j++] - 48)
    if (j === i + 1) continue
    let k = j
    while (k < len && blank(b[k])) k++
    if (b[k] !== EQUALS) {
      i = j - 1
      continue
    }
    if (n === ids.length) {
      const more = new Float64Array(n * 2)
      more.set(ids)
      ids = more
    }
    ids[n++] = v
    if (v <= last) inOrder = false
    last = v
    i = k
  }
  return { ids: ids.subarray(0, n), inOrder }
}

// → the Indonesian text of what is wrong with the file, or ''.
export function stepProblem(bytes) {
  if (!hasEnd(bytes)) return INCOMPLETE
  const { ids, inOrder } = definedIds(bytes)
  if (inOrder) return ''
  ids.sort()
  for (let k = 1; k < ids.length; k++) if (ids[k] === ids[k - 1]) return duplicateId(ids[k])
  return ''
}
