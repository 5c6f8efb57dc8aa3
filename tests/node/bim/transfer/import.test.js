// Importing a model into the BIM module: records, bytes, revision comparison
// and the failures that must leave the project as it was.
import assert from 'node:assert/strict'
import { describe, it } from 'node:test'

import { roadModel } from '../../../../bench/bim/model-gen.js'
import { REPLACE_TITLE, SIZE_MISMATCH } from '../../../../ui/bim/transfer/import-ifc.js'
import { g, project, slab, step, zip } from '../../lib/bim-ifc.js'
import { bimInNode, fakeProject, importFile, nodeWorker, sample } from '../../lib/bim-module.js'

const RECORDS = ['model', 'storeys', 'elements', 'diff', 'sel']

// Three slabs in one storey with fixed GlobalIds; `depth` of the middle one.
function slabs({ depth = 2, without = null } = {}) {
  const ids = ["'0000000000000000000A01'", "'0000000000000000000A02'", "'0000000000000000000A03'"]
  const lines = {
    ...project([7]),
    7: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)',
    8: `IFCBUILDINGSTOREY(${g()},$,'Pilar P1',$,$,#6,$,$,.ELEMENT.,0.)`,
    9: `IFCRELAGGREGATES(${g()},$,$,$,#1,(#8))`,
  }
  const made = []
  ;[
    [20, 'Pile cap P1 A', 1.5],
    [30, 'Pile cap P1 B', depth],
    [40, 'Pile cap P1 C', 1.5],
  ].forEach(([n, name, d], i) => {
    if (without === i) return
    const s = slab(n, { x: 4, y: 3, depth: d, name, cls: 'IFCFOOTING', tail: '.PAD_FOOTING.' })
    s[n] = s[n].replace(/^IFCFOOTING\('[^']*'/, 'IFCFOOTING(' + ids[i])
    Object.assign(lines, s)
    made.push('#' + n)
  })
  lines[50] = `IFCRELCONTAINEDINSPATIALSTRUCTURE(${g()},$,$,$,(${made.join(',')}),#8)`
  return step('IFC4', lines)
}

describe('importing a model', () => {
  it('stores the records, then the bytes, and reports with a toast', async () => {
    const t = bimInNode({ files: { '/m/MCON-2.ifc': sample('MCON-2.ifc') } })
    await importFile(t, '/m/MCON-2.ifc')
    assert.deepEqual(t.seen.alerts, [])
    const log = t.project.log
    assert.deepEqual(
      log.filter(x => x.startsWith('queue')),
      RECORDS.map(k => 'queue ' + k),
    )
    assert.ok(log.indexOf('flush') < log.indexOf('blob'), 'records are flushed before the bytes: ' + log)
    assert.deepEqual(Buffer.from(t.project.blob), Buffer.from(sample('MCON-2.ifc')))
    const model = JSON.parse(t.project.rows.get('model'))
    assert.equal(model.file, 'MCON-2.ifc')
    assert.equal(model.size, sample('MCON-2.ifc').length)
    assert.equal(model.schema, t.bim.state.model.schema)
    assert.equal(t.project.rows.has('diff'), false, 'no previous model: no difference')
    const st = t.bim.state
    assert.ok(st.groups.length > 0)
    assert.match(
      t.seen.toasts.at(-1),
      /^MCON-2\.ifc: \d+ elemen, \d+ grup BOQ · kesehatan model (baik|cukup|perlu dicek)/,
    )
    assert.match(t.seen.toasts.at(-1), /\.$/)
    assert.equal(t.seen.changes, 1)
    assert.equal(t.bim.busy, false)
    assert.equal(t.bim.hasModel, true)
  })

  it('a large model is read by one engine: the file is held once at a time', async () => {
    const bytes = roadModel(4.5).bytes
    let made = 0
    const t = bimInNode({
      files: { '/m/besar.ifc': bytes },
      env: { makeWorker: () => (made++, nodeWorker()) },
    })
    await importFile(t, '/m/besar.ifc')
    assert.deepEqual(t.seen.alerts, [])
    assert.equal(made, 1)
    assert.ok(t.bim.state.groups.length > 0)
  })

  it('meshes go to a viewer that can draw them, none to one without WebGL; every batch goes back to the worker', async () => {
    const added = async usable => {
      let worker = null
      const t = bimInNode({
        files: { '/m/d.ifc': sample('DrainageSystem-1-1.ifc') },
        env: { makeWorker: () => (worker = nodeWorker()) },
      })
      let items = 0
      const calls = ['clear', 'setStoreys', 'fit', 'paint', 'highlight', 'select', 'apply', 'filterStorey']
      const viewer = Object.fromEntries(calls.map(k => [k, () => {}]))
      Object.assign(t.bim.state, { viewer: { ...viewer, usable, add: list => (items += list.length) } })
      await importFile(t, '/m/d.ifc')
      assert.deepEqual(t.seen.alerts, [])
      assert.ok(t.bim.state.groups.length > 0)
      // each batch's five buffers, once drawn (or not drawn at all), and nothing else
      const packs = worker.posted.filter(m => m.t === 'mesh').map(m => m.pack)
      assert.ok(packs.length > 0)
      assert.deepEqual(
        worker.given.map(([m, transfer]) => [m.cmd, transfer.length]),
        packs.map(() => ['spent', 5]),
      )
      assert.deepEqual(
        worker.given.map(([, transfer]) => transfer),
        packs.map(p => [p.pos.buffer, p.nor.buffer, p.idx.buffer, p.piece.buffer, p.color.buffer]),
      )
      return items
    }
    assert.ok((await added(true)) > 0)
    assert.equal(await added(false), 0)
  })

  it('a model with nothing countable says so in its toast', async () => {
    const bare = step('IFC4', {
      ...project([7]),
      7: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)',
      8: `IFCBUILDINGSTOREY(${g()},$,'Lantai',$,$,#6,$,$,.ELEMENT.,0.)`,
      9: `IFCRELAGGREGATES(${g()},$,$,$,#1,(#8))`,
    })
    const t = bimInNode({ files: { '/m/kosong.ifc': bare } })
    await importFile(t, '/m/kosong.ifc')
    assert.match(t.seen.toasts.at(-1), /tidak ada elemen yang bisa dihitung di model ini\.$/)
  })

  it('the stored rows give back the same model on reopening', async () => {
    const t = bimInNode({ files: { '/m/d.ifc': sample('DrainageSystem-1-1.ifc') } })
    await importFile(t, '/m/d.ifc')
    const before = t.bim.state
    const keys = before.groups.map(x => x.key)
    const again = bimInNode()
    again.bim.load(t.project.entries())
    const st = again.bim.state
    assert.deepEqual(
      st.groups.map(x => x.key),
      keys,
    )
    assert.equal(st.elements.length, before.elements.length)
    assert.deepEqual(st.val.length, before.val.length)
    const a = before.elements.find(e => e.g)
    const b = st.elements.find(e => e.id === a.id)
    assert.deepEqual(b.g, a.g)
  })

  it('an IFCZIP is unpacked and its .ifc stored; a file that is no STEP is refused', async () => {
    const ifc = sample('Properties-1.ifc')
    const files = {
      '/a.ifczip': zip([
        ['readme.txt', new TextEncoder().encode('baca saya')],
        ['__MACOSX/._model.ifc', new Uint8Array([0, 5, 22, 7])],
        ['model.ifc', ifc],
      ]),
      '/b.ifczip': zip([['catatan.txt', new TextEncoder().encode('x')]]),
      '/c.ifc': new TextEncoder().encode('<?xml version="1.0"?><ifcXML/>'),
    }
    const t = bimInNode({ files })
    await importFile(t, '/a.ifczip')
    assert.deepEqual(t.seen.alerts, [])
    assert.deepEqual(Buffer.from(t.project.blob), Buffer.from(ifc))
    assert.equal(JSON.parse(t.project.rows.get('model')).size, ifc.length)
    assert.doesNotMatch(t.seen.toasts.at(-1), /arsip berisi/)

    const u = bimInNode({ files })
    await importFile(u, '/b.ifczip')
    await importFile(u, '/c.ifc')
    assert.deepEqual(u.seen.alerts, [
      'IFCZIP tidak bisa dibuka: Tidak ada file .ifc di dalam arsip.',
      'Bukan file IFC: File ini bukan file IFC (STEP). Gunakan file .ifc atau .ifczip dari Civil 3D, OpenRoads/OpenBridge, Tekla, Revit, Allplan, atau software model lain. Format ifcXML belum didukung.',
    ])
    assert.equal(u.project.log.length, 0, 'nothing written')
    assert.equal(u.bim.hasModel, false)
  })

  it('an IFCZIP of two models says which one was read; a damaged stored entry is refused', async () => {
    const first = sample('Properties-1.ifc')
    const damaged = Buffer.from(zip([['model.ifc', first]], false))
    damaged[damaged.indexOf(Buffer.from('IFCPROJECT')) + 3] ^= 0x01
    const files = {
      '/dua.ifczip': zip(
        [
          ['jalan/ruas-1.ifc', first],
          ['jalan/ruas-2.ifc', sample('DrainageSystem-1-1.ifc')],
        ],
        false,
      ),
      '/rusak.ifczip': new Uint8Array(damaged),
    }
    const t = bimInNode({ files })
    await importFile(t, '/dua.ifczip')
    assert.deepEqual(t.seen.alerts, [])
    assert.deepEqual(Buffer.from(t.project.blob), Buffer.from(first))
    assert.match(
      t.seen.toasts.at(-1),
      /^dua\.ifczip: .* · arsip berisi 2 file \.ifc, yang dibaca: jalan\/ruas-1\.ifc\.$/,
    )

    const u = bimInNode({ files })
    await importFile(u, '/rusak.ifczip')
    assert.deepEqual(u.seen.alerts, [
      'IFCZIP tidak bisa dibuka: Arsip ZIP rusak (isi tidak cocok dengan CRC-32 yang tercatat).',
    ])
    assert.equal(u.project.log.length, 0, 'nothing written')
  })

  it('a missing file and an unreadable model leave the project as it was', async () => {
    const files = { '/ok.ifc': slabs(), '/bad.ifc': new TextEncoder().encode('ISO-10303-21;\nrusak total') }
    const t = bimInNode({ files, answers: [true, true] })
    await importFile(t, '/hilang.ifc')
    assert.match(t.seen.alerts[0], /^File tidak bisa dibuka: /)
    await importFile(t, '/ok.ifc')
    const rows = new Map(t.project.rows)
    const blob = t.project.blob
    const groups = t.bim.state.groups.map(x => x.key)
    await importFile(t, '/bad.ifc')
    assert.match(t.seen.alerts.at(-1), /^Gagal membaca IFC: /)
    assert.deepEqual(t.project.rows, rows)
    assert.equal(t.project.blob, blob)
    assert.deepEqual(
      t.bim.state.groups.map(x => x.key),
      groups,
    )
    assert.equal(t.bim.state.model.file, 'ok.ifc')
    assert.equal(t.bim.busy, false)
  })

  it('the file goes to the reader and comes back to be stored; a reader that keeps it stores nothing', async () => {
    const read = []
    const a = slabs()
    let back = true
    const t = bimInNode({
      files: { '/a.ifc': a, '/b.ifc': slabs({ depth: 3 }) },
      answers: [true],
      env: {
        makeWorker: () => {
          const w = nodeWorker()
          const post = w.postMessage
          w.postMessage = (msg, transfer) => post(msg?.cmd === 'open' ? { ...msg, back } : msg, transfer)
          return w
        },
      },
    })
    const readFile = t.services.host.readFile
    t.services.host.readFile = async path => (read[read.length] = await readFile(path))
    await importFile(t, '/a.ifc')
    assert.deepEqual(t.seen.alerts, [])
    assert.deepEqual(Buffer.from(t.project.blob), Buffer.from(a))
    assert.equal(read[0].byteLength, 0, 'handed over, not copied')
    const rows = new Map(t.project.rows)
    const blob = t.project.blob
    back = false
    await importFile(t, '/b.ifc')
    assert.deepEqual(t.seen.alerts, ['Gagal membaca IFC: Pembaca IFC gagal dimuat.'])
    assert.deepEqual(t.project.rows, rows)
    assert.equal(t.project.blob, blob)
    assert.equal(t.bim.state.model.file, 'a.ifc')
  })

  it('a failed write of the bytes puts the previous records back', async () => {
    const t = bimInNode({ files: { '/a.ifc': slabs(), '/b.ifc': slabs({ depth: 3 }) }, answers: [true] })
    await importFile(t, '/a.ifc')
    const rows = new Map(t.project.rows)
    t.project.failBlob = 'disk penuh'
    await importFile(t, '/b.ifc')
    assert.match(t.seen.alerts.at(-1), /disk penuh/)
    await t.project.flush()
    assert.deepEqual(t.project.rows, rows)
    assert.equal(t.bim.state.model.file, 'a.ifc')
    assert.equal(t.bim.state.diff, null)
  })

  it('replacing asks first; anything but "Ganti model" keeps the model', async () => {
    const t = bimInNode({ files: { '/a.ifc': slabs(), '/b.ifc': slabs() }, answers: [undefined, false] })
    await importFile(t, '/a.ifc')
    t.project.log.length = 0
    await importFile(t, '/b.ifc')
    await importFile(t, '/b.ifc')
    assert.deepEqual(t.seen.modals, [REPLACE_TITLE, REPLACE_TITLE])
    assert.deepEqual(t.project.log, [])
    assert.equal(t.bim.state.model.file, 'a.ifc')
  })

  it('the reader starts before the file is read, and ends with every way out of the import', async () => {
    const order = []
    const workers = []
    const t = bimInNode({
      files: { '/a.ifc': slabs(), '/b.ifc': slabs() },
      answers: [false],
      env: {
        makeWorker: () => {
          order.push('worker')
          const w = nodeWorker()
          workers.push(w)
          return w
        },
      },
    })
    const readFile = t.services.host.readFile
    t.services.host.readFile = path => (order.push('read'), readFile(path))
    await importFile(t, '/a.ifc')
    assert.deepEqual(order, ['worker', 'read'])
    // a cancelled pick, a missing file, a model kept at the question
    for (const path of [null, '/hilang.ifc', '/b.ifc']) await importFile(t, path)
    assert.equal(workers.length, 4)
    assert.ok(workers.every(w => w.ended))
    assert.equal(t.bim.state.model.file, 'a.ifc')
    assert.equal(t.bim.busy, false)
  })
})

