// Outside readers of Word files: Info-ZIP, xmllint, python-docx and LibreOffice Writer (to PDF,
// read back with poppler). Each returns what the reader saw; the tests judge it.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, writeFileSync, readdirSync, mkdirSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, basename } from 'node:path'

import { LONG_WAIT_MS } from '../../e2e/lib/waits.js'

const run = (cmd, args, opts = {}) => execFileSync(cmd, args, { encoding: 'utf8', stdio: 'pipe', ...opts })

export function writeTemp(bytes, name = 'dokumen.docx') {
  const dir = mkdtempSync(join(tmpdir(), 'tj-word-'))
  const file = join(dir, name)
  writeFileSync(file, bytes)
  return file
}

// `unzip -t` output; throws when an entry fails its CRC.
export const unzipTest = file => run('unzip', ['-t', file])
// Python's zipfile decodes a name as UTF-8 only when the entry carries the UTF-8 flag.
export const entryNames = file =>
  JSON.parse(
    run('/usr/bin/python3', [
      '-c',
      'import sys,json,zipfile; print(json.dumps([i.filename for i in zipfile.ZipFile(sys.argv[1]).infolist()]))',
      file,
    ]),
  )
export const zipinfoV = file => run('zipinfo', ['-v', file])

// Extracts and runs xmllint on every XML part; resolves the names checked.
export function xmllintAll(file) {
  const dir = mkdtempSync(join(tmpdir(), 'tj-word-x-'))
  run('unzip', ['-q', '-o', file, '-d', dir])
  const parts = []
  const walk = d => {
    for (const e of readdirSync(d, { withFileTypes: true })) {
      const p = join(d, e.name)
      if (e.isDirectory()) walk(p)
      else if (/\.(xml|rels)$/.test(e.name)) parts.push(p)
    }
  }
  walk(dir)
  run('xmllint', ['--noout', ...parts])
  return parts.map(p => p.slice(dir.length + 1)).sort()
}

const PY = `
import sys, json, docx
d = docx.Document(sys.argv[1])
cp = d.core_properties
print(json.dumps({
  'paragraphs': [p.text for p in d.paragraphs],
  'tables': [[[c.text for c in r.cells] for r in t.rows] for t in d.tables],
  'sections': [{'orientation': int(s.orientation), 'w': s.page_width, 'h': s.page_height, 'left': s.left_margin} for s in d.sections],
  'title': cp.title, 'author': cp.author, 'created': cp.created.isoformat() if cp.created else None,
  'pictures': len(d.inline_shapes),
}))
`
// Debian's python-docx, whatever python is first on the PATH.
export const pyDocx = file => JSON.parse(run('/usr/bin/python3', ['-c', PY, file]))

let profile
export function toPdf(file) {
  profile ||= mkdtempSync(join(tmpdir(), 'tj-writer-'))
  const out = mkdtempSync(join(tmpdir(), 'tj-writer-pdf-'))
  mkdirSync(out, { recursive: true })
  run(
    process.env.SOFFICE || 'soffice',
    [
      '-env:UserInstallation=file://' + profile,
      '--headless',
      '--norestore',
      '--convert-to',
      'pdf',
      '--outdir',
      out,
      file,
    ],
    { timeout: LONG_WAIT_MS, env: { ...process.env, HOME: profile } },
  )
  return join(out, basename(file).replace(/\.docx$/, '.pdf'))
}

// [[width, height]] in points, rounded, per page.
export function pdfPages(pdf) {
  const info = run('pdfinfo', ['-f', '1', '-l', '9999', pdf])
  return [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)/gm)].map(m => [
    Math.round(+m[1]),
    Math.round(+m[2]),
  ])
}

export const pdfText = pdf => run('pdftotext', ['-enc', 'UTF-8', pdf, '-'])
