// The BIM view's markup from the state, without a page: toolbar chip of an
// old import, the part filter and the ticked total, the properties pane's
// states, the changes tab and escaping of model text everywhere.
import assert from 'node:assert/strict'
import { describe, it } from 'node:test'

import { categoryOf } from '../../../../ui/bim/model/classify.js'
import { setTick } from '../../../../ui/bim/model/edits.js'
import { allCodes, groupCost } from '../../../../ui/bim/model/mapping.js'
import { emptyState, rebuild } from '../../../../ui/bim/model/model-state.js'
import { modelDiff, signatures } from '../../../../ui/bim/model/revision.js'
import { money } from '../../../../ui/shared/format.js'
import { box } from '../../lib/bim-module.js'
import * as bar from '../../../../ui/bim/view/bar.js'
import * as boq from '../../../../ui/bim/view/boq.js'
import { foundMarkup } from '../../../../ui/bim/view/picker.js'
import * as props from '../../../../ui/bim/view/props.js'
import * as tabs from '../../../../ui/bim/view/tabs.js'

// The markup's text, as the view puts it into the page.
const ctx = { icon: () => '' }
const barMarkup = st => String(bar.barMarkup(st, ctx))
const boqMarkup = st => String(boq.boqMarkup(st))
const propsMarkup = st => String(props.propsMarkup(st))
const changesMarkup = st => String(tabs.changesMarkup(st))
const HOSTILE = '<img src=x onerror=alert(1)>'

function element(id, storey, name, type, g) {
  const e = {
    id,
    gid: 'G' + id,
    cls: 'IfcFooting',
    name,
    type,
    pdt: '',
    storey,
    mat: 'Beton ' + HOSTILE,
    q: [],
    g,
    fc: 0,
    ahsp: '',
  }
  e.kat = categoryOf(e)
  return e
}

function state({ oldGeo = false, len = 1 } = {}) {
  const st = emptyState()
  st.model = {
    file: 'uji.ifc',
    size: 2 * 1048576,
    schema: 'IFC4',
    project: 'Proyek ' + HOSTILE,
    units: { len },
    imported: 0,
    align: null,
  }
  st.storeys = [
    { id: 1, name: 'Jembatan · Kepala Jembatan A1', elev: 0, kind: 'part', ty: 'ABUTMENT' },
    { id: 2, name: 'Jembatan · Kepala Jembatan A2', elev: 0.001, kind: 'part', ty: 'ABUTMENT' },
  ]
  const g = x => (oldGeo ? { V: 14.4, At: 12 } : box(x, 4, 1.2, 3))
  st.elements = [
    element(10, 1, 'Pile cap A1 ' + HOSTILE, 'Pile cap 3,6 x 10', g(0)),
    element(11, 2, 'Pile cap A2', 'Pile cap 3,6 x 10', g(30)),
  ]
  rebuild(st)
  // every pay item known and priced, as the estimator would answer
  for (const k of allCodes(st)) st.info[k] = { k, n: 'Pekerjaan ' + k, s: 'm3', hs: 1000 }
  return st
}

