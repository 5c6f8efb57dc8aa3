import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import vm from 'node:vm'

import { filtersFor, toBytes } from '../../../../ui/frame/host/files.js'
import { desktopHost, host, saveDownload } from '../../../../ui/frame/host/host.js'

describe('filtersFor', () => {
  const cases = [
    ['Laporan.XLSX', [{ name: 'Excel', extensions: ['XLSX'] }]],
    ['rab.xls', [{ name: 'Excel', extensions: ['xls'] }]],
    ['model.ifc', [{ name: 'IFC', extensions: ['ifc'] }]],
    ['halaman.htm', [{ name: 'Halaman HTML', extensions: ['htm'] }]],
    ['proyek.json', [{ name: 'File proyek versi HTML (JSON)', extensions: ['json'] }]],
    ['arsip.tar.gz', [{ name: 'GZ', extensions: ['gz'] }]],
    ['README', []],
    ['akhir-titik.', []],
    ['nama.x-y', []],
    ['', []],
  ]
  for (const [name, want] of cases) test(JSON.stringify(name), () => assert.deepEqual(filtersFor(name), want))
})

describe('toBytes', () => {
  test('a view into a larger buffer gives only the viewed bytes, copied', async () => {
    const whole = new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8])
    const view = whole.subarray(2, 5)
    const out = await toBytes(view)
    assert.deepEqual([...out], [3, 4, 5])
    assert.equal(out.buffer.byteLength, 3)
    whole[2] = 99
    assert.equal(out[0], 3)
    const dv = await toBytes(new DataView(whole.buffer, 6, 2))
    assert.deepEqual([...dv], [7, 8])
  })

  test('arrays and buffers from another realm become arrays of this realm', async () => {
    const other = vm.runInNewContext(
      '({ buf: new Uint8Array([9, 8, 7]).buffer, view: new Uint16Array([1, 2]), ab: new ArrayBuffer(2) })',
    )
    assert.equal(other.buf instanceof ArrayBuffer, false)
    const fromBuf = await toBytes(other.buf)
    assert.ok(fromBuf instanceof Uint8Array)
    assert.deepEqual([...fromBuf], [9, 8, 7])
    const fromView = await toBytes(other.view)
    assert.ok(fromView instanceof Uint8Array)
    assert.equal(fromView.length, 4)
    assert.deepEqual([...(await toBytes(other.ab))], [0, 0])
  })

  test('texts, blobs and other values', async () => {
    const dec = async v => new TextDecoder().decode(await toBytes(v))
    assert.equal(await dec('Rp 1.000 – é'), 'Rp 1.000 – é')
    assert.equal(await dec(new Blob(['isi blob'])), 'isi blob')
    assert.equal(await dec(null), '')
    assert.equal(await dec(undefined), '')
    assert.equal(await dec(42), '42')
  })
})

// A recording stand-in for the desktop window's page object.
function fakePage(replies = {}) {
  const calls = []
  const win = { title: null, theme: 'unset' }
  const page = {
    calls,
    win,
    core: {
      invoke: async (cmd, args, options) => {
        calls.push({ cmd, args, options })
        if (cmd in replies) return replies[cmd]
        return null
      },
    },
    dialog: {
      open: async o => (calls.push({ dialog: 'open', o }), '/x/a.taksorajt'),
      save: async o => (calls.push({ dialog: 'save', o }), page.saveAnswer),
    },
    opener: { openUrl: async url => calls.push({ url }) },
    window: {
      getCurrentWindow: () => ({
        setTitle: async t => (win.title = t),
        setTheme: async t => (win.theme = t),
        onCloseRequested: async cb => ((win.onClose = cb), () => {}),
      }),
    },
    saveAnswer: null,
  }
  return page
}

