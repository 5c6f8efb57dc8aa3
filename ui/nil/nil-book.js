// The road-condition page as a workbook: the cards and settings of the copy
// the print also takes, then one sheet per table, with shown figures as
// numbers.

import { addSheet } from '../shared/module-kit.js'
import { sheetName, shownNumber } from './nil-core.js'

// copy: the view with all its rows, fields replaced by their text.
export function fillBook(wb, copy, title) {
  const sum = addSheet(wb, 'Ringkasan', [
    ['', 45],
    ['', 28],
    ['', 50],
  ])
  sum.getRow(1).values = [title]
  sum.getRow(1).font = { bold: true, size: 13 }
  const add = values => sum.addRow(values)
  for (const kp of copy.querySelectorAll('.kn-kp'))
    add([
      kp.querySelector('small')?.textContent || '',
      kp.querySelector('b')?.textContent || '',
      kp.querySelector('span')?.textContent || '',
    ])
  for (const l of copy.querySelectorAll('.uk-set label')) {
    const value = l.lastElementChild?.textContent || ''
    const text = [...l.childNodes]
      .filter(n => n !== l.lastElementChild)
      .map(n => n.textContent)
      .join('')
      .trim()
    add([text, value])
  }
  const used = new Set(['Ringkasan'])
  copy.querySelectorAll('table').forEach((t, i) => {
    const frame = t.closest('.kn-tw') || t
    const prev = frame.previousElementSibling
    const heading =
      prev && /^H\d$|kn-st/.test(prev.tagName + ' ' + prev.className) ? prev.textContent.trim() : ''
    const ws = wb.addWorksheet(sheetName(heading, i + 1, used))
    ws.columns = [{ width: 36 }, ...Array.from({ length: 20 }, () => ({ width: 18 }))]
    for (const tr of t.querySelectorAll('tr')) {
      const row = ws.addRow(
        [...tr.children].map(c => {
          const text = c.textContent.replace(/\s+/g, ' ').trim()
          const v = shownNumber(text)
          return v == null ? text : v
        }),
      )
      if (tr.querySelector('th')) row.font = { bold: true }
    }
  })
}
