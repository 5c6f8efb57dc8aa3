// The host's folders are layers: a file includes only its own folder or a
// lower one, so the commands never reach up into the app that assembles
// them. The two platform layers (window, serve) sit side by side on top.

import assert from 'node:assert/strict'
import { readdirSync, readFileSync } from 'node:fs'
import { join } from 'node:path'
import { test } from 'node:test'
import { fileURLToPath } from 'node:url'

const SRC = fileURLToPath(new URL('../../src/', import.meta.url))

// Lowest first; folders of one rank may not include each other.
const LAYERS = [['store'], ['json'], ['user'], ['commands'], ['app'], ['window', 'serve']]
const RANK = new Map(LAYERS.flatMap((folders, rank) => folders.map(f => [f, rank])))

// "folder/file.h" of every quoted include that names a folder.
function includesOf(source) {
  return [...source.matchAll(/^\s*#\s*include\s+"([a-z_]+)\/[^"]+"/gm)].map(m => m[1])
}

// "file: includes folder/" for each include against the order.
function wrongWay(files) {
  const wrong = []
  for (const [file, source] of files) {
    const from = file.split('/')[0]
    for (const to of includesOf(source)) {
      if (to === from) continue
      if (!RANK.has(to) || RANK.get(to) >= RANK.get(from)) wrong.push(`${file}: includes ${to}/`)
    }
  }
  return wrong
}

function hostSources() {
  const files = []
  for (const folder of readdirSync(SRC)) {
    for (const name of readdirSync(join(SRC, folder))) {
      if (/\.(h|cc)$/.test(name))
        files.push([`${folder}/${name}`, readFileSync(join(SRC, folder, name), 'utf8')])
    }
  }
  return files
}

test('every host folder has its place in the order', () => {
  const folders = readdirSync(SRC).filter(f => !RANK.has(f))
  assert.deepEqual(folders, [])
})

test('the rule refuses an include upwards or sideways, and keeps the generated ones', () => {
  const files = [
    ['commands/a.cc', '#include "commands/b.h"\n#include "user/recent.h"\n#include "store/result.h"'],
    ['commands/c.cc', '#include "app/host.h"'],
    ['window/w.cc', '#include "serve/server.h"\n#include "app/host.h"'],
    ['app/p.cc', '#include "page_object.inc"\n#include <nlohmann/json.hpp>'],
  ]
  assert.deepEqual(wrongWay(files), ['commands/c.cc: includes app/', 'window/w.cc: includes serve/'])
})

test('no host file includes against the order', () => {
  const files = hostSources()
  assert.ok(
    files.some(([f]) => f === 'commands/dispatcher.cc'),
    'the scan sees the commands',
  )
  assert.deepEqual(wrongWay(files), [])
})
