// The review's rows drawn a piece a frame: every row ends in the body once, in
// order, from the newest draw, and the body is busy exactly while rows are due.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { PIECE, pieceRows } from '../../../ui/hrg/hrg-rows.js'

const fakeBody = () => ({
  isConnected: true,
  rows: [],
  attrs: {},
  insertAdjacentHTML(where, text) {
    assert.equal(where, 'beforeend')
    this.rows.push(...text.split('|').filter(Boolean))
  },
  setAttribute(k, v) {
    this.attrs[k] = v
  },
  removeAttribute(k) {
    delete this.attrs[k]
  },
})

// Rows as "r0|", "r1|", …; `mark` marks the rows from `from` on as another draw's.
const list = (n, mark = '', from = 0) => Array.from({ length: n }, (_, i) => `r${i}${i >= from ? mark : ''}|`)

function setup() {
  const due = []
  const rows = pieceRows(fn => due.push(fn))
  const frames = () => {
    let n = 0
    while (due.length) {
      due.shift()()
      n++
    }
    return n
  }
  const draw = (all, until) => {
    const body = fakeBody()
    body.rows.push(...rows.first(all).split('|').filter(Boolean))
    rows.start(body, until && (() => until(body)))
    return body
  }
  return { rows, due, frames, draw }
}

test('every row goes in once and in order, the body busy until the last piece', () => {
  const n = PIECE * 2 + 7
  for (const [what, count, frames] of [
    ['fewer than a piece', PIECE - 1, 0],
    ['exactly a piece', PIECE, 0],
    ['three pieces', n, 2],
  ]) {
    const { rows, due, frames: run, draw } = setup()
    const body = draw(list(count))
    assert.equal(body.rows.length, Math.min(count, PIECE), what)
    assert.equal(body.attrs['aria-busy'], count > PIECE ? 'true' : undefined, what)
    assert.equal(due.length, count > PIECE ? 1 : 0, what + ': one frame asked at a time')
    assert.equal(run(), frames, what)
    assert.deepEqual(
      body.rows,
      list(count).map(r => r.slice(0, -1)),
      what,
    )
    assert.equal(body.attrs['aria-busy'], undefined, what)
    assert.equal(rows.shown(), count, what)
  }
})

test('rows still due come from the newest draw; a body replaced or taken away gets no more', () => {
  const n = PIECE * 3
  // An edit while pieces are due: the rows after those drawn are the edit's.
  let s = setup()
  let body = s.draw(list(n))
  s.rows.take(list(n, '*'))
  s.frames()
  assert.deepEqual(
    body.rows,
    list(n, '*', PIECE).map(r => r.slice(0, -1)),
  )

  // A whole draw while a frame is asked: the old body stops, the new one is
  // filled, and still one frame at a time.
  s = setup()
  const old = s.draw(list(n))
  body = s.draw(list(n, '+'))
  assert.equal(s.due.length, 1)
  s.frames()
  assert.equal(old.rows.length, PIECE, 'the frame asked before serves the newer body')
  assert.deepEqual(
    body.rows,
    list(n, '+').map(r => r.slice(0, -1)),
  )

  s = setup()
  body = s.draw(list(n))
  body.isConnected = false
  s.frames()
  assert.equal(body.rows.length, PIECE)
})

test('a place scrolled to is drawn at once', () => {
  const s = setup()
  // Enough for a place below the second piece: three pieces at once, the rest later.
  const body = s.draw(list(PIECE * 5), b => b.rows.length > PIECE * 2)
  assert.equal(body.rows.length, PIECE * 3)
  assert.equal(s.due.length, 1)
  s.frames()
  assert.deepEqual(
    body.rows,
    list(PIECE * 5).map(r => r.slice(0, -1)),
  )
})
