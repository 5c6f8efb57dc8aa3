// The standalone report document: styles inline, every file they name as a data URL, nothing
// left that a browser would fetch.
import { test } from 'node:test'
import assert from 'node:assert/strict'

import { inlineUrls, pageStyles, reportDoc } from '../../../../ui/legacy/page/standalone.js'
import '../../../../ui/legacy/assemble.js'

const FILES = {
  'http://127.0.0.1:9/legacy/vendor/fonts/a.woff2': ['font/woff2', new Uint8Array([0x77, 0x4f, 0x46, 0x32])],
  'http://127.0.0.1:9/legacy/css/base.css': [
    'text/css',
    "@font-face{font-family:'Source Sans 3';src:url(../vendor/fonts/a.woff2) format('woff2')}",
  ],
}

function fakeFetch(seen = []) {
  return async url => {
    seen.push(url)
    const f = FILES[url]
    if (!f) return { ok: false, status: 404, headers: new Map() }
    const [type, body] = f
    return {
      ok: true,
      headers: new Map([['content-type', type]]),
      text: async () => body,
      arrayBuffer: async () => body.buffer,
    }
  }
}

test('style references become data URLs; other origins and unreadable files become none', async () => {
  const seen = []
  const css = [
    'a{background:url("../vendor/fonts/a.woff2")}',
    "b{background:url('https://cdn.example/x.png')}",
    'c{background:url(missing.png)}',
    'd{background:url(data:image/png;base64,AAAA)}',
    'e{src:url(../vendor/fonts/a.woff2)}',
  ].join('\n')
  const out = await inlineUrls(css, 'http://127.0.0.1:9/legacy/css/base.css', fakeFetch(seen))
  assert.equal(
    out,
    [
      'a{background:url("data:font/woff2;base64,d09GMg==")}',
      'b{background:none}',
      'c{background:none}',
      'd{background:url(data:image/png;base64,AAAA)}',
      'e{src:url("data:font/woff2;base64,d09GMg==")}',
    ].join('\n'),
  )
  assert.ok(!seen.some(u => u.includes('cdn.example')), 'another origin is never fetched')
  assert.equal(seen.filter(u => u.endsWith('a.woff2')).length, 1, 'one fetch per file')
})

test('every linked and inline style in document order, then one document that needs nothing', async () => {
  const el = (tagName, attrs, text = '') => ({ tagName, textContent: text, getAttribute: k => attrs[k] })
  const doc = {
    baseURI: 'http://127.0.0.1:9/legacy/index.html',
    querySelectorAll: () => [
      el('LINK', { href: 'css/base.css' }),
      el('LINK', { href: 'css/gone.css' }),
      el('STYLE', {}, '@page{size:210mm 297mm;@bottom-right{content:"Halaman " counter(page)}}'),
    ],
  }
  const css = await pageStyles(doc, fakeFetch())
  assert.match(css, /^@font-face\{font-family:'Source Sans 3';src:url\("data:font\/woff2;base64,d09GMg=="\)/)
  assert.match(css, /\n@page\{size:210mm 297mm;@bottom-right/)

  const html = reportDoc({
    title: 'RAB <Jalan> & "Jembatan"',
    css: css + '\nx{content:"</style>"}',
    body: '<div class="hs-pita">isi</div>',
  })
  assert.ok(html.startsWith('<!DOCTYPE html>\n<html lang="id"><head><meta charset="utf-8">'))
  assert.match(html, /<meta name="viewport" content="width=device-width,initial-scale=1">/)
  assert.match(html, /<title>RAB &lt;Jalan&gt; &amp; &quot;Jembatan&quot;<\/title>/)
  assert.equal(html.match(/<\/style>/g).length, 1, 'a style text cannot close its element')
  assert.match(html, /<body><main><div class="hs-pita">isi<\/div><\/main><\/body><\/html>\n$/)
  assert.ok(!/<script|<link|https?:\/\//i.test(html))
})