describe('desktop host', () => {
  test('commands carry the argument keys of the channel', async () => {
    const page = fakePage()
    const h = desktopHost(page)
    await h.openProject('/a b/p.taksorajt')
    await h.close(true)
    await h.entries('legacy')
    await h.put([{ ns: 'kon', key: 'd', value: '{}' }])
    await h.replaceNs('legacy.ls', [['rab-jt-v1', 'x']])
    await h.setTitle('Jalan')
    assert.deepEqual(
      page.calls.map(c => [c.cmd, c.args]),
      [
        ['project_open', { path: '/a b/p.taksorajt' }],
        ['project_close', { discard: true }],
        ['project_entries', { prefix: 'legacy' }],
        ['project_put', { entries: [{ ns: 'kon', key: 'd', value: '{}' }] }],
        ['project_replace_ns', { ns: 'legacy.ls', entries: [['rab-jt-v1', 'x']] }],
        ['project_set_title', { title: 'Jalan' }],
      ],
    )
  })

  test('raw bodies travel with percent-encoded headers', async () => {
    const page = fakePage()
    const h = desktopHost(page)
    const path = 'C:\\Data Proyek\\#1 100% Jembatan é.xlsx'
    const bytes = new Uint8Array([1, 2])
    await h.writeFile(path, bytes)
    await h.putBlob('bim', 'ifc', bytes)
    await h.putBlob('bim', 'ifc', null)
    const [write, put, del] = page.calls
    assert.equal(write.cmd, 'export_write')
    assert.equal(write.args, bytes)
    assert.equal(decodeURIComponent(write.options.headers['x-path']), path)
    assert.match(write.options.headers['x-path'], /^[\x21-\x7e]+$/)
    assert.deepEqual(
      [put.cmd, put.args, put.options.headers],
      ['project_put_blob', bytes, { 'x-ns': 'bim', 'x-key': 'ifc' }],
    )
    assert.equal(del.args, null)
  })

  test('raw replies become byte arrays; an empty blob is none', async () => {
    const h = desktopHost(
      fakePage({ project_get_blob: new ArrayBuffer(0), read_file_bytes: new Uint8Array([5, 6]).buffer }),
    )
    assert.equal(await h.getBlob('bim', 'ifc'), null)
    assert.deepEqual([...(await h.readFile('/m.ifc'))], [5, 6])
    const h2 = desktopHost(fakePage({ project_get_blob: new Uint8Array([1]).buffer }))
    assert.deepEqual([...(await h2.getBlob('bim', 'ifc'))], [1])
  })

  test('dialogs, opener and window', async () => {
    const page = fakePage()
    const h = desktopHost(page)
    await h.pickOpen()
    await h.pickSave('Rekap.CSV')
    await h.pickOpenIfc()
    await h.openExternal('https://contoh.id')
    await h.setTheme('system')
    assert.equal(page.win.theme, null)
    await h.setTheme('dark')
    assert.equal(page.win.theme, 'dark')
    await h.setWindowTitle('A — Taksora Jalantara')
    assert.equal(page.win.title, 'A — Taksora Jalantara')
    const [open, save, ifc, url] = page.calls
    assert.deepEqual(open.o, {
      multiple: false,
      directory: false,
      filters: [{ name: 'Proyek Taksora Jalantara', extensions: ['taksorajt'] }],
    })
    assert.deepEqual(save.o, { defaultPath: 'Rekap.CSV', filters: [{ name: 'CSV', extensions: ['CSV'] }] })
    assert.deepEqual(ifc.o.filters, [{ name: 'Model IFC', extensions: ['ifc', 'IFC', 'ifczip', 'IFCZIP'] }])
    assert.equal(url.url, 'https://contoh.id')
  })

  test('a failing command rejects with the host text itself', async () => {
    const page = fakePage()
    page.core.invoke = async () => {
      throw 'Belum ada file proyek yang dibuka.'
    }
    await assert.rejects(desktopHost(page).put([]), e => e === 'Belum ada file proyek yang dibuka.')
  })
})

describe('saveDownload (test host in node)', () => {
  test('a cancelled dialog writes nothing and answers null', async () => {
    globalThis.__mock.written.length = 0
    assert.equal(await saveDownload('a.csv', 'x'), null)
    assert.equal(globalThis.__mock.written.length, 0)
  })

  test('a chosen path is written and answered by its base name', async () => {
    globalThis.__mock.next.push('C:\\Users\\ani\\Rekap RAB.csv')
    assert.equal(await saveDownload('Rekap RAB.csv', 'a;b'), 'Rekap RAB.csv')
    const [w] = globalThis.__mock.written
    assert.equal(w.path, 'C:\\Users\\ani\\Rekap RAB.csv')
    assert.equal(new TextDecoder().decode(w.bytes), 'a;b')
    assert.equal(host.isRarevuz, false)
  })
})
