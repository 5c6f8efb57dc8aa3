// Undo history of the estimate: snapshots of the project parts as JSON texts.

import { S, normRab, hooks } from '../core/state.js'
import { parts, applyCloud, clearContent } from '../persist/parts.js'
import { sharedTexts } from '../core/shared-text.js'

export const UNDO_MAX = 40

// snap() → text of the current state; restore(text) loads one. Recording is idle while a
// restore runs, so the write a restore causes cannot record itself. The steps are held as
// shared pieces: on a large bill each step costs the rows it changed, not the whole text.
export function undoRing(snap, restore, max = UNDO_MAX) {
  const texts = sharedTexts()
  let list = [],
    at = -1,
    busy = false

  const dropFrom = i => {
    for (const h of list.slice(i)) texts.drop(h)
    list = list.slice(0, i)
  }

  function rec() {
    if (busy) return false
    let text
    try {
      text = snap()
    } catch {
      return false
    }
    if (typeof text !== 'string' || (at >= 0 && texts.same(list[at], text))) return false
    const h = texts.put(text)
    dropFrom(at + 1)
    list.push(h)
    if (list.length > max) texts.drop(list.shift())
    at = list.length - 1
    return true
  }

  // The loader normalises what it loads (settings key order, rows sorted by section), so the
  // restored state may serialise differently from the text it came from. The step keeps the
  // state's own text; otherwise the next record would take the restore for an edit and drop
  // every step that could be redone.
  function load(i) {
    busy = true
    try {
      restore(texts.text(list[i]))
    } finally {
      busy = false
    }
    at = i
    try {
      const text = snap()
      if (typeof text === 'string') {
        const old = list[i]
        list[i] = texts.put(text)
        texts.drop(old)
      }
    } catch {
      /* the loaded text stands */
    }
  }

  return {
    rec,
    reset() {
      dropFrom(0)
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
    // What the steps hold, for the tests and the memory benchmark.
    held: () => ({ steps: list.length, ...texts.size() }),
  }
}

// The audit trail keeps its own books on a timer; were it part of a snapshot, its write
// after an undo would record a new step and cut off everything that could be redone.
export function snapshot() {
  const p = parts()
  delete p.aud
  return JSON.stringify(p)
}

export function restoreSnapshot(text, render) {
  const p = JSON.parse(text)
  const aud = S.aud
  clearContent()
  S.aud = aud
  applyCloud(p)
  normRab()
  hooks.save()
  render()
}