describe('BIM view markup', () => {
  it('an old import without boxes shows the re-import chip and no derived work', () => {
    const st = state({ oldGeo: true })
    assert.equal(st.derived.length, 0)
    assert.match(barMarkup(st), /impor ulang untuk pekerjaan turunan/)
    assert.doesNotMatch(barMarkup(state()), /impor ulang untuk pekerjaan turunan/)
  })

  it('with a part filter the table lists that part only and totals its ticked groups', () => {
    const st = state()
    st.storey = 1
    const html = boqMarkup(st)
    assert.equal((html.match(/class="bim-row/g) || []).length, 1)
    assert.match(html, /Kepala Jembatan A1/)
    assert.doesNotMatch(html, /Kepala Jembatan A2<\/td>/)
    const g = st.groups.find(x => !x.derived && x.ids.includes(10))
    const cost = groupCost(st, g)
    assert.ok(cost > 0)
    assert.ok(html.includes(money(cost) + '</b>'), 'footer = the shown ticked group')
    setTick(st, [g.key], false)
    assert.ok(boqMarkup(st).includes(money(0) + '</b>'))
  })

  it('the properties pane: model, group, element; millimetre units by name', () => {
    const st = state({ len: 0.001 })
    let html = propsMarkup(st)
    assert.match(html, /Satuan panjang<\/span><span class="pval">milimeter/)
    assert.match(html, /Ukuran<\/span><span class="pval">2,0 MB/)
    st.active = st.groups.find(x => x.ids.includes(10)).key
    html = propsMarkup(st)
    assert.match(html, /Grup BOQ/)
    assert.match(html, /Divisi RAB/)
    st.pickEl = 10
    html = propsMarkup(st)
    assert.match(html, /Elemen terpilih/)
    assert.match(html, /Tidak ada base quantities di elemen ini\./)
    assert.match(html, /Ukuran \(x·y·z\)<\/span><span class="pval">4,00 · 1,20 · 3,00 m/)
    for (const h of [barMarkup(st), boqMarkup(st), html]) assert.ok(!h.includes('<img'), 'escaped')
    assert.ok(html.includes('&lt;img src=x onerror=alert(1)&gt;'))
    assert.match(propsMarkup(emptyState()), /Belum ada model\./)
  })

  it('the changes tab lists new, changed and vanished elements', () => {
    const before = state()
    const sig = signatures(before.elements, before.storeys)
    const st = state()
    st.elements[0].g.V *= 1.05
    st.elements.pop()
    st.elements.push(element(12, 2, 'Pile cap baru', 'Pile cap 3,6 x 10', box(60, 4, 1.2, 3)))
    st.elements[1].gid = 'NEW'
    rebuild(st)
    st.diff = modelDiff(sig, st.elements, 'lama.ifc')
    const html = changesMarkup(st)
    assert.match(html, /Dibanding model sebelumnya \(lama\.ifc\)/)
    assert.match(html, /1 baru · 1 berubah · 1 hilang\./)
    assert.match(html, /<span class="chip new">baru<\/span>/)
    assert.match(html, /<span class="chip chg">berubah<\/span>.*\+0,72 m³/)
    assert.match(html, /<span class="chip bad">hilang<\/span>.*Kepala Jembatan A2.*-14,4 m³/)
    assert.ok(!html.includes('<img'))
  })

  it('states are written out: the tab strip, an expanded row and its ticks', () => {
    const st = state()
    let strip = String(tabs.tabsMarkup(st))
    assert.match(strip, /data-tab="boq" aria-selected="true">BOQ \(\d+ grup\)</)
    assert.match(strip, /data-tab="val" aria-selected="false">Validasi/)
    assert.doesNotMatch(strip, /data-tab="diff"/, 'no changes, no changes tab')
    st.diff = { none: false, neu: [10], chg: [], del: [], cls: {} }
    st.tab = 'diff'
    strip = String(tabs.tabsMarkup(st))
    assert.match(strip, /data-tab="diff" aria-selected="true">Perubahan <span class="chip">1<\/span>/)
    assert.match(strip, /data-tab="boq" aria-selected="false"/)

    const g = st.groups.find(x => x.ids.includes(10))
    assert.match(boqMarkup(st), /aria-expanded="false"/)
    st.open.add(g.key)
    const html = boqMarkup(st)
    assert.match(html, /aria-expanded="true"/)
    assert.match(html, /<tr class="bim-detail" data-g="[^"]+"><td colspan="10"><div class="bim-editor"/)
    assert.ok(html.includes('title="Jembatan · Kepala Jembatan A1">Kepala Jembatan A1</td>'))
    setTick(st, [g.key], false)
    assert.equal((boqMarkup(st).match(/data-a="tick" checked/g) || []).length, st.groups.length - 1)
  })

  it('the picker lists its finds escaped, a tick before the units that suit', () => {
    const found = [
      { k: '7.1.(5)', n: 'Beton ' + HOSTILE, s: 'm3', hs: 1250000 },
      { k: '7.3.(1)', n: 'Baja tulangan', s: 'kg', hs: 15000.5 },
    ]
    const html = String(foundMarkup(found, 'V'))
    assert.equal((html.match(/class="bim-pick-row"/g) || []).length, 2)
    assert.ok(html.includes('<span>✓ m3</span><span class="c-num">Rp 1.250.000</span>'))
    assert.ok(html.includes('<span>kg</span><span class="c-num">Rp 15.001</span>'))
    assert.ok(!html.includes('<img') && html.includes('&lt;img'))
    assert.match(String(foundMarkup([], null)), /^<p class="muted">Tidak ada hasil\./)
  })
})
