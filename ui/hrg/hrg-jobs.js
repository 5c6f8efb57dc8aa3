// Reads and matches in the worker, each with its progress line; the line of
// the latest one still running is shown. No DOM: `changed` paints the line.

export function createJobs(changed) {
  const jobs = new Map()
  let seq = 0
  const last = () => [...jobs.values()].pop() || null

  // start(progress) runs the job; progress(text, share) reports on it.
  async function track(text, start) {
    const id = ++seq
    jobs.set(id, { text, p: null })
    changed(last())
    try {
      return await start((t, p) => {
        if (!jobs.has(id)) return
        jobs.set(id, { text: t ? text + ' · ' + t : text, p: p ?? null })
        changed(last())
      })
    } finally {
      jobs.delete(id)
      changed(last())
    }
  }

  return { track, last }
}
