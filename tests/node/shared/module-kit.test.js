import assert from 'node:assert/strict'
import { createRequire } from 'node:module'
import { describe, test } from 'node:test'

import { addSheet, defineModule, exportWorkbook, fileBase, moduleDoc } from '../../../ui/shared/module-kit.js'
import { pressSafe } from '../../../ui/shared/module-views.js'

const ExcelJS = createRequire(import.meta.url)('exceljs')

describe('file-name base', () => {
  test('unsafe characters, blanks, missing project and length', () => {
    const cases = [
      ['Keuangan proyek', 'Jalan: Tahap 1/2', 'Keuangan proyek - Jalan Tahap 1 2'],
      ['Keuangan proyek', '', 'Keuangan proyek - Proyek'],
      ['Keuangan proyek', '   ', 'Keuangan proyek - Proyek'],
      ['Lap', 'a\\b*c?"d<e>f|g', 'Lap - a b c d e f g'],
      ['Lap', 'Ruas  \t Baru', 'Lap - Ruas Baru'],
    ]
    for (const [title, project, want] of cases) assert.equal(fileBase(title, project), want, project)
    const long = fileBase('Laporan keuangan proyek', 'x'.repeat(200))
    assert.equal(long.length, 90)
    // A cut that ends on a blank leaves no blank behind.
    assert.equal(fileBase('A', 'b'.repeat(85) + ' cc'), 'A - ' + 'b'.repeat(85))
  })
})

describe('module document', () => {
  const services = () => {
    const log = { queued: [], toasts: [], changes: 0 }
    return {
      log,
      queue: (ns, key, value) => log.queued.push([ns, key, value]),
      toast: (text, kind) => log.toasts.push([text, kind]),
      onChange: () => log.changes++,
    }
  }

  test('a readable document loads; saving writes the whole document under "d"', () => {
    const s = services()
    const store = moduleDoc('kon', s, 'keuangan proyek')
    const doc = store.load([
      { ns: 'kon', key: 'x', value: '1' },
      { ns: 'kon', key: 'd', value: '{"v":1,"exp":[]}' },
    ])
    assert.deepEqual(doc, { v: 1, exp: [] })
    assert.equal(s.log.toasts.length, 0)
    store.save({ v: 1, exp: [{ id: 'e1' }] })
    assert.deepEqual(s.log.queued, [['kon', 'd', '{"v":1,"exp":[{"id":"e1"}]}']])
    assert.equal(s.log.changes, 1)
    assert.equal(store.load([]), null)
  })

  test('an unreadable document is kept under a side key before the first write and warned once', () => {
    for (const bad of ['{"v":1,"exp":[', '[1,2]', '42', 'null', '']) {
      const s = services()
      const store = moduleDoc('kon', s, 'keuangan proyek', () => 1700000000000)
      assert.equal(store.load([{ ns: 'kon', key: 'd', value: bad }]), null, bad)
      assert.equal(s.log.toasts.length, 1)
      assert.equal(s.log.toasts[0][1], 'err')
      assert.match(s.log.toasts[0][0], /tidak terbaca.*d\.rusak-1700000000000/)
      assert.equal(s.log.queued.length, 0, 'loading writes nothing')
      store.save({ v: 1 })
      store.save({ v: 1, n: 2 })
      assert.deepEqual(s.log.queued, [
        ['kon', 'd.rusak-1700000000000', bad],
        ['kon', 'd', '{"v":1}'],
        ['kon', 'd', '{"v":1,"n":2}'],
      ])
      assert.equal(s.log.toasts.length, 1)
    }
  })

  test('another project drops the pending side key', () => {
    const s = services()
    const store = moduleDoc('kon', s, 'keuangan proyek')
    store.load([{ ns: 'kon', key: 'd', value: 'rusak' }])
    assert.ok(store.pending)
    store.clear()
    store.save({ v: 1 })
    assert.deepEqual(
      s.log.queued.map(q => q[1]),
      ['d'],
    )
  })
})

describe('workbook set-up', () => {
  test('columns, widths, formats, bold frozen header', async () => {
    const wb = new ExcelJS.Workbook()
    const ws = addSheet(wb, 'Kas', [
      ['Tanggal', 12],
      ['Masuk', 18, '#,##0'],
    ])
    ws.addRow(['2026-01-05', 1500])
    const back = new ExcelJS.Workbook()
    await back.xlsx.load(await wb.xlsx.writeBuffer())
    const sheet = back.getWorksheet('Kas')
    assert.deepEqual(
      sheet.columns.map(c => c.width),
      [12, 18],
    )
    assert.equal(sheet.getCell('B2').numFmt, '#,##0')
    assert.equal(sheet.getCell('A1').value, 'Tanggal')
    assert.equal(sheet.getCell('A1').font?.bold, true)
    assert.equal(sheet.views[0].state, 'frozen')
    assert.equal(sheet.views[0].ySplit, 1)
  })

  test('export: missing library, cancelled dialog, saved file', async () => {
    const calls = []
    const base = {
      alertBox: (t, x) => calls.push(['alert', t, x]),
      toast: (t, k) => calls.push(['toast', t, k]),
    }
    await exportWorkbook({ ...base, excel: () => Promise.reject(new Error('x')) }, 'a.xlsx', () => {})
    assert.deepEqual(calls.pop(), [
      'alert',
      'Ekspor Excel tidak tersedia',
      'Pustaka Excel belum dimuat. Buka modul RAB sekali lalu coba lagi.',
    ])
    const fill = wb => addSheet(wb, 'S', [['A', 5]])
    assert.equal(
      await exportWorkbook(
        { ...base, excel: async () => ExcelJS, saveDownload: async () => null },
        'a.xlsx',
        fill,
      ),
      null,
    )
    assert.equal(calls.length, 0)
    let bytes = null
    const saveDownload = async (name, data) => ((bytes = data), 'Keuangan.xlsx')
    assert.equal(
      await exportWorkbook({ ...base, excel: async () => ExcelJS, saveDownload }, 'a.xlsx', fill),
      'Keuangan.xlsx',
    )
    assert.deepEqual(calls.pop(), ['toast', 'Excel Keuangan.xlsx disimpan.', undefined])
    assert.equal(bytes[0], 0x50) // a ZIP
  })
})

