// The page's side of the list worker (list-job.js). One worker holds the list
// read last; a new file or text is read by a worker of its own, which takes
// over only once its read succeeds, so a failed read, or a worker that dies
// on a file too large for memory, leaves the user the list they had.

export const WORKER_FAILED =
  'Pembaca daftar harga berhenti sebelum selesai; file mungkin terlalu besar untuk memori. Daftar yang sudah dibaca sebelumnya tetap dipakai.'

// The answer of a request that a newer one made moot; callers ignore it.
export const SUPERSEDED = 'superseded'

export const LOST =
  'Daftar harga yang dibaca tadi hilang karena pembacanya berhenti. Buka atau tempel daftarnya lagi.'

// makeWorker: () → a Worker running hrg-worker.js.
export function createListClient(makeWorker) {
  let current = null
  let reading = null
  let seq = 0
  const waiting = new Map()

  function drop(worker) {
    if (!worker) return
    worker.terminate()
    for (const [id, w] of waiting) if (w.worker === worker) w.fail(new Error(SUPERSEDED), id)
  }

  function watch(worker) {
    worker.onmessage = ({ data: m }) => {
      const w = m && waiting.get(m.id)
      if (!w) return
      if (m.t === 'progress') return w.onProgress?.(String(m.text ?? ''), m.p)
      waiting.delete(m.id)
      if (m.t === 'done') w.resolve(m)
      else w.reject(Object.assign(new Error(String(m.msg || WORKER_FAILED)), { detail: m.detail || '' }))
    }
    worker.onerror = e => {
      e?.preventDefault?.()
      const detail = String(e?.message || '')
      if (worker === current) current = null
      if (worker === reading) reading = null
      worker.terminate()
      for (const [id, w] of waiting)
        if (w.worker === worker) w.fail(Object.assign(new Error(WORKER_FAILED), { detail }), id)
    }
  }

  function ask(worker, msg, transfer, onProgress) {
    const id = ++seq
    return new Promise((resolve, reject) => {
      const fail = (err, key) => {
        waiting.delete(key)
        reject(err)
      }
      waiting.set(id, { worker, resolve, reject, fail, onProgress })
      worker.postMessage({ ...msg, id }, transfer)
    })
  }

  return {
    // input: {text} or {bytes: Uint8Array, book: true for a workbook}; the
    // bytes are handed over to the worker.
    async read(input, bases, onProgress) {
      drop(reading)
      let worker
      try {
        worker = makeWorker()
      } catch (e) {
        throw Object.assign(new Error(WORKER_FAILED), { detail: String(e?.message || e) })
      }
      reading = worker
      watch(worker)
      const transfer = input.bytes ? [input.bytes.buffer] : []
      const msg = { t: 'read', text: input.text, bytes: input.bytes?.buffer, book: !!input.book, bases }
      try {
        const answer = await ask(worker, msg, transfer, onProgress)
        reading = null
        if (current !== worker) drop(current)
        current = worker
        return answer
      } catch (e) {
        if (reading === worker) reading = null
        worker.terminate()
        throw e
      }
    },
    // The list read last, matched again with other columns or base items.
    remap(cols, bases, onProgress) {
      if (!current) return Promise.reject(new Error(LOST))
      return ask(current, { t: 'remap', cols, bases }, [], onProgress)
    },
    // Another project: no list of the last one is kept.
    reset() {
      const old = [reading, current]
      reading = current = null
      old.forEach(drop)
    },
  }
}
