// The standalone report: one self-contained HTML document that prints like the report tab.
// Every style of the page goes inline and every file a style names (the fonts) goes in as a
// data URL, so the saved page loads nothing, opened from anywhere.

import { esc } from '../../shared/text.js'
import { fname } from '../kit/files.js'
import { fullCheck } from '../valid/gate.js'
import { reportPlain } from '../report/body.js'

const URL_RE = /url\(\s*(['"]?)([^'")]*)\1\s*\)/g

function base64(bytes) {
  let bin = ''
  for (let i = 0; i < bytes.length; i += 0x8000) bin += String.fromCharCode(...bytes.subarray(i, i + 0x8000))
  return btoa(bin)
}

async function dataUrl(url, fetchFn) {
  const res = await fetchFn(url)
  if (!res.ok) throw new Error(String(res.status))
  const type = (res.headers.get('content-type') || '').split(';')[0] || 'application/octet-stream'
  return 'data:' + type + ';base64,' + base64(new Uint8Array(await res.arrayBuffer()))
}

// Relative references of a style text (from `base`) become data URLs; a reference to another
// origin, or one that cannot be read, becomes none.
export async function inlineUrls(css, base, fetchFn = globalThis.fetch) {
  const found = new Map()
  for (const m of css.matchAll(URL_RE)) {
    const raw = m[2].trim()
    if (!raw || raw.startsWith('data:') || found.has(raw)) continue
    found.set(raw, null)
  }
  const origin = new URL(base).origin
  await Promise.all(
    [...found.keys()].map(async raw => {
      try {
        const abs = new URL(raw, base)
        if (abs.origin === origin) found.set(raw, await dataUrl(abs.href, fetchFn))
      } catch {
        // left as none
      }
    }),
  )
  return css.replace(URL_RE, (all, q, raw) => {
    const key = raw.trim()
    if (!key || key.startsWith('data:')) return all
    const d = found.get(key)
    return d ? 'url("' + d + '")' : 'none'
  })
}

// The text of every style sheet of the page in document order, linked or inline.
export async function pageStyles(doc = globalThis.document, fetchFn = globalThis.fetch) {
  const parts = await Promise.all(
    [...doc.querySelectorAll('link[rel~="stylesheet"], style')].map(async el => {
      if (el.tagName === 'STYLE') return inlineUrls(el.textContent || '', doc.baseURI, fetchFn)
      try {
        const href = new URL(el.getAttribute('href'), doc.baseURI).href
        const res = await fetchFn(href)
        return res.ok ? inlineUrls(await res.text(), href, fetchFn) : ''
      } catch {
        return ''
      }
    }),
  )
  return parts.filter(Boolean).join('\n')
}

// A style text must not close its element early.
const safeCss = css => css.replace(/<\/(style)/gi, '<\\/$1')

export const reportDoc = ({ title, css, body }) =>
  '<!DOCTYPE html>\n<html lang="id"><head><meta charset="utf-8">' +
  '<meta name="viewport" content="width=device-width,initial-scale=1">' +
  '<title>' +
  esc(title) +
  '</title><style>\n' +
  safeCss(css) +
  '\n</style></head><body><main>' +
  body +
  '</main></body></html>\n'

export async function reportHTML(doc = globalThis.document, fetchFn = globalThis.fetch) {
  fullCheck()
  const css = await pageStyles(doc, fetchFn)
  return reportDoc({ title: fname('RAB'), css, body: reportPlain() })
}
