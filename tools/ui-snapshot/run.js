// Captures every user-visible output of one build: the markup of every view
// and the files of every export, over one fixed project.
//
//   node tools/ui-snapshot/run.js --build <build dir> --out <folder> [--work <folder>] [--verbose]
//
// The work folder (default: <tmp>/tj-ui-snapshot) holds the host's home and
// the project; its path shows in the views, so two runs to be compared use
// the same one, one after the other. See README.md.

// First: the build's folder, before the imports below reach the test harness.
import './lib/build-env.js'

import { existsSync, mkdirSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'

import { runExports } from './lib/exports.js'
import { X } from './lib/fixture.js'
import { buildProject, openProject } from './lib/project.js'
import { openSession } from './lib/session.js'
import { createSink } from './lib/sink.js'
import { projectViews, startViews } from './lib/views.js'

const USAGE = 'node tools/ui-snapshot/run.js --build <build dir> --out <folder> [--work <folder>] [--verbose]'

function options(argv) {
  const opt = name => {
    const i = argv.indexOf(name)
    return i >= 0 ? argv[i + 1] : null
  }
  const build = opt('--build')
  const out = opt('--out')
  if (!build || !out) throw new Error('usage: ' + USAGE)
  return {
    build: resolve(build),
    out: resolve(out),
    work: resolve(opt('--work') || join(tmpdir(), 'tj-ui-snapshot')),
    verbose: argv.includes('--verbose'),
  }
}

// One run at a time per work folder: a second one would share its paths.
function claim(work) {
  const lock = join(work + '.lock')
  try {
    mkdirSync(lock)
  } catch {
    throw new Error(`${lock} exists: another run uses ${work} (remove the folder if none does)`)
  }
  rmSync(work, { recursive: true, force: true })
  mkdirSync(join(work, 'Proyek'), { recursive: true })
  mkdirSync(join(work, 'ekspor'), { recursive: true })
  return () => rmSync(lock, { recursive: true, force: true })
}

async function main() {
  const o = options(process.argv.slice(2))
  const serve = join(o.build, 'taksora-jalantara-serve')
  if (!existsSync(serve)) throw new Error(serve + ' is missing: build first (scripts/build.sh)')
  const harness = await import('../../tests/e2e/lib/harness.js')
  if (harness.SERVE_BIN !== serve) throw new Error(`the harness starts ${harness.SERVE_BIN}, not ${serve}`)
  const release = claim(o.work)
  rmSync(o.out, { recursive: true, force: true })
  const sink = createSink(o.out)
  const warnings = []
  const ctx = {
    sink,
    warn: text => warnings.push(text),
    progress: (name, ms) => o.verbose && console.error(`${(ms / 1000).toFixed(1).padStart(6)} s  ${name}`),
  }
  const started = Date.now()
  const session = await openSession(harness, o.work)
  try {
    ctx.page = session.page
    ctx.host = session.host
    // The host's port is free-chosen per run; absolute addresses name it.
    sink.mask(session.host.base, 'http://127.0.0.1:PORT')
    ctx.work = o.work
    // A name that needs escaping too (a file name cannot hold X's slash).
    const path = join(o.work, 'Proyek', `Proyek ${X.replace('/', '')}.taksorajt`)
    await startViews(ctx, 'frame/start')
    await buildProject(ctx.page, ctx.host, path)
    await openProject(ctx.page, path)
    await projectViews(ctx)
    await runExports(ctx)
    sink.put('frame/toasts.txt', (await ctx.page.evaluate(() => window.__snapToasts || [])).join('\n') + '\n')
    if (ctx.page.errors.length) ctx.warn('page errors:\n  ' + ctx.page.errors.join('\n  '))
  } finally {
    await session.close()
    release()
  }
  const seconds = Math.round((Date.now() - started) / 1000)
  console.log(`${sink.count} outputs in ${o.out} (${seconds} s)`)
  if (warnings.length) console.log('warnings:\n  ' + warnings.join('\n  '))
  return warnings.length ? 1 : 0
}

main().then(
  code => process.exit(code),
  e => {
    console.error(e.stack || String(e))
    process.exit(2)
  },
)
