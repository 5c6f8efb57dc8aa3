// Reads a printed PDF back with poppler: page count, page sizes in points, the text of a
// page, whether a page's corner carries ink (a sheet printed edge to edge) and whether its
// footer runs across the sheet.
import { execFileSync } from 'node:child_process'

export const PT = 72 / 25.4

export function readPdf(file) {
  const info = execFileSync('pdfinfo', ['-l', '999', file], { encoding: 'utf8' })
  const pages = Number(/^Pages:\s+(\d+)/m.exec(info)[1])
  const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map(m => [
    Math.round(Number(m[1])),
    Math.round(Number(m[2])),
  ])
  const text = p =>
    execFileSync('pdftotext', ['-layout', '-f', String(p), '-l', String(p), file, '-'], { encoding: 'utf8' })
  const flat = p => text(p).replace(/\s+/g, ' ')
  // A grey image at 20 dpi; the pixel two in from the top-left corner.
  const inkAtEdge = p => {
    const pgm = execFileSync('pdftoppm', [
      '-gray',
      '-r',
      '20',
      '-f',
      String(p),
      '-l',
      String(p),
      '-singlefile',
      file,
    ])
    const head = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(pgm.toString('latin1', 0, 40))
    const width = Number(head[1])
    return pgm[head[0].length + 2 * width + 2] < 200
  }
  // Whether the page footer's "Halaman" runs along the sheet (not turned a quarter).
  const upright = p => {
    const box = execFileSync('pdftotext', ['-bbox', '-f', String(p), '-l', String(p), file, '-'], {
      encoding: 'utf8',
    })
    const m = /xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">Halaman</.exec(box)
    return m ? m[3] - m[1] > m[4] - m[2] : null
  }
  return { pages, sizes, text, flat, inkAtEdge, upright }
}
