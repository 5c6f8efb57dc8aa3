import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { createMockHost } from '../../../../ui/frame/host/host-mock.js'

const fakeWindow = () => ({
  document: {
    title: '',
    documentElement: {
      attrs: {},
      setAttribute(k, v) {
        this.attrs[k] = v
      },
      removeAttribute(k) {
        delete this.attrs[k]
      },
    },
  },
})

describe('mock host lifecycle', () => {
  test('new, save as, reopen and the recent list', async () => {
    const win = fakeWindow()
    const h = createMockHost(win)
    const a = await h.newProject()
    assert.equal(a.path, '/mock/belum-disimpan/proyek-1.taksorajt')
    assert.equal(a.untitled, true)
    assert.equal(a.title, '')
    await h.put([{ ns: 'kon', key: 'd', value: '{"a":1}' }])
    await h.setTitle('Jalan Desa')

    const saved = await h.saveAs('/data/jalan')
    assert.equal(saved.path, '/data/jalan.taksorajt')
    assert.equal(saved.untitled, false)
    assert.equal(saved.title, 'Jalan Desa')
    assert.equal(saved.entries, 1)
    assert.equal(win.__mock.files.has(a.path), false, 'the untitled original is gone')

    await h.close(false)
    assert.equal(await h.info(), null)
    await h.openProject('/data/jalan.taksorajt')
    const st = await h.startup()
    assert.equal(st.version, 'mock')
    assert.deepEqual(
      st.recent.map(r => [r.path, r.title, r.exists]),
      [['/data/jalan.taksorajt', 'Jalan Desa', true]],
    )
    assert.deepEqual(await h.entries(''), [{ ns: 'kon', key: 'd', value: '{"a":1}' }])

    await h.recentRemove('/data/jalan.taksorajt')
    assert.deepEqual((await h.startup()).recent, [])
  })

  test('save as onto the current path only marks it titled', async () => {
    const h = createMockHost(fakeWindow())
    const a = await h.newProject()
    const b = await h.saveAs(a.path)
    assert.equal(b.path, a.path)
    assert.equal(b.untitled, false)
  })

  test('recovery lists other untitled files with rows; close(discard) removes one', async () => {
    const win = fakeWindow()
    win.__mock = { startupOpen: '/x/buka.taksorajt' }
    const h = createMockHost(win)
    const a = await h.newProject()
    await h.put([['legacy.ls', 'rab-jt-v1', '{}']])
    await h.newProject() // empty: never offered
    await h.newProject()
    const st = await h.startup()
    assert.deepEqual(
      st.recovery.map(r => r.path),
      [a.path],
    )
    assert.equal(st.open_path, '/x/buka.taksorajt')

    await h.openProject(a.path)
    await h.close(true)
    assert.equal(win.__mock.files.has(a.path), false)
  })

  test('failures reject with the host texts', async () => {
    const h = createMockHost(fakeWindow())
    await assert.rejects(
      h.openProject('/tidak/ada.taksorajt'),
      e => e === 'File tidak ditemukan: /tidak/ada.taksorajt',
    )
    for (const call of [
      () => h.entries(''),
      () => h.put([]),
      () => h.replaceNs('bim', []),
      () => h.setTitle('x'),
      () => h.putBlob('bim', 'ifc', null),
      () => h.getBlob('bim', 'ifc'),
    ]) {
      await assert.rejects(call(), e => e === 'Belum ada file proyek yang dibuka.')
    }
  })

  test('answers come after a microtask', async () => {
    const h = createMockHost(fakeWindow())
    let settled = false
    const p = h.info().then(() => (settled = true))
    assert.equal(settled, false)
    await p
    assert.equal(settled, true)
  })
})

describe('mock host data', () => {
  test('put, replaceNs and the prefix rule of entries', async () => {
    const h = createMockHost(fakeWindow())
    await h.newProject()
    await h.put([
      { ns: 'legacy.ls', key: 'rab-jt-v1', value: 'v' },
      { ns: 'legacy.idb.ver', key: '"a"', value: '{}' },
      { ns: 'legacyx', key: 'k', value: '1' },
      { ns: 'legacy', key: 'root', value: 'r' },
      { ns: 'bim', key: 'gone', value: 'x' },
      { ns: 'bim', key: 'gone' },
    ])
    assert.deepEqual(
      (await h.entries('legacy')).map(e => `${e.ns}/${e.key}`),
      ['legacy/root', 'legacy.idb.ver/"a"', 'legacy.ls/rab-jt-v1'],
    )
    await h.replaceNs('legacy', [['baru', 'b']])
    assert.deepEqual(
      (await h.entries('legacy')).map(e => `${e.ns}/${e.key}`),
      ['legacy/baru', 'legacy.idb.ver/"a"', 'legacy.ls/rab-jt-v1'],
    )
    assert.equal((await h.entries('bim')).length, 0)
    assert.equal((await h.info()).entries, 4)
  })

  test('blobs are copies; an empty or missing blob reads as null', async () => {
    const h = createMockHost(fakeWindow())
    await h.newProject()
    const bytes = new Uint8Array([1, 2, 3])
    await h.putBlob('bim', 'ifc', bytes)
    bytes[0] = 9
    const back = await h.getBlob('bim', 'ifc')
    assert.deepEqual([...back], [1, 2, 3])
    back[1] = 9
    assert.deepEqual([...(await h.getBlob('bim', 'ifc'))], [1, 2, 3])
    await h.putBlob('bim', 'ifc', new Uint8Array(0))
    assert.equal(await h.getBlob('bim', 'ifc'), null)
    await h.putBlob('bim', 'ifc', null)
    assert.equal(await h.getBlob('bim', 'missing'), null)
  })

  test('dialogs, downloads, links, title and theme', async () => {
    const win = fakeWindow()
    const h = createMockHost(win)
    win.__mock.next.push('/a.xlsx', null)
    assert.equal(await h.pickSave('a.xlsx'), '/a.xlsx')
    assert.equal(await h.pickOpen(), null)
    assert.equal(await h.pickOpenIfc(), null)
    await h.writeFile('/a.xlsx', new Uint8Array(5))
    assert.deepEqual(
      win.__mock.written.map(w => [w.path, w.size]),
      [['/a.xlsx', 5]],
    )
    await h.openExternal('https://contoh.id/video')
    assert.deepEqual(win.__mock.opened, ['https://contoh.id/video'])
    await h.setWindowTitle('Proyek — Taksora Jalantara')
    assert.equal(win.document.title, 'Proyek — Taksora Jalantara')
    await h.setTheme('dark')
    assert.equal(win.document.documentElement.attrs['data-theme'], 'dark')
    await h.setTheme('system')
    assert.equal('data-theme' in win.document.documentElement.attrs, false)
  })
})
