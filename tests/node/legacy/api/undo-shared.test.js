// The undo ring holds its steps as shared pieces of text: it must answer and restore exactly
// as a ring of whole texts does, and hold only what changed between the steps.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import { undoRing, UNDO_MAX } from '../../../../ui/legacy/api/undo.js'
import { cutText, sharedTexts } from '../../../../ui/legacy/core/shared-text.js'

// The ring as it was, with whole texts: the reference the shared form must match.
function wholeRing(snap, restore, max = UNDO_MAX) {
  let list = [],
    at = -1,
    busy = false
  function rec() {
    if (busy) return false
    let text
    try {
      text = snap()
    } catch {
      return false
    }
    if (typeof text !== 'string' || (at >= 0 && list[at] === text)) return false
    list = list.slice(0, at + 1)
    list.push(text)
    if (list.length > max) list.shift()
    at = list.length - 1
    return true
  }
  function load(i) {
    busy = true
    try {
      restore(list[i])
    } finally {
      busy = false
    }
    at = i
    try {
      const text = snap()
      if (typeof text === 'string') list[i] = text
    } catch {}
  }
  return {
    rec,
    reset() {
      list = []
      at = -1
      rec()
    },
    undo() {
      rec()
      if (at <= 0) return false
      load(at - 1)
      return true
    },
    redo() {
      if (at < 0 || at >= list.length - 1) return false
      load(at + 1)
      return true
    },
    state: () => ({ undo: at > 0, redo: at >= 0 && at < list.length - 1 }),
  }
}

// A small deterministic random source.
function rng(seed) {
  let x = seed >>> 0 || 1
  return n => {
    x ^= x << 13
    x ^= x >>> 17
    x ^= x << 5
    return (x >>> 0) % n
  }
}

// A project-like JSON text of `rows` rows; rows are objects, so the text has many `},{`.
const rowText = (i, v) =>
  `{"id":"r${String(i).padStart(6, '0')}","a":"${i % 7}.${i % 3}","v":${v},"u":"Pekerjaan ${i}"}`
const billText = vols =>
  `{"main":{"set":{"oh":10}},"rab":{"r":[${vols.map((v, i) => rowText(i, v)).join(',')}]}}`

test('a text cut into pieces joins back to itself, whatever it holds', () => {
  const cases = [
    '',
    '},{',
    '},{},{},{',
    'abc',
    '{"a":1}',
    billText([1, 2, 3]),
    billText(Array.from({ length: 3000 }, (_, i) => i)),
    '},{'.repeat(5000) + 'x',
    'x'.repeat(20000), // no boundary at all
    '{"u":"ĉ ² – “kutip”"},{"u":"\\u0000"}',
  ]
  for (const text of cases) {
    const cut = cutText(text)
    assert.equal(cut.join(''), text)
    assert.ok(cut.length >= 1)
    assert.ok(
      cut.slice(0, -1).every(p => p.endsWith('},{')),
      'every piece but the last ends at a boundary',
    )
  }
})

test('one changed row moves one piece: the pieces before and after it stay', () => {
  const vols = Array.from({ length: 4000 }, (_, i) => i)
  const a = cutText(billText(vols))
  vols[2000] = 123456
  const b = cutText(billText(vols))
  vols.splice(1000, 0, 7) // an inserted row shifts every later row's text (ids)
  const same = (x, y) => x.filter(p => new Set(y).has(p)).length
  assert.ok(a.length > 50, 'a large text is cut into many pieces')
  assert.ok(same(a, b) >= a.length - 2, `${a.length - same(a, b)} pieces differ`)
})

