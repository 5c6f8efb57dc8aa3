// Names and values the frame takes from outside: the proposed project file
// name, the kinds of a new project, the properties pane's fields and the
// tutorial links handed to the system.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { projectFileName, safeName } from '../../../../ui/frame/host/file-name.js'
import { TUTORIAL_URL, isHttps, supportChatLink } from '../../../../ui/frame/host/links.js'
import { NEW_KINDS, estimatorKind, offeredKinds } from '../../../../ui/frame/screens/new-kinds.js'
import { TPL } from '../../../../ui/legacy/tpl-data.js'
import { FIELDS, checkField, fieldText } from '../../../../ui/frame/screens/props-fields.js'

test('safeName', () => {
  const cases = [
    ['', 'Proyek Taksora'],
    [null, 'Proyek Taksora'],
    ['  \t ', 'Proyek Taksora'],
    ['Jalan A/B: Tahap 1', 'Jalan A B Tahap 1'],
    ['a\\b*c?d"e<f>g|h', 'a b c d e f g h'],
    ['a//::b', 'a b'],
    ['baris\nbaru\u0007x', 'baris baru x'],
    ['  Jembatan   Kali  ', 'Jembatan Kali'],
    ['???', 'Proyek Taksora'],
    ['x'.repeat(100), 'x'.repeat(80)],
    // an emoji across the cut goes whole: half of it is no valid file name
    ['x'.repeat(79) + '😀y', 'x'.repeat(79)],
    ['x'.repeat(78) + '😀y', 'x'.repeat(78) + '😀'],
  ]
  for (const [name, want] of cases) assert.equal(safeName(name), want, JSON.stringify(name))
  assert.equal(projectFileName(''), 'Proyek Taksora.taksorajt')
})

test('kinds: the empty project always, templates only when the estimator has them', () => {
  assert.equal(NEW_KINDS.length, 10)
  // The bundle ships a template behind every card, so the start page offers all ten.
  assert.deepEqual(
    offeredKinds().map(k => k.key),
    NEW_KINDS.map(k => k.key),
  )
  assert.deepEqual(
    Object.keys(TPL),
    NEW_KINDS.slice(1).map(k => k.key),
  )
  assert.deepEqual(
    offeredKinds([]).map(k => k.key),
    ['blank'],
  )
  assert.deepEqual(
    offeredKinds([
      ['jmb', 'Jembatan'],
      ['zzz', 'Lain'],
    ]).map(k => k.key),
    ['blank', 'jmb'],
  )
  const templates = [['jbl', 'Jalan baru']]
  const cases = [
    ['blank', 'blank'],
    ['jbl', 'jbl'],
    ['ovl', 'blank'],
    ['ifc', 'blank'],
    ['xls', 'blank'],
    [undefined, 'blank'],
  ]
  for (const [kind, want] of cases) assert.equal(estimatorKind(kind, templates), want, String(kind))
})

describe('properties pane fields', () => {
  const field = key => FIELDS.find(f => f.key === key)
  const ppn = field('ppn')

  test('percent values are read as the estimator reads them', () => {
    const cases = [
      ['11,5', 11, { ok: true, change: true, text: '11,5' }],
      ['11.5', 11, { ok: true, change: true, text: '11.5' }],
      [' 12 ', 11, { ok: true, change: true, text: '12' }],
      ['0', 11, { ok: true, change: true, text: '0' }],
      ['100', 11, { ok: true, change: true, text: '100' }],
      ['11', 11, { ok: true, change: false, text: '11' }],
      ['11,0', 11, { ok: true, change: false, text: '11,0' }],
      ['120', 11, { ok: false }],
      ['abc', 11, { ok: false }],
      ['12abc', 11, { ok: false }],
      ['-1', 11, { ok: false }],
      ['', 11, { ok: false }],
    ]
    for (const [typed, current, want] of cases) assert.deepEqual(checkField(ppn, typed, current), want, typed)
  })

  test('text fields are trimmed and compared as text', () => {
    const name = field('proyek')
    assert.deepEqual(checkField(name, '  Jalan Baru ', 'Jalan'), {
      ok: true,
      change: true,
      text: 'Jalan Baru',
    })
    assert.deepEqual(checkField(name, 'Jalan', 'Jalan'), { ok: true, change: false, text: 'Jalan' })
    assert.deepEqual(checkField(field('ta'), '2026', undefined), { ok: true, change: true, text: '2026' })
    assert.deepEqual(checkField(name, '', undefined), { ok: true, change: false, text: '' })
  })

  test('shown values use a decimal comma', () => {
    assert.equal(fieldText(ppn, 11.5), '11,5')
    assert.equal(fieldText(ppn, undefined), '')
    assert.equal(fieldText(field('ta'), 2026), '2026')
    assert.deepEqual(
      FIELDS.map(f => f.label),
      ['Nama proyek', 'Lokasi', 'Tahun anggaran', 'Pemilik / client', 'BU & K (%)', 'PPN (%)'],
    )
  })
})

test('only secure web addresses go to the system handler', () => {
  const cases = [
    ['https://www.example.id/watch?v=1', true],
    ['HTTPS://EXAMPLE.ID/', true],
    ['http://example.id/', false],
    ['javascript:alert(1)', false],
    ['file:///etc/passwd', false],
    ['//example.id/x', false],
    ['', false],
    [null, false],
  ]
  for (const [url, want] of cases) assert.equal(isHttps(url), want, String(url))
  assert.ok(isHttps(TUTORIAL_URL))
  assert.equal(supportChatLink('a & b?'), supportChatLink('') + 'a%20%26%20b%3F')
})
