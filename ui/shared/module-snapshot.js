// A module page as it stands, for print and workbook: a copy of its main area
// without controls, every field replaced by the text it shows.

import { esc } from './text.js'

const DROP = '.kn-bar, button, details, .nl-par, .kl-noprint, datalist'

export function snapshot(main) {
  const copy = main.cloneNode(true)
  for (const el of copy.querySelectorAll(DROP)) el.remove()
  const doc = main.ownerDocument
  const originals = main.querySelectorAll('input, select, textarea')
  const copies = copy.querySelectorAll('input, select, textarea')
  // Values live on the originals (a clone keeps attributes, not typed values).
  const byIndex = new Map()
  let k = 0
  for (const el of originals) if (!el.closest(DROP)) byIndex.set(k++, el)
  copies.forEach((el, i) => {
    const src = byIndex.get(i) || el
    const span = doc.createElement('span')
    span.textContent = src.tagName === 'SELECT' ? (src.selectedOptions[0]?.textContent ?? '') : src.value
    el.replaceWith(span)
  })
  return copy
}

const PAGE_STYLE = `
@page { size: A4; margin: 10mm; }
body { margin: 0; font: 9pt Arial, 'Liberation Sans', Helvetica, sans-serif; color: #111; }
h1 { font-size: 13pt; margin: 0 0 4pt; } h2, h3 { font-size: 10.5pt; margin: 8pt 0 4pt; }
table { width: 100%; border-collapse: collapse; margin: 4pt 0; }
th, td { border: 1px solid #999; padding: 2px 4px; text-align: left; vertical-align: top; }
th { background: #eef1f5; } .n { text-align: right; white-space: nowrap; }
.kn-kps, .uk-set { display: flex; flex-wrap: wrap; gap: 6px 14px; margin: 4pt 0; }
.kn-kp { border: 1px solid #bbb; padding: 4px 6px; min-width: 150px; }
.kn-kp small, .kn-kp span { display: block; font-size: 8pt; color: #555; }
.uk-set label { display: block; } .kn-note, .sub { font-size: 8pt; color: #555; }
`

// The snapshot as a standalone A4 document: title, an optional line under
// it, and the module's own print rules.
export function snapshotPage(title, line, copy, style = '') {
  return (
    `<!doctype html><html lang="id"><head><meta charset="utf-8"><title>${esc(title)}</title>` +
    `<style>${PAGE_STYLE}${style}</style></head><body><h1>${esc(title)}</h1>` +
    (line ? `<p class="sub">${esc(line)}</p>` : '') +
    `${copy.innerHTML}</body></html>`
  )
}
