// The printable back-ups built from state: long groups cut at 400 element
// rows, sections by the first line's division, model text escaped, and the
// station rows only for elements along the axis.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { backupGroups, staRows, volumeBackup } from '../../../../ui/bim/exports/backup.js'
import { emptyState } from '../../../../ui/bim/model/model-state.js'

const geo = (x, w = 1) => ({ V: 1, At: w, Ab: w, dx: w, dy: 1, dz: w, min: [x, 0, 0], max: [x + w, 1, w] })

function state(n) {
  const st = emptyState()
  st.model = {
    file: 'uji.ifc',
    schema: 'IFC4X3_ADD2',
    align: {
      name: 'Sumbu',
      sta0: 0,
      len: 100,
      pts: [
        [0, 0],
        [100, 0],
      ],
    },
  }
  st.storeys = [{ id: 1, name: 'Ruas · Segmen <b>1</b>' }]
  const pipes = Array.from({ length: n }, (_, i) => ({
    id: 100 + i,
    gid: 'g' + i,
    name: 'Pipa ' + i,
    kat: 'Gorong-gorong pipa beton',
    storey: 1,
    q: [{ n: 'Length', k: 'L', v: 10, set: 'Qto' }],
    g: geo(i % 90),
  }))
  const pier = { id: 5, gid: 'p', name: 'Pilar', kat: 'Kolom / dinding pilar', storey: 1, q: [], g: geo(300) }
  st.elements = [...pipes, pier]
  st.byId = new Map(st.elements.map(e => [e.id, e]))
  const culvert = {
    key: 'Ruas · Segmen <b>1</b> | Gorong-gorong pipa beton | D60',
    storey: 'Ruas · Segmen <b>1</b>',
    kat: 'Gorong-gorong pipa beton',
    type: 'D60',
    ids: pipes.map(e => e.id),
  }
  const piers = {
    key: 'Ruas · Segmen <b>1</b> | Kolom / dinding pilar | P',
    storey: 'Ruas · Segmen <b>1</b>',
    kat: 'Kolom / dinding pilar',
    type: 'P',
    ids: [5],
  }
  st.groups = [culvert, piers]
  st.maps = {
    [culvert.key]: [
      { id: 'd0', a: '2.3.(4a)', q: 'len', f: 1 },
      { id: 'd1', a: '3.1.(4)', q: 'dig', f: 1, sec: 'div3' },
    ],
    [piers.key]: [{ id: 'd0', a: '7.1.(4a5)', q: 'vol', f: 1 }],
  }
  st.info = {
    '2.3.(4a)': { n: 'Gorong-gorong pipa beton D60', s: "m'", hs: 1 },
    '3.1.(4)': { n: 'Galian struktur', s: 'm3', hs: 1 },
    '7.1.(4a5)': { n: 'Beton pilar', s: 'm3', hs: 1 },
  }
  return { st, culvert, piers }
}

describe('volume back-up', () => {
  test('a group of 1,200 elements prints 400 rows; a culvert with its excavation stays under drainage', () => {
    const { st, culvert, piers } = state(1200)
    const list = backupGroups(st, [piers, culvert])
    assert.deepEqual(
      list.map(x => x.g.kat),
      ['Gorong-gorong pipa beton', 'Kolom / dinding pilar'],
    )
    const html = volumeBackup(
      st,
      list,
      new Map([
        [culvert.key, ''],
        [piers.key, 'data:image/jpeg;base64,AAAA'],
      ]),
      { proyek: 'Uji <script>', lok: '', now: 0 },
    )
    assert.match(html, /Rincian elemen \(400 pertama dari 1200\)/)
    assert.equal((html.match(/<td class="gid">g\d+<\/td>/g) || []).length, 400)
    const drainage = html.indexOf('<h2>Divisi 2')
    const structure = html.indexOf('<h2>Divisi 7')
    const excavation = html.indexOf('3.1.(4)')
    assert.ok(
      drainage >= 0 && drainage < excavation && excavation < structure,
      'excavation line inside the drainage group',
    )
    assert.equal(html.indexOf('<h2>Divisi 3'), -1)
    // an empty picture drops the picture only
    assert.equal((html.match(/<img /g) || []).length, 1)
    assert.doesNotMatch(html, /<script>|<b>1<\/b>/)
    assert.match(html, /Uji &lt;script&gt;/)
  })
})

describe('station back-up', () => {
  test('only elements of the road divisions near the axis, in station order', () => {
    const { st } = state(3)
    const rows = staRows(st)
    assert.deepEqual(
      rows.map(r => [r.el.id, r.range.s0]),
      [
        [100, 0],
        [101, 1],
        [102, 2],
      ],
    )
    assert.deepEqual(rows[0].q, [
      { a: '2.3.(4a)', s: "m'", v: 10 },
      { a: '3.1.(4)', s: 'm3', v: 1 },
    ])
    st.groups = st.groups.slice(1)
    assert.deepEqual(staRows(st), [], 'a bridge pier alone gives no row')
  })
})
