// The review's rows drawn a piece at a time: every row ends in the body once,
// in order, from the newest draw, and the body is busy exactly while rows are due.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { LATER, PIECE, pieceRows } from '../../../ui/hrg/hrg-rows.js'

// Row names r0, r1, …; those from `from` on carry `mark`, as another draw's.
const names = (n, mark = '', from = 0) => Array.from({ length: n }, (_, i) => `r${i}${i >= from ? mark : ''}`)
// Their markup: each row ends with ";".
const rowsOf = (n, mark) => names(n, mark).map(r => r + ';')
const split = text => text.split(';').filter(Boolean)

const fakeBody = () => ({
  isConnected: true,
  rows: [],
  attrs: {},
  insertAdjacentHTML(where, text) {
    assert.equal(where, 'beforeend')
    this.rows.push(...split(text))
  },
  setAttribute(k, v) {
    this.attrs[k] = v
  },
  removeAttribute(k) {
    delete this.attrs[k]
  },
})

// A filler whose frames run when `frames()` says; `draw` puts a whole draw's
// first piece into a new body and starts the rest.
function setup() {
  const due = []
  const rows = pieceRows(fn => due.push(fn))
  const frames = () => {
    let n = 0
    for (; due.length; n++) due.shift()()
    return n
  }
  const draw = (list, until) => {
    const body = fakeBody()
    body.rows.push(...split(rows.first(list)))
    rows.start(body, until && (() => until(body)))
    return body
  }
  return { rows, due, frames, draw }
}

test('every row goes in once and in order, the body busy until the last piece', () => {
  for (const [what, count, frames] of [
    ['fewer than a piece', PIECE - 1, 0],
    ['exactly a piece', PIECE, 0],
    ['one more', PIECE + 1, 1],
    ['four pieces', PIECE + 2 * LATER + 7, 3],
  ]) {
    const s = setup()
    const body = s.draw(rowsOf(count))
    assert.equal(body.rows.length, Math.min(count, PIECE), what)
    assert.equal(body.attrs['aria-busy'], count > PIECE ? 'true' : undefined, what)
    assert.equal(s.due.length, count > PIECE ? 1 : 0, what + ': one frame asked at a time')
    assert.equal(s.frames(), frames, what)
    assert.deepEqual(body.rows, names(count), what)
    assert.equal(body.attrs['aria-busy'], undefined, what)
    assert.equal(s.rows.shown(), count, what)
  }
})

test('rows still due come from the newest draw; a body replaced or taken away gets no more', () => {
  const n = PIECE + 2 * LATER
  // An edit while pieces are due: the rows after those drawn are the edit's.
  let s = setup()
  let body = s.draw(rowsOf(n))
  s.rows.take(rowsOf(n, '*'))
  s.frames()
  assert.deepEqual(body.rows, names(n, '*', PIECE))

  // A whole draw while a frame is asked: the old body gets no more, the new
  // one is filled, and still one frame is asked at a time.
  s = setup()
  const old = s.draw(rowsOf(n))
  body = s.draw(rowsOf(n, '+'))
  assert.equal(s.due.length, 1)
  s.frames()
  assert.equal(old.rows.length, PIECE)
  assert.deepEqual(body.rows, names(n, '+'))

  s = setup()
  body = s.draw(rowsOf(n))
  body.isConnected = false
  s.frames()
  assert.equal(body.rows.length, PIECE)
})

test('a place scrolled to is drawn at once, the rest later', () => {
  const s = setup()
  const n = PIECE + 4 * LATER
  const body = s.draw(rowsOf(n), b => b.rows.length > PIECE + LATER)
  assert.equal(body.rows.length, PIECE + 2 * LATER)
  assert.equal(s.due.length, 1)
  s.frames()
  assert.deepEqual(body.rows, names(n))
})
