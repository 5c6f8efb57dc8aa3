// A module page as it stands, for print and workbook: a copy of its main area
// without controls, every field replaced by the text it shows.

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
