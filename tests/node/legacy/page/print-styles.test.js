import { test } from 'node:test'
import assert from 'node:assert/strict'
import { frameStyles, needs, presentInMarkup, selectorList } from '../../../../ui/legacy/page/print-styles.js'

// Style sheets as the CSS object model hands them over, built from [selector, {prop: value}]
// pairs; ['@media <list>', [...rules]] and ['@page', …] stand for the two at-rules.
function styleRule(selector, decls) {
  const names = Object.keys(decls)
  const style = Object.assign([...names], {
    getPropertyValue: p => (decls[p] || '').replace(/\s*!important$/, ''),
    getPropertyPriority: p => (/!important$/.test(decls[p] || '') ? 'important' : ''),
  })
  const body = names.map(n => n + ': ' + decls[n]).join('; ')
  return { type: 1, selectorText: selector, style, cssText: `${selector} { ${body}; }` }
}

function rule([head, body]) {
  if (head.startsWith('@media ')) {
    const cssRules = body.map(rule)
    return {
      type: 4,
      media: { mediaText: head.slice(7) },
      cssRules,
      cssText: `${head} { ${cssRules.map(r => r.cssText).join(' ')} }`,
    }
  }
  if (head === '@page') return { type: 6, cssText: '@page { margin: 1cm; }' }
  if (head === '@font-face') return { type: 5, cssText: `@font-face { src: ${body}; }` }
  return styleRule(head, body)
}

const sheet = (rules, href = 'http://app.test/legacy/css/a.css') => ({ href, cssRules: rules.map(rule) })

test('print rules follow the rest of their sheet; other media and page rules stay out', () => {
  const { css, breaks } = frameStyles([
    sheet([
      ['@media print', [['p', { color: 'black' }]]],
      ['p', { color: 'red' }],
      ['@media screen and (max-width: 900px)', [['p', { color: 'blue' }]]],
      ['@media all', [['em', { color: 'green' }]]],
      ['@page', null],
      ['h1', { 'font-size': '20px' }],
    ]),
    sheet([['td', { padding: '2px' }]]),
  ])
  assert.deepEqual(css.split('\n'), [
    'p { color: red; }',
    '@media all { em { color: green; } }',
    'h1 { font-size: 20px; }',
    'p { color: black; }',
    'td { padding: 2px; }',
  ])
  assert.deepEqual(breaks, [])
})

test('breaks and named pages leave the rules and come back as selectors, in order', () => {
  const { css, breaks } = frameStyles([
    sheet([
      ['.rep + .rep', { 'break-before': 'page', color: 'red' }],
      ['tr.gh, .rep h2', { 'break-after': 'avoid', 'break-inside': 'avoid' }],
      [
        '@media print',
        [
          ['.cover', { page: 'cover' }],
          ['.pg', { 'page-break-after': 'always', margin: '0 !important' }],
        ],
      ],
    ]),
  ])
  assert.deepEqual(breaks, [
    { selector: '.rep + .rep', prop: 'break-before', value: 'page' },
    { selector: 'tr.gh', prop: 'break-after', value: 'avoid' },
    { selector: '.rep h2', prop: 'break-after', value: 'avoid' },
    { selector: '.cover', prop: 'page', value: 'cover' },
    { selector: '.pg', prop: 'break-after', value: 'always' },
  ])
  assert.doesNotMatch(css, /break-before|break-after|page:|page-break/)
  assert.match(css, /\.rep \+ \.rep\{color:red\}/)
  assert.match(css, /tr\.gh, \.rep h2\{break-inside:avoid\}/, 'what the engine keeps itself stays')
  assert.match(css, /\.pg\{margin:0 !important\}/)
  assert.match(css, /\.cover\{\}/)
})

test('addresses in the rules are resolved against their own sheet', () => {
  const { css } = frameStyles([
    sheet([
      ['@font-face', 'url("../fonts/s.woff2") format("woff2"), url(data:font/woff2;base64,AAAA)'],
      ['.logo', { background: "url('img/logo.svg')" }],
    ]),
  ])
  assert.match(css, /url\("http:\/\/app\.test\/legacy\/fonts\/s\.woff2"\)/)
  assert.match(css, /url\(data:font\/woff2;base64,AAAA\)/)
  assert.match(css, /url\("http:\/\/app\.test\/legacy\/css\/img\/logo\.svg"\)/)
})

test('rules that need a class or id the content lacks are left out; a list stays when one selector may match', () => {
  const present = new Set(['.rep', '.n', '#lapv'])
  const { css } = frameStyles(
    [
      sheet([
        ['.rep td.n', { color: 'red' }],
        ['.vtab:has(td.vact) td:first-child', { color: 'blue' }],
        ['.other, #lapv .rep', { color: 'green' }],
        ['table:not(.ci) tr:first-child > *', { border: '1px solid' }],
        ['.missing::after', { content: '"x"' }],
      ]),
    ],
    present,
  )
  assert.match(css, /red/)
  assert.match(css, /green/)
  assert.match(css, /border/, 'a class inside :not() is not needed')
  assert.doesNotMatch(css, /blue|"x"/)
})

test('selector lists split at their own commas; what a selector needs lies outside its functions', () => {
  const lists = [
    ['a, b', ['a', 'b']],
    [':is(.a, .b) p, td', [':is(.a, .b) p', 'td']],
    ['[data-x="1,2"] .c', ['[data-x="1,2"] .c']],
    ['  ', []],
  ]
  for (const [text, want] of lists) assert.deepEqual(selectorList(text), want, text)
  const needed = [
    ['.a .b > #c', ['.a', '.b', '#c']],
    ['tr:first-child > *', []],
    ['.a:not(.b):has(.c)', ['.a']],
    ['[class~="z"] .q::after', ['.q']],
    ['.\\31 x .y', ['.y']],
    ['p.-x_1', ['.-x_1']],
  ]
  for (const [selector, want] of needed) assert.deepEqual(needs(selector), want, selector)
})

test('the classes and ids of the content are read from its markup as the engine writes it', () => {
  const cases = [
    ['<div class="a  b\tc"><span id="x"></span></div>', ['.a', '.b', '.c', '#x']],
    ['<svg class="grafik"><rect class="bar"></rect></svg>', ['.grafik', '.bar']],
    ['<p id="r&amp;d" class="q&quot;1"></p>', ['#r&d', '.q"1']],
    ['<td data-class="no" xid="no" class=""></td>', []],
    // a look-alike in a text only adds a name: a rule kept for nothing
    ['<p>tulis class="contoh" di sini</p>', ['.contoh']],
  ]
  for (const [html, want] of cases) assert.deepEqual([...presentInMarkup(html)].sort(), want.sort(), html)
})