describe('drawing a stored model again', () => {
  it('is refused when the stored bytes do not match the stored model', async () => {
    const t = bimInNode({ files: { '/a.ifc': slabs() } })
    await importFile(t, '/a.ifc')
    const rows = t.project.entries()
    const cut = bimInNode()
    cut.services.host.getBlob = async () => t.project.blob.subarray(0, 100)
    cut.bim.load(rows)
    cut.bim.show()
    for (let i = 0; i < 1000 && !cut.seen.toasts.length; i++) await new Promise(r => setImmediate(r))
    assert.deepEqual(cut.seen.toasts, ['err: ' + SIZE_MISMATCH])
    assert.equal(cut.bim.busy, false)
    assert.equal(cut.bim.state.groups.length, t.bim.state.groups.length, 'the BOQ stays')
  })
})

describe('comparing revisions', () => {
  it('the same file twice stores a difference with none', async () => {
    const t = bimInNode({ files: { '/a.ifc': slabs() }, answers: [true] })
    await importFile(t, '/a.ifc')
    await importFile(t, '/a.ifc')
    const diff = JSON.parse(t.project.rows.get('diff'))
    assert.equal(diff.none, true)
    assert.equal(diff.base, 'a.ifc')
    assert.deepEqual([diff.neu, diff.chg, diff.del, diff.cls], [[], [], [], {}])
    assert.equal(t.bim.state.paint, false)
  })

  it('a 5 % larger element is changed, a small rounding is not, a removed one vanished with its part', async () => {
    const files = {
      '/a.ifc': slabs(),
      '/b.ifc': slabs({ depth: 2.1 }),
      '/c.ifc': slabs({ depth: 2.13 }),
      '/d.ifc': slabs({ without: 0 }),
    }
    const t = bimInNode({ files, answers: [true, true, true, true] })
    await importFile(t, '/a.ifc')
    await importFile(t, '/b.ifc')
    let diff = JSON.parse(t.project.rows.get('diff'))
    assert.equal(diff.none, false)
    assert.equal(diff.chg.length, 1)
    assert.ok(Math.abs(diff.chg[0].dv - 1.2) < 1e-3, 'volume change ' + diff.chg[0].dv)
    assert.equal(diff.cls[diff.chg[0].id], 'chg')
    assert.equal(t.bim.state.paint, true)

    await importFile(t, '/c.ifc') // 2.1 → 2.13: under 2 % of the old volume
    diff = JSON.parse(t.project.rows.get('diff'))
    assert.equal(diff.chg.length, 0)
    assert.equal(diff.none, true)

    await importFile(t, '/d.ifc')
    diff = JSON.parse(t.project.rows.get('diff'))
    assert.equal(diff.del.length, 1)
    assert.equal(diff.del[0].st, 'Pilar P1')
    assert.equal(diff.del[0].n, 'Pile cap P1 A')
    assert.ok(Math.abs(diff.del[0].v - 18) < 1e-3)
  })

  it('a vanished group loses its tick but keeps its mapping, which applies again when it returns', async () => {
    const files = {
      '/a.ifc': slabs(),
      '/x.ifc': step('IFC4', { ...project([7]), 7: 'IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)' }),
    }
    const t = bimInNode({ files, answers: [true, true] })
    await importFile(t, '/a.ifc')
    const st = t.bim.state
    const key = st.groups[0].key
    st.sel = { [key]: false }
    st.maps = { [key]: [{ id: 'u1', a: '7.1.(5a1)', q: 'vol', f: 1, note: '' }] }
    await importFile(t, '/x.ifc')
    assert.deepEqual(JSON.parse(t.project.rows.get('sel')), {})
    assert.ok(Object.hasOwn(t.bim.state.maps, key))
    await importFile(t, '/a.ifc')
    assert.equal(t.bim.state.groups.find(x => x.key === key) != null, true)
    assert.equal(t.bim.state.maps[key][0].id, 'u1')
  })
})

describe('closing during an import', () => {
  it('a pending import never writes into the next project', async () => {
    const first = fakeProject()
    const t = bimInNode({ project: first, files: { '/a.ifc': sample('MCON-2.ifc') } })
    t.seen.pick = '/a.ifc'
    const running = t.bim.importIfc()
    // let the read start, then close the project
    await new Promise(r => setImmediate(r))
    t.bim.clear()
    t.bim.load([])
    await running
    assert.equal(first.log.length, 0, 'nothing written: ' + first.log)
    assert.equal(t.bim.hasModel, false)
    assert.equal(t.bim.busy, false)
    // the next import runs normally
    await importFile(t, '/a.ifc')
    assert.equal(t.bim.hasModel, true)
  })
})
