// Memory of a process tree from /proc, for the window benchmarks.
import { readFileSync, readdirSync } from 'node:fs'

// The process and its descendants, parents before their children.
export function processTree(root) {
  const parents = new Map()
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8')
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]))
    } catch {}
  }
  const out = [root]
  for (let i = 0; i < out.length; i++) for (const [pid, ppid] of parents) if (ppid === out[i]) out.push(pid)
  return out
}

const rollup = (pid, field) =>
  Number(
    new RegExp('^' + field + ':\\s+(\\d+)', 'm').exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1],
  )

// The process and all its descendants, with their proportional set sizes; `anon` names each
// process's anonymous share (what the process itself holds, apart from shared libraries) and
// `rssKb` sums the resident sizes, which do not move with what else shares the libraries.
export function treePssKb(root) {
  const all = processTree(root)
  const anon = {}
  let kb = 0,
    rssKb = 0
  for (const pid of all) {
    try {
      kb += rollup(pid, 'Pss')
      rssKb += rollup(pid, 'Rss')
      const name = readFileSync(`/proc/${pid}/comm`, 'utf8').trim()
      anon[name] = (anon[name] || 0) + rollup(pid, 'Pss_Anon')
    } catch {}
  }
  return { kb, processes: all.length, anon, rssKb }
}

// The window process started with this home folder, or 0.
export function windowPid(home) {
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue
    try {
      if (!readFileSync(`/proc/${name}/cmdline`, 'utf8').includes('taksora-jalantara')) continue
      if (
        readFileSync(`/proc/${name}/environ`, 'utf8')
          .split('\0')
          .includes('HOME=' + home)
      )
        return Number(name)
    } catch {}
  }
  return 0
}

// The window's web process (inside its sandbox's processes, a few levels down), or 0.
export function webProcessOf(win) {
  for (const pid of processTree(win).slice(1))
    try {
      if (readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces')) return pid
    } catch {}
  return 0
}
