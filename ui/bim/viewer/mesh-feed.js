// Mesh batches reach the viewer in slices, one slice per task, so that a
// large batch from the reader never holds the page for long. A slice of 2 MB
// takes the viewer 5 to 8 ms under software GL; slices a quarter of that size cost
// the first import of a 22 MB model about a second in the turns between them.
export const SLICE_BYTES = 2000000

const sizeOf = item => item.pieces.reduce((s, p) => s + p.pos.byteLength * 2 + p.idx.byteLength, 0)

// Items in runs of at most `max` bytes (an item larger than that alone).
export function sliceItems(items, max = SLICE_BYTES) {
  const out = []
  let run = []
  let size = 0
  for (const it of items) {
    const n = sizeOf(it)
    if (run.length && size + n > max) {
      out.push(run)
      run = []
      size = 0
    }
    run.push(it)
    size += n
  }
  if (run.length) out.push(run)
  return out
}

// add(items) draws one slice; `live()` false drops what is still queued. A push's
// `spent()` runs once its last slice is drawn or dropped: its arrays are free then.
// After `finish()` what is queued goes in at once: the read is over and the user
// waits for the whole model, so frames and turns between slices only delay it.
export function meshFeed(add, { live = () => true, later = fn => setTimeout(fn, 0) } = {}) {
  const queue = []
  let running = false
  let hurry = false
  let done = () => {}
  let idle = Promise.resolve()
  function step() {
    if (!live()) for (const s of queue.splice(0)) s.spent?.()
    do {
      const slice = queue.shift()
      if (!slice) {
        running = false
        done()
        return
      }
      add(slice)
      slice.spent?.()
    } while (hurry)
    later(step)
  }
  return {
    push(items, spent = null) {
      const slices = sliceItems(items)
      if (!slices.length) spent?.()
      else slices[slices.length - 1].spent = spent
      queue.push(...slices)
      if (running) return
      running = true
      idle = new Promise(resolve => (done = resolve))
      later(step)
    },
    finish() {
      hurry = true
    },
    drained: () => idle,
  }
}
