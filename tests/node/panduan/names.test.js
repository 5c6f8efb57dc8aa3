// Every control, tab and view the user guide names in bold exists in the application under
// that very name, and every ribbon path it gives ("Tampilan › Tema") leads through the
// ribbon as written. A renamed button makes the guide fail here, not the reader.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { readFileSync, readdirSync, statSync } from 'node:fs'
import { join, dirname } from 'node:path'
import { fileURLToPath } from 'node:url'

import { RIBBON } from '../../../ui/frame/screens/ribbon-table.js'

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..')
const GUIDE = readFileSync(join(ROOT, 'ui', 'panduan', 'panduan.html'), 'utf8')

// The page's own sources; the guide itself, the vendored libraries, the sample model and the
// data tables (whose item names are no controls) are not where a name is looked up.
const SKIP = /^(panduan|vendor|contoh)$|^(ahsp-db|ikk-data|tpl-data)\.js$/
function sources(dir, out = []) {
  for (const f of readdirSync(dir)) {
    if (SKIP.test(f)) continue
    const p = join(dir, f)
    if (statSync(p).isDirectory()) sources(p, out)
    else if (/\.(js|html)$/.test(f)) out.push(readFileSync(p, 'utf8'))
  }
  return out
}
const UI = sources(join(ROOT, 'ui')).join('\n')

// Bold texts that name no control of the application.
const NOT_UI = new Set([
  'IFC 4.3', // formats and file types
  'IFC 2x3 dan IFC4',
  '.ifc',
  '.ifczip',
  '"Kode Mata Pembayaran"', // a property the model files carry
  'Pn = a + Σ b·In/Io', // a formula
  'Sewa alat per jam S', // a term of the hire-rate formula table
  'Print to File', // the system's print dialog
  'kritis', // a term of the monitoring rule
])

const decode = s =>
  s
    .replace(/&amp;/g, '&')
    .replace(/&quot;/g, '"')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
const reEsc = s => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')

// A name stands in the sources as a whole text: a string, a text of markup, or the text after
// an interpolated icon, ending where the string or the element ends, or where a count in
// parentheses ("Template RAB Jalantara (9)") or an ellipsis follows it. Markup strings write
// "&" as "&amp;".
function inUi(name) {
  for (const form of new Set([name, name.replace(/&/g, '&amp;')])) {
    const re = new RegExp(`[>'"\`}]\\s*(?:– )?${reEsc(form)}(?=\\s*[<'"\`]| \\((?:\\$\\{|\\d)|…)`)
    if (re.test(UI)) return true
  }
  return false
}

// The first bold element of a box is its title.
const boxTitles = new Set(
  [...GUIDE.matchAll(/<div class="box[^"]*">\s*(?:<p>\s*)?<b>([^<]*)<\/b>/g)].map(m => m[1]),
)
const bold = [...GUIDE.matchAll(/<(b|strong)>([^<]*)<\/\1>/g)].map(m => ({ raw: m[2], at: m.index }))
// A bold lead-in that ends its own sentence ("Upah per jam.") heads a paragraph.
const names = bold
  .filter(b => !boxTitles.has(b.raw) && !/\.$/.test(b.raw))
  .map(b => decode(b.raw))
  .filter(n => !NOT_UI.has(n))

test('every name the guide sets in bold is a name the application shows', () => {
  assert.ok(names.length > 100, 'the guide names its controls in bold')
  const missing = [...new Set(names.filter(n => !inUi(n)))]
  assert.deepEqual(missing, [])
})

const stackLabels = items => items.flatMap(it => (it.kind === 'stack' ? stackLabels(it.items) : [it.label]))

// Whether "tab › group", "tab › button" or "tab › group › button" is a way through the ribbon.
function onRibbon([first, next, last]) {
  const tab = RIBBON.find(t => t.label === first)
  const group = tab.groups.find(g => g.label === next)
  if (last) return !!group && stackLabels(group.items).includes(last)
  return !!group || tab.groups.some(g => stackLabels(g.items).includes(next))
}

test('every ribbon path of the guide leads through the ribbon as written', () => {
  const paths = [...GUIDE.matchAll(/<b>[^<]*<\/b>(?: › <b>[^<]*<\/b>)+/g)].map(m =>
    [...m[0].matchAll(/<b>([^<]*)<\/b>/g)].map(x => decode(x[1])),
  )
  const onIt = paths.filter(p => RIBBON.some(t => t.label === p[0]))
  assert.ok(onIt.length >= 6, 'ribbon paths found: ' + onIt.length)
  assert.deepEqual(
    onIt.filter(p => !onRibbon(p)).map(p => p.join(' › ')),
    [],
  )
})

test('the checks themselves: a renamed control and a wrong path are caught', () => {
  assert.equal(inUi('Template RAB Jalantara'), true)
  assert.equal(inUi('Templat RAB Jalantara'), false)
  // A name only as the start of a longer one does not count.
  assert.equal(inUi('Ekspor BQ ke Excel (siap diisi)'), true)
  assert.equal(inUi('Ekspor BQ ke Excel'), false)
  assert.equal(onRibbon(['Tampilan', 'Tema']), true)
  assert.equal(onRibbon(['Dokumen', 'Bantuan', 'Panduan']), true)
  assert.equal(onRibbon(['Tampilan', 'Bantuan', 'Panduan']), false)
})
