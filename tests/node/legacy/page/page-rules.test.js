import { test } from 'node:test'
import assert from 'node:assert/strict'
import {
  boxText,
  margins,
  marginContent,
  pageKinds,
  pageSize,
} from '../../../../ui/legacy/page/page-rules.js'
import { S } from '../../../../ui/legacy/core/state.js'
import { pageRules } from '../../../../ui/legacy/kit/paper.js'
import { PAGE_CSS } from '../../../../ui/docs/page-style.js'

const round = kind => ({ ...kind, w: Math.round(kind.w * 100) / 100, h: Math.round(kind.h * 100) / 100 })

test("the estimator's page rules: default page with its footer, the landscape page, the bare cover", () => {
  S.set = { proyek: 'Jalan <Tol> "Baru"', ppr: 'Legal', ori: 'l' }
  const kinds = pageKinds(pageRules(true))
  assert.deepEqual(Object.keys(kinds).sort(), ['', 'cover', 'ls'])
  // Legal in landscape: the default and `ls` pages lie across, the cover stands upright.
  assert.deepEqual([kinds[''].w, kinds[''].h], [356, 216])
  assert.deepEqual([kinds.ls.w, kinds.ls.h], [356, 216])
  assert.deepEqual([kinds.cover.w, kinds.cover.h], [216, 356])
  assert.deepEqual(kinds[''].margin, { top: 12, right: 12, bottom: 14, left: 12 })
  assert.deepEqual(kinds.ls.margin, { top: 10, right: 10, bottom: 13, left: 10 })
  assert.deepEqual(kinds.cover.margin, { top: 0, right: 0, bottom: 0, left: 0 })
  assert.deepEqual(kinds.cover.boxes, {}, 'the cover has no footer')
  const left = kinds[''].boxes['bottom-left']
  const right = kinds.ls.boxes['bottom-right']
  // "<" travels as a CSS escape, quotes are dropped; the draft mark follows the name.
  assert.equal(boxText(left, 3, 9), 'Jalan <Tol> Baru – DRAF BELUM TERVALIDASI')
  assert.equal(boxText(right, 3, 9), 'Halaman 3 dari 9')
  assert.match(left.style, /font:7\.5pt Arial/)
  assert.match(left.style, /color:#555/)
  S.set = {}
})

test("the document centre's page rules: named sizes, margins and the landscape page", () => {
  const kinds = pageKinds(PAGE_CSS)
  assert.deepEqual(round(kinds['']), {
    name: '',
    w: 210,
    h: 297,
    margin: { top: 14, right: 14, bottom: 16, left: 14 },
    boxes: {},
  })
  assert.deepEqual([kinds.ls.w, kinds.ls.h], [297, 210])
  assert.deepEqual(kinds.ls.margin, { top: 10, right: 12, bottom: 12, left: 12 })
})

test('page sizes, margins and margin texts as CSS writes them', () => {
  const sizes = [
    ['210mm 297mm', { w: 210, h: 297 }],
    ['A4', { w: 210, h: 297 }],
    ['a4 landscape', { w: 297, h: 210 }],
    ['landscape', { w: 297, h: 210 }],
    ['21cm 29.7cm', { w: 210, h: 297 }],
    ['8.5in 11in', { w: 215.9, h: 279.4 }],
    ['100mm', { w: 100, h: 100 }],
    ['297mm 210mm portrait', { w: 210, h: 297 }],
    ['A4 sideways', null],
  ]
  for (const [value, want] of sizes) {
    const got = pageSize(value)
    assert.deepEqual(got && { w: Math.round(got.w * 10) / 10, h: Math.round(got.h * 10) / 10 }, want, value)
  }
  assert.deepEqual(margins('10mm'), { top: 10, right: 10, bottom: 10, left: 10 })
  assert.deepEqual(margins('12mm 12mm 14mm'), { top: 12, right: 12, bottom: 14, left: 12 })
  assert.deepEqual(margins('1cm 2cm 3cm 4cm'), { top: 10, right: 20, bottom: 30, left: 40 })
  assert.equal(margins('auto'), null)
  assert.deepEqual(marginContent('"Hal. " counter(page) "/" counter(pages)'), [
    'Hal. ',
    { counter: 'page' },
    '/',
    { counter: 'pages' },
  ])
  assert.deepEqual(marginContent('\'a\\"b\' "\\3c x"'), ['a"b', '<x'])
  assert.equal(marginContent('none'), null)
  assert.equal(marginContent('attr(title)'), null, 'what the page cannot write is no text at all')
})

test('a named page keeps what it does not say from the default page; :first pages and comments count for nothing', () => {
  const kinds = pageKinds(`
    /* @page x{margin:99mm} */
    @page { size: A5; margin: 5mm 6mm; @top-center { content: "Atas"; color: red } @bottom-right { content: counter(page) } }
    @page wide { size: A5 landscape; margin-left: 20mm; @bottom-right { content: none } }
    @page :first { margin: 0 }
  `)
  assert.deepEqual(Object.keys(kinds).sort(), ['', 'wide'])
  assert.deepEqual(kinds[''].margin, { top: 5, right: 6, bottom: 5, left: 6 })
  assert.deepEqual(kinds.wide.margin, { top: 5, right: 6, bottom: 5, left: 20 })
  assert.deepEqual([kinds.wide.w, kinds.wide.h], [210, 148])
  assert.deepEqual(Object.keys(kinds.wide.boxes), ['top-center'])
  assert.equal(kinds.wide.boxes['top-center'].style, 'color:red')
  assert.equal(boxText(kinds[''].boxes['bottom-right'], 4, 7), '4')
  // No page rule at all: an A4 page without margins.
  assert.deepEqual(pageKinds('p{color:red}')[''], {
    name: '',
    w: 210,
    h: 297,
    margin: { top: 0, right: 0, bottom: 0, left: 0 },
    boxes: {},
  })
})