describe('a redraw under a press', () => {
  // A view element inside a window. Presses and field events start on the
  // element (its capture listeners see them with their target); releases and
  // clicks reach the window. `focus(f)` says where the focus is once the click
  // has been handled: a field of the view, or none.
  function view() {
    const win = new EventTarget()
    const doc = { defaultView: win, activeElement: null }
    const listeners = {}
    const el = {
      ownerDocument: doc,
      contains: n => n?.inView === true,
      addEventListener: (type, fn) => (listeners[type] ||= []).push(fn),
    }
    const fire = (type, target = el) => {
      for (const fn of listeners[type] || []) fn({ type, target })
    }
    let draws = 0
    const { draw, watch } = pressSafe(() => draws++)
    watch(el)
    return {
      draw,
      get draws() {
        return draws
      },
      press: () => (fire('pointerdown'), fire('mousedown')),
      of: fire,
      at: type => win.dispatchEvent(new Event(type)),
      focus: f => (doc.activeElement = f),
    }
  }
  // A focused control: a field that keeps the focus (a list, a text), or not.
  const field = ({ keeps = true, inView = true } = {}) => ({
    inView,
    isConnected: true,
    matches: () => keeps,
  })
  const nextTask = () => new Promise(r => setTimeout(r, 0))
  const click = v => (v.at('pointerup'), v.at('mouseup'), v.at('click'))

  test('without a press a draw is at once', () => {
    const v = view()
    v.draw()
    assert.equal(v.draws, 1)
    v.at('click') // a click of the keyboard: no press before it
    assert.equal(v.draws, 1)
  })

  test('a draw under a press waits for the click, then runs once', async () => {
    const v = view()
    v.press()
    v.draw() // the field's change, on the press
    v.draw()
    click(v)
    assert.equal(v.draws, 0, 'not before the click has been handled')
    await nextTask()
    assert.equal(v.draws, 1)
    await nextTask()
    assert.equal(v.draws, 1)
  })

  test("the click's own draw runs at once and stands for the waiting one", async () => {
    const v = view()
    v.press()
    v.draw()
    v.at('mouseup')
    v.at('click')
    v.draw() // the clicked action's redraw
    assert.equal(v.draws, 1)
    await nextTask()
    assert.equal(v.draws, 1)
  })

  test('a press that ends without a click draws after its release', async () => {
    for (const end of ['mouseup', 'pointerup', 'pointercancel', 'blur']) {
      const v = view()
      v.press()
      v.draw()
      v.at(end)
      assert.equal(v.draws, 0, end)
      await nextTask()
      assert.equal(v.draws, 1, end)
    }
  })

  test('a press with nothing waiting draws nothing; a second press holds the draw until its own release', async () => {
    const v = view()
    v.press()
    click(v)
    await nextTask()
    assert.equal(v.draws, 0)
    v.press()
    v.draw()
    v.at('mouseup')
    v.press() // a double click
    await nextTask()
    assert.equal(v.draws, 0)
    click(v)
    await nextTask()
    assert.equal(v.draws, 1)
  })

  test('a click into a field of the view holds the draw until the field is changed or left', async () => {
    for (const leave of ['change', 'focusout']) {
      const v = view()
      const list = field()
      v.press()
      v.draw()
      v.focus(list)
      click(v)
      await nextTask()
      assert.equal(v.draws, 0, 'the list stays open: ' + leave)
      v.of(leave, field()) // another field's event
      v.draw()
      await nextTask()
      assert.equal(v.draws, 0, leave)
      v.of(leave, list)
      await nextTask()
      assert.equal(v.draws, 1, leave)
    }
  })

  test('no hold for a button, a field outside the view, or a field the view took away', async () => {
    for (const f of [field({ keeps: false }), field({ inView: false })]) {
      const v = view()
      v.press()
      v.draw()
      v.focus(f)
      click(v)
      await nextTask()
      assert.equal(v.draws, 1)
    }
    const v = view()
    const list = field()
    v.press()
    v.focus(list)
    click(v)
    await nextTask()
    list.isConnected = false
    v.draw()
    assert.equal(v.draws, 1)
  })
})

describe('module made of its parts', () => {
  test('its own members replace the made ones, and a getter among them stays live', () => {
    const st = { view: 'a', model: null }
    const mod = defineModule(
      {},
      {
        name: 'x',
        state: st,
        views: [['a'], ['b']],
        paint() {},
        load() {},
        clear() {},
        members: () => ({
          hide: () => 'own',
          get hasModel() {
            return !!st.model
          },
        }),
      },
    )
    assert.equal(mod.hide(), 'own')
    assert.equal(mod.hasModel, false)
    st.model = {}
    assert.equal(mod.hasModel, true)
    mod.open('b')
    assert.equal(mod.current(), 'b')
    assert.equal(mod._state, st)
  })
})
