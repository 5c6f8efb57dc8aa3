// The public sample files the benchmarks read: `../shared/samples/<kind>` beside the
// checkout (from a worktree, beside the checkout it belongs to); TJ_SAMPLES names
// another folder holding the kinds.
import { execFileSync } from 'node:child_process'
import { existsSync, readdirSync, statSync } from 'node:fs'
import { dirname, join, resolve } from 'node:path'
import { fileURLToPath } from 'node:url'

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '../..')

function checkouts() {
  const out = [REPO]
  try {
    const common = execFileSync('git', ['rev-parse', '--path-format=absolute', '--git-common-dir'], {
      cwd: REPO,
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    }).trim()
    out.push(dirname(common))
  } catch {
    // not a git checkout: the folder beside this one only
  }
  return out
}

// The folder of one kind of sample ("ifc", "dxf"), or null when there is none.
export function samplesDir(kind) {
  const roots = process.env.TJ_SAMPLES
    ? [process.env.TJ_SAMPLES]
    : checkouts().map(c => join(c, '..', 'shared', 'samples'))
  return roots.map(r => join(r, kind)).find(d => existsSync(d)) ?? null
}

// Every sample of a kind whose name ends in `.ext`, smallest first (the largest last):
// [{name, path, size}]. None when the folder is missing.
export function samplesOf(kind, ext = kind) {
  const dir = samplesDir(kind)
  if (!dir) return []
  return readdirSync(dir)
    .filter(n => n.toLowerCase().endsWith('.' + ext))
    .map(name => ({ name, path: join(dir, name), size: statSync(join(dir, name)).size }))
    .sort((a, b) => a.size - b.size || (a.name < b.name ? -1 : 1))
}
