// Every estimator file leaves the page through `download` and enters it through `readFile`.

import { toast } from './toast.js'
import { msg } from '../../shared/text.js'
import { S } from '../core/state.js'

// "RAB" + project name → "RAB Jalan Lingkar Tahap 2 2026": only what every file system takes.
export function fname(base, proyek = S.set?.proyek) {
  const clean = t =>
    String(t ?? '')
      .replace(/[^A-Za-z0-9_\- ]/g, '')
      .replace(/ +/g, ' ')
      .trim()
  return clean(base + ' ' + (proyek ?? '')) || clean(base)
}

const CSV_BOM = '\ufeff'

// Text or bytes with a name. Resolves the name written, or null when the save was cancelled
// or failed (the reason is shown).
export async function download(name, data, mime, win = globalThis.window) {
  if (typeof data === 'string' && /\.csv$/i.test(name) && !data.startsWith(CSV_BOM)) data = CSV_BOM + data
  const host = win?.TaksoraHost
  if (host?.save) {
    try {
      const saved = await host.save(name, data)
      if (saved) toast('File ' + saved + ' disimpan.')
      return saved || null
    } catch (e) {
      toast('File tidak bisa disimpan: ' + msg(e))
      return null
    }
  }
  const blob = data instanceof Blob ? data : new Blob([data], { type: mime || guessMime(name) })
  const url = URL.createObjectURL(blob)
  const a = win.document.createElement('a')
  a.href = url
  a.download = name
  a.rel = 'noopener'
  win.document.body.appendChild(a)
  a.click()
  a.remove()
  setTimeout(() => URL.revokeObjectURL(url), 60000)
  return name
}

const MIME = {
  csv: 'text/csv;charset=utf-8',
  json: 'application/json',
  html: 'text/html;charset=utf-8',
  txt: 'text/plain;charset=utf-8',
}
const guessMime = name => MIME[String(name).split('.').pop().toLowerCase()] || 'application/octet-stream'

// Bytes to text: FF FE → UTF-16 LE, FE FF → UTF-16 BE, else UTF-8; a leading U+FEFF is dropped.
export function decodeText(bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes)
  let enc = 'utf-8'
  if (b[0] === 0xff && b[1] === 0xfe) enc = 'utf-16le'
  else if (b[0] === 0xfe && b[1] === 0xff) enc = 'utf-16be'
  const text = new TextDecoder(enc).decode(b)
  return text.startsWith('\ufeff') ? text.slice(1) : text
}

// A chosen file as text. The callback form is kept for handlers written that way.
export async function readFile(file, cb) {
  const text = decodeText(await file.arrayBuffer())
  if (cb) cb(text)
  return text
}
