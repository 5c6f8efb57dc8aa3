// Many long texts that differ in a few places, kept as lists of shared pieces: a text is cut
// after object boundaries (`},{`) into pieces of about a kilobyte, and a piece already held
// for another text is held once. A project's JSON that changed in one row adds one piece.

const SEP = '},{'
const PIECE_MAX = 4096

// Whether a cut follows the object text[from, at): one in eight objects, chosen by a hash of
// its length and its two ends (where ids and names sit), so a cut depends only on the text
// near it and an edit moves the pieces around it and no others.
function cutsAfter(text, from, at) {
  let h = (2166136261 ^ (at - from)) >>> 0
  const head = Math.min(at, from + 24)
  for (let i = from; i < head; i++) h = Math.imul(h ^ text.charCodeAt(i), 16777619)
  for (let i = Math.max(head, at - 24); i < at; i++) h = Math.imul(h ^ text.charCodeAt(i), 16777619)
  return ((h >>> 13) & 7) === 7
}

export function cutText(text) {
  const out = []
  let start = 0,
    from = 0
  for (;;) {
    const at = text.indexOf(SEP, from)
    if (at < 0) {
      out.push(text.slice(start))
      return out
    }
    const end = at + SEP.length
    if (end - start >= PIECE_MAX || cutsAfter(text, from, at)) {
      out.push(text.slice(start, end))
      start = end
    }
    from = end
  }
}

// A slice keeps the whole text it was cut from alive, and so may a slice of a concatenation
// with it; a held piece (and its key) is a fresh string read back from its JSON.
const own = s => JSON.parse(JSON.stringify(s))

// put(text) → a handle (the list of held pieces), text(handle) → the text again,
// same(handle, text) → whether the text is the handle's, drop(handle) lets its pieces go.
export function sharedTexts() {
  const held = new Map() // piece → {s: the held copy, n: handles that use it}
  return {
    put(text) {
      return cutText(text).map(p => {
        let e = held.get(p)
        if (!e) {
          e = { s: own(p), n: 0 }
          held.set(e.s, e)
        }
        e.n++
        return e.s
      })
    },
    text: handle => handle.join(''),
    same(handle, text) {
      let n = 0
      for (const p of handle) n += p.length
      if (n !== text.length) return false
      const cut = cutText(text)
      return cut.length === handle.length && cut.every((p, i) => p === handle[i])
    },
    drop(handle) {
      for (const p of handle) {
        const e = held.get(p)
        if (e && --e.n === 0) held.delete(p)
      }
    },
    // What is held, for the tests and the memory benchmark.
    size() {
      let chars = 0
      for (const e of held.values()) chars += e.s.length
      return { pieces: held.size, chars }
    },
  }
}
