import assert from 'node:assert/strict'
import { test } from 'node:test'

import { GLYPHS } from '../../../../ui/frame/host/icons.js'
import { TABS, TG } from '../../../../ui/legacy/page/tab-ids.js'
import {
  TAB_ICONS,
  VIEW_LABELS,
  entryLabel,
  navGroups,
  tabIcon,
} from '../../../../ui/frame/modules/nav-groups.js'

const groups = TG.map(([name, ids]) => [name, [...ids]])

test("the estimator's groups with every frame view in its place", () => {
  const nav = navGroups(groups)
  const names = nav.map(([name]) => name)
  assert.equal(names[1], 'BIM')
  assert.deepEqual(nav[1][1], ['bim'])
  const of = name => nav.find(([n]) => n === name)[1]
  const plan = of('Perencanaan')
  assert.deepEqual(plan.slice(plan.indexOf('hsd'), plan.indexOf('hsd') + 4), ['hsd', 'hrg', 'nil', 'kal'])
  assert.equal(plan[plan.indexOf('vol') + 1], 'ukur')
  const exec = of('Pelaksanaan')
  assert.equal(exec[exec.indexOf('ter') + 1], 'kon')
  assert.equal(of('Dokumen')[0], 'docs')
  assert.equal(nav.length, TG.length + 1, 'no extra groups')
  // the estimator's own list stays as it was
  assert.deepEqual(
    groups,
    TG.map(([name, ids]) => [name, [...ids]]),
  )
})

test('missing anchors put the views into new last groups', () => {
  const nav = navGroups([['Anggaran', ['rek', 'rab']]])
  assert.deepEqual(nav, [
    ['Anggaran', ['rek', 'rab']],
    ['BIM', ['bim']],
    ['Dokumen', ['docs']],
    ['Keuangan', ['kon']],
    ['Kalkulator lapangan', ['kal']],
    ['Estimasi & penilaian', ['nil']],
    ['Harga & sumber', ['hrg']],
    ['Penampang & STA', ['ukur']],
  ])
})

test('a group whose name begins with "Dokumen" takes docs first', () => {
  const nav = navGroups(
    [
      ['Data', ['set']],
      ['Dokumen & laporan', ['lap']],
    ],
    ['docs'],
  )
  assert.deepEqual(nav, [
    ['Data', ['set']],
    ['Dokumen & laporan', ['docs', 'lap']],
  ])
})

test('only the frame views that exist are put in', () => {
  assert.deepEqual(navGroups(groups, []), groups)
  const nav = navGroups(groups, ['kon'])
  assert.ok(nav.every(([name]) => name !== 'BIM'))
  assert.deepEqual(
    nav.flatMap(([, ids]) => ids).filter(id => VIEW_LABELS[id]),
    ['kon'],
  )
})

test('an empty or missing group list gives only the frame views', () => {
  assert.deepEqual(navGroups(null, ['bim']), [['BIM', ['bim']]])
  assert.deepEqual(navGroups([], ['docs']), [['Dokumen', ['docs']]])
})

test('icons exist for every entry and labels fall back to the id', () => {
  for (const [id, glyph] of Object.entries(TAB_ICONS)) assert.ok(GLYPHS[glyph], `${id}: ${glyph}`)
  for (const [id] of TABS) assert.ok(GLYPHS[tabIcon(id)], id)
  assert.equal(tabIcon('unknown'), 'file-text')
  assert.equal(entryLabel('rab', TABS), 'RAB')
  assert.equal(entryLabel('kon', TABS), 'Keuangan proyek')
  assert.equal(entryLabel('xyz', TABS), 'xyz')
  assert.equal(entryLabel('rab', [['rab', '']]), 'rab')
})
