// The relative imports of a source tree and the cycles among them. A static
// scan: `import … from`, `export … from`, bare `import '…'` and `import('…')`
// with a literal path.

import { readFileSync, readdirSync } from 'node:fs'
import { dirname, join, relative, resolve } from 'node:path'

const IMPORT = /\b(?:import|export)\s*(?:[^'"`;()]*?\bfrom\s*)?\(?\s*['"](\.{1,2}\/[^'"]+)['"]/g
const COMMENT = /\/\*[\s\S]*?\*\/|(^|[^:'"])\/\/.*$/gm

export function importsOf(source) {
  return [...source.replace(COMMENT, '$1').matchAll(IMPORT)].map(m => m[1])
}

// path → [imported paths], for every .js file under root but `skip` folders.
export function importGraph(root, skip = ['vendor']) {
  const graph = new Map()
  const files = readdirSync(root, { recursive: true })
    .map(String)
    .filter(f => f.endsWith('.js') && !f.split('/').some(part => skip.includes(part)))
  for (const f of files) {
    const deps = importsOf(readFileSync(join(root, f), 'utf8'))
    graph.set(
      f,
      deps.map(d => relative(root, resolve(dirname(join(root, f)), d))),
    )
  }
  return graph
}

// Every cycle met by a depth-first walk, each as the list of its files.
export function findCycles(graph) {
  const mark = new Map()
  const stack = []
  const cycles = []
  const visit = f => {
    mark.set(f, 'open')
    stack.push(f)
    for (const d of graph.get(f) ?? []) {
      if (!graph.has(d)) continue
      if (mark.get(d) === 'open') cycles.push([...stack.slice(stack.indexOf(d)), d])
      else if (!mark.has(d)) visit(d)
    }
    stack.pop()
    mark.set(f, 'done')
  }
  for (const f of [...graph.keys()].sort()) if (!mark.has(f)) visit(f)
  return cycles
}

// Every import of a file under `within` that goes against `layers` (lowest first; a layer
// lists the folders or root files of `within` that are peers). A file may import its own
// folder, a lower layer and, outside `within`, the files right at the graph's root and
// those under the folders of `below`; peers import nothing of each other. A folder missing
// from the layers is reported too, so each new one is placed.
export function layerBreaks(graph, layers, within, below = []) {
  const rank = new Map(layers.flatMap((names, i) => names.map(n => [n, i])))
  const unitOf = f => f.slice(within.length).split('/')[0]
  const breaks = []
  for (const [f, deps] of [...graph].sort(([a], [b]) => a.localeCompare(b))) {
    if (!f.startsWith(within)) continue
    const from = unitOf(f)
    if (!rank.has(from)) {
      breaks.push(`${f}: ${from} has no place in the layers`)
      continue
    }
    for (const d of deps) {
      if (!d.startsWith(within)) {
        if (d.includes('/') && !below.some(b => d.startsWith(b)))
          breaks.push(`${f} → ${d}: outside ${within} only the root files`)
        continue
      }
      const to = unitOf(d)
      if (to === from) continue
      if (!rank.has(to)) breaks.push(`${f} → ${d}: ${to} has no place in the layers`)
      else if (rank.get(to) > rank.get(from)) breaks.push(`${f} → ${d}: ${from} is below ${to}`)
      else if (rank.get(to) === rank.get(from)) breaks.push(`${f} → ${d}: ${from} and ${to} are peers`)
    }
  }
  return breaks
}
