import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, replaceState, hooks } from '../../../../ui/legacy/core/state.js'
import { PPR, ppr, pgSize, pageRules, setPage, DRAFT_SUFFIX } from '../../../../ui/legacy/kit/paper.js'

const withSet = set => replaceState({ set })

// The text of the footer's name box as the CSS string holds it.
const footerOf = rules => /@bottom-left\{content:"((?:[^"\\]|\\.)*)"/.exec(rules)[1]
const sizes = rules => ({
  page: /@page\{size:([^;]+);/.exec(rules)[1],
  ls: /@page ls\{size:([^;]+);/.exec(rules)[1],
  cover: /@page cover\{size:([^;]+);/.exec(rules)[1],
})

test('page sizes follow the paper and the orientation; an unknown paper prints as A4', () => {
  const cases = [
    [
      { ppr: 'Legal', ori: 'l' },
      { page: '356mm 216mm', ls: '356mm 216mm', cover: '216mm 356mm' },
    ],
    [{ ppr: 'Legal' }, { page: '216mm 356mm', ls: '356mm 216mm', cover: '216mm 356mm' }],
    [
      { ppr: 'F4', ori: 'p' },
      { page: '215mm 330mm', ls: '330mm 215mm', cover: '215mm 330mm' },
    ],
    [
      { ppr: 'B5', ori: 'l' },
      { page: '297mm 210mm', ls: '297mm 210mm', cover: '210mm 297mm' },
    ],
    [{ ppr: 'toString' }, { page: '210mm 297mm', ls: '297mm 210mm', cover: '210mm 297mm' }],
    [{}, { page: '210mm 297mm', ls: '297mm 210mm', cover: '210mm 297mm' }],
  ]
  for (const [set, want] of cases) {
    withSet(set)
    assert.deepEqual(sizes(pageRules(false)), want, JSON.stringify(set))
  }
  withSet({ ppr: 'Letter' })
  assert.equal(pgSize(false), '216mm 279mm')
  assert.equal(pgSize(true), '279mm 216mm')
  assert.equal(ppr(), PPR.Letter)
  assert.equal(PPR.A3.x, 8)
})

test('the footer name is cleaned and cut to 90 characters; in draft the suffix always survives', () => {
  const long = 'Jalan "Lingkar"\r\nUtara \\ ' + 'x'.repeat(200)
  withSet({ proyek: long })
  const plain = footerOf(pageRules(false))
  assert.equal(plain.length, 90)
  assert.doesNotMatch(plain, /["\\\r\n]/)
  assert.ok(plain.startsWith('Jalan Lingkar  Utara  xxx'))

  const draft = footerOf(pageRules(true))
  assert.equal([...draft].length, 90)
  assert.ok(draft.endsWith(DRAFT_SUFFIX), draft)
  assert.ok(draft.startsWith('Jalan Lingkar'))

  withSet({ proyek: 'Ruas A' })
  assert.equal(footerOf(pageRules(true)), 'Ruas A' + DRAFT_SUFFIX)
  withSet({})
  assert.equal(footerOf(pageRules(false)), '')
})

test('every control character is stripped and markup cannot close the style element', () => {
  withSet({ proyek: 'A\u0000B\u0007C\u001bD\u007fE\u0085F\tG</style><script>' })
  const rules = pageRules(false)
  const name = footerOf(rules)
  assert.equal(name, 'ABCDEF G\\3c /style>\\3c script>')
  assert.doesNotMatch(rules, /</)
  assert.doesNotMatch(rules, /[\u0000-\u0008\u000b-\u001f\u007f-\u009f]/)
})

test('setPage rewrites the rule element with the draft state, and does nothing without it', () => {
  const el = { textContent: '' }
  const doc = { getElementById: id => (id === 'pgs' ? el : null) }
  withSet({ proyek: 'Ruas B', ppr: 'A3', ori: 'l' })
  hooks.isDraft = () => true
  try {
    setPage(doc)
  } finally {
    delete hooks.isDraft
  }
  assert.equal(footerOf(el.textContent), 'Ruas B' + DRAFT_SUFFIX)
  assert.equal(sizes(el.textContent).page, '420mm 297mm')
  assert.match(el.textContent, /counter\(page\) " dari " counter\(pages\)/)
  // The cover has no footer: its margin boxes are emptied, not only given no room.
  assert.match(
    el.textContent,
    /@page cover\{size:297mm 420mm;margin:0;@bottom-left\{content:none\}@bottom-right\{content:none\}\}/,
  )

  S.set.ori = 'p'
  setPage(doc)
  assert.equal(sizes(el.textContent).page, '297mm 420mm')
  assert.equal(footerOf(el.textContent), 'Ruas B')
  assert.doesNotThrow(() => setPage({ getElementById: () => null }))
})