test('the shared ring answers and restores exactly as the ring of whole texts', () => {
  // The loader normalises: restored texts come back with their rows sorted, as the page's
  // loader sorts rows by section. A snapshot that fails or is no text records nothing.
  for (let seed = 1; seed <= 40; seed++) {
    const pick = rng(seed)
    const rows = 20 + pick(200)
    const mk = () => {
      let vols = Array.from({ length: rows }, (_, i) => i % 5)
      let broken = false
      const snap = () => {
        if (broken) throw new Error('snap')
        return billText(vols)
      }
      const restore = t => {
        const r = JSON.parse(t).rab.r
        vols = r.map(x => x.v).sort((p, q) => p - q)
      }
      return {
        snap,
        restore,
        get: () => billText(vols),
        edit: (i, v) => {
          vols[i % vols.length] = v
        },
        add: v => vols.push(v),
        cut: () => vols.length > 1 && vols.pop(),
        breaks: b => (broken = b),
      }
    }
    const A = mk(),
      B = mk()
    const max = 3 + pick(8)
    const a = wholeRing(A.snap, A.restore, max),
      b = undoRing(B.snap, B.restore, max)
    a.reset()
    b.reset()
    for (let step = 0; step < 300; step++) {
      const op = pick(10)
      let ra, rb
      if (op < 3) {
        const i = pick(rows),
          v = pick(50)
        A.edit(i, v)
        B.edit(i, v)
        ra = a.rec()
        rb = b.rec()
      } else if (op === 3) {
        const v = pick(50)
        A.add(v)
        B.add(v)
      } else if (op === 4) {
        A.cut()
        B.cut()
      } else if (op === 5) [ra, rb] = [a.undo(), b.undo()]
      else if (op === 6) [ra, rb] = [a.redo(), b.redo()]
      else if (op === 7) [ra, rb] = [a.rec(), b.rec()]
      else if (op === 8 && pick(10) === 0) {
        a.reset()
        b.reset()
      } else {
        const brk = pick(3) === 0
        A.breaks(brk)
        B.breaks(brk)
        ;[ra, rb] = [a.rec(), b.rec()]
        A.breaks(false)
        B.breaks(false)
      }
      assert.equal(rb, ra, `seed ${seed} step ${step} op ${op}: answer`)
      assert.deepEqual(b.state(), a.state(), `seed ${seed} step ${step}: state`)
      assert.equal(B.get(), A.get(), `seed ${seed} step ${step}: restored state`)
      assert.ok(b.held().steps <= max)
    }
  }
})

test('forty edits of a large bill hold about one bill, and a reset lets the old steps go', () => {
  const vols = Array.from({ length: 5000 }, (_, i) => i)
  const ring = undoRing(
    () => billText(vols),
    t => {
      const r = JSON.parse(t).rab.r
      r.forEach((x, i) => (vols[i] = x.v))
    },
  )
  ring.reset()
  const one = billText(vols).length
  for (let e = 0; e < 60; e++) {
    vols[(e * 977) % vols.length] = 1e6 + e
    assert.equal(ring.rec(), true)
  }
  const held = ring.held()
  assert.equal(held.steps, UNDO_MAX)
  assert.ok(held.chars < one * 1.2, `${held.chars} chars held for ${UNDO_MAX} steps of ${one}`)
  // Back through every step: each restores its own bill.
  let back = 0
  while (ring.undo()) back++
  assert.equal(back, UNDO_MAX - 1)
  for (let e = 0; e < 60 - UNDO_MAX + 1; e++) assert.equal(vols[(e * 977) % vols.length], 1e6 + e)
  for (let e = 60 - UNDO_MAX + 1; e < 60; e++) assert.notEqual(vols[(e * 977) % vols.length], 1e6 + e)
  while (ring.redo());
  for (let e = 0; e < 60; e++) assert.equal(vols[(e * 977) % vols.length], 1e6 + e)
  ring.reset()
  assert.equal(ring.held().steps, 1)
  assert.equal(ring.held().chars, billText(vols).length, 'after a reset only the current text is held')
})

test('shared texts: pieces held once, counted, and let go with the last text that used them', () => {
  const st = sharedTexts()
  const big = billText(Array.from({ length: 3000 }, (_, i) => i))
  const h1 = st.put(big)
  const h2 = st.put(big)
  assert.equal(st.text(h1), big)
  assert.equal(st.size().chars, big.length, 'the same text twice is held once')
  assert.ok(st.same(h2, big))
  assert.ok(!st.same(h2, big.slice(0, -1) + ']'))
  assert.ok(!st.same(h2, big + ' '))
  st.drop(h1)
  assert.equal(st.size().chars, big.length)
  st.drop(h2)
  assert.deepEqual(st.size(), { pieces: 0, chars: 0 })
  const e = st.put('')
  assert.equal(st.text(e), '')
  assert.ok(st.same(e, ''))
  assert.ok(!st.same(e, 'x'))
})
