import { test, mock } from 'node:test'
import assert from 'node:assert/strict'
import { IDBFactory } from 'fake-indexeddb'
import { S, replaceState, setDB, seed, hooks, buildHM } from '../../../../ui/legacy/core/state.js'
import { calc } from '../../../../ui/legacy/core/calc.js'
import { initDB } from '../../../../ui/legacy/core/db-merge.js'
import { env as pageEnv, persistInit } from '../../../../ui/legacy/persist/env.js'
import { parts, applyCloud, clearContent, hashStr, metaOf } from '../../../../ui/legacy/persist/parts.js'
import {
  vDo,
  verSave,
  verRestore,
  trashRestore,
  verList,
  kindLabel,
} from '../../../../ui/legacy/persist/versions.js'
import {
  save,
  saveNow,
  SV,
  svView,
  loadState,
  beforeReplace,
  installFlush,
  verManual,
  K,
  heldText,
  releaseHeld,
} from '../../../../ui/legacy/persist/autosave.js'
import {
  backupAll,
  restoreFile,
  restoreChosen,
  importProject,
  saveProjectFile,
  bkInfo,
  plGet,
  readProj,
} from '../../../../ui/legacy/persist/files.js'
import { DB_OLD, DB_NEW } from '../../fixtures/legacy-db.js'

const change = save

function memLS() {
  const m = new Map()
  return {
    m,
    getItem: k => (m.has(k) ? m.get(k) : null),
    setItem(k, v) {
      m.set(k, String(v))
    },
    removeItem: k => m.delete(k),
  }
}

// A page of its own: storage, version store, photo store and the other areas faked.
function page(extra = {}) {
  const ls = memLS(),
    toasts = [],
    photoStore = new Map(),
    switched = []
  const env = {
    ls,
    idb: new IDBFactory(),
    toasts,
    photoStore,
    switched,
    toast: m => toasts.push(m),
    photos: {
      get: async id => photoStore.get(id) ?? null,
      put: async (id, u) => {
        photoStore.set(id, u)
      },
    },
    newPid: () => 'pn' + switched.length,
    metaNow: () => ({
      id: S.pid,
      n: S.set.proyek || '(tanpa nama)',
      tot: calc().total,
      ni: S.rab.length,
      up: Date.now(),
    }),
    async switchProj(pid, pt) {
      switched.push({ pid, pt, versions: await vDo('getAll') })
      S.pid = pid
      clearContent()
      await applyCloud(pt)
    },
    download: async name => name,
    fname: b => b + ' ' + S.set.proyek,
    audit: () => {},
    updMeta: () => {},
    onStatus: () => {},
    ...extra,
  }
  persistInit(env)
  return pageEnv
}

function quiet(fn) {
  const s = hooks.save
  hooks.save = () => {}
  try {
    return fn()
  } finally {
    hooks.save = s
  }
}

// A priced project with a custom item, a manual analysis and an edited basic item.
function project(pid = 'p1') {
  quiet(() => {
    setDB(DB_NEW)
    replaceState(seed())
    initDB()
    const price = { L01: 20000, L02: 25000, L03: 30000, E10: 600000, E35: 400000, M12: 1650.5 }
    for (const r of S.hsd) if (price[r.k]) r.h = price[r.k]
    S.hsd.find(r => r.k === 'L01').a = 1
    S.hsd.find(r => r.k === 'M02').n = 'Batu kali belah'
    S.hsd.push({ k: 'Kost-1', n: 'Cat marka', s: 'kg', h: 45000, t: 'B' })
    S.ahsp.push({
      k: 'AM.001',
      n: 'Marka',
      s: 'm2',
      d: '',
      u: 1,
      c: [
        { k: 'Kost-1', q: 1.2 },
        { k: 'L01', q: 0.1 },
      ],
    })
    S.set.rhs = 10
    S.pid = pid
    S.set.proyek = 'Jalan Lingkar'
    const b = S.bag[0].id
    S.rab = [
      { id: 'r1', a: '3.1.(1)', v: 1200.5, b },
      { id: 'r2', a: 'AM.001', v: 350, b },
      {
        id: 'r3',
        a: '2.2.(1)',
        v: 75,
        b,
        vm: 'r',
        bv: [{ d: 'A', n: '', p: '', l: '', t: '', v: '75', k: 0 }],
      },
    ]
    S.log = [
      {
        id: 'g1',
        d: '2026-01-05',
        f: [
          { id: 'f1', c: 'Galian' },
          { id: 'f2', c: '' },
        ],
      },
    ]
    buildHM()
  })
}

const idle = async (n = 60) => {
  for (let i = 0; i < n; i++) await new Promise(r => setImmediate(r))
}
const copy = o => JSON.parse(JSON.stringify(o))

test('fingerprint', () => {
  assert.equal(hashStr(''), 'ztntfp')
  assert.equal(hashStr('abc'), '7aigaz')
  assert.notEqual(hashStr('ab'), hashStr('ba'))
})

test('ten edits within 400 ms give one write, 500 ms after the last', () => {
  const env = page()
  project()
  let writes = 0
  const set = env.ls.setItem
  env.ls.setItem = (k, v) => {
    if (k === K.state) writes++
    set(k, v)
  }
  mock.timers.enable({ apis: ['setTimeout', 'Date'], now: 0 })
  try {
    for (let i = 0; i < 10; i++) {
      S.set.proyek = 'Edit ' + i
      change()
      assert.equal(SV.st, 'busy')
      if (i < 9) mock.timers.tick(40)
    }
    mock.timers.tick(499)
    assert.equal(writes, 0)
    mock.timers.tick(1)
    assert.equal(writes, 1)
    assert.equal(SV.st, 'ok')
    mock.timers.tick(5000)
    assert.equal(writes, 1)
  } finally {
    mock.timers.reset()
  }
  const stored = JSON.parse(env.ls.getItem(K.state))
  assert.equal(stored.set.proyek, 'Edit 9')
  assert.deepEqual(
    stored.ahsp.map(a => a.k),
    ['AM.001'],
  ) // built-in analyses are not stored
  assert.equal(stored.dbv, 'JT-2026.2')
})

test('a failed write is reported, with a toast only the first time', () => {
  const env = page()
  project()
  env.ls.setItem = (k, v) => env.ls.m.set(k, String(v).slice(0, 100)) // silently cut
  assert.equal(saveNow(), false)
  assert.deepEqual([SV.st, SV.err], ['err', 'browser menolak penyimpanan'])
  assert.deepEqual(env.toasts, ['Data gagal disimpan di browser. Simpan file cadangan sekarang.'])
  assert.equal(svView().text, '⚠ Gagal menyimpan: browser menolak penyimpanan')
  assert.equal(svView().short, '⚠ Gagal simpan')
  assert.equal(svView().title, 'Data terakhir belum tersimpan. Simpan file proyek sekarang (Ctrl+S).')

  env.ls.setItem = () => {
    throw Object.assign(new Error('The quota has been exceeded.'), { name: 'QuotaExceededError' })
  }
  assert.equal(saveNow(), false)
  assert.equal(SV.err, 'penyimpanan browser penuh')
  assert.equal(env.toasts.length, 1)

  env.ls.setItem = (k, v) => env.ls.m.set(k, String(v))
  assert.equal(saveNow(), true)
  assert.equal(SV.st, 'ok')
  assert.match(svView().text, /^✓ Tersimpan \d\d\.\d\d$/)
})

test('reading the stored state at page load', () => {
  const env = page()
  const cases = [
    [null, 'Proyek contoh', false],
    ['{"hsd":[],"set":{"proyek":"Tersimpan"}}', 'Tersimpan', false],
    ['{"hsd":[', 'Proyek contoh', true],
    ['null', 'Proyek contoh', false],
    // Parts of the wrong shape are as unreadable as text that does not parse: never a page
    // stopped later on, never a sample project in place of the stored one.
    ['{"set":{"proyek":"Tanpa harga dasar"}}', 'Proyek contoh', true],
    ['{"hsd":[],"set":{"proyek":"A"},"ahsp":7}', 'Proyek contoh', true],
    ['{"hsd":[],"set":5}', 'Proyek contoh', true],
    ['{"hsd":[],"set":{"proyek":["A"]}}', 'Proyek contoh', true],
    ['{"hsd":[{"k":101,"n":"Pekerja","h":"15.000"}],"set":{"proyek":2026}}', 2026, false],
    [
      '{"hsd":[],"set":{"proyek":"A"},"rab":' + '['.repeat(100000) + ']'.repeat(100000) + '}',
      'Proyek contoh',
      true,
    ],
    ['{"hsd":[],"set":{"proyek":"A"},"rab":{"r":[]}}', 'Proyek contoh', true],
    ['{"hsd":[7],"set":{"proyek":"A"}}', 'Proyek contoh', true],
    ['{"hsd":[],"set":{"proyek":"A"},"ahsp":[{"k":"X","c":{"k":"L01"}}]}', 'Proyek contoh', true],
    ['{"hsd":[],"set":{"proyek":"A"},"rab":[{"id":"r1","a":"X","v":{"n":1}}]}', 'Proyek contoh', true],
    ['{"hsd":[],"set":{"proyek":"A"},"log":{}}', 'Proyek contoh', true],
    ['[1,2]', 'Proyek contoh', true],
    [
      '{"hsd":[{"k":"L01","n":"Pekerja","s":"jam","h":"15000"}],"set":{"proyek":"Lengkap"},"ahsp":[{"k":"M.1","c":[{"k":"L01","q":"0,5"}]}],"rab":[{"id":"r1","a":"M.1","v":"2","b":"b0","u":null}],"bag":[{"id":"b0","n":"Umum"}],"mon":{},"revs":[],"log":[],"aud":{"L":[]}}',
      'Lengkap',
      false,
    ],
  ]
  for (const [text, name, corrupt] of cases) {
    env.ls.m.clear()
    if (text != null) env.ls.m.set(K.state, text)
    const r = loadState()
    assert.equal(S.set.proyek, name, String(text).slice(0, 80))
    assert.equal(r.corrupt || false, corrupt, String(text).slice(0, 80))
    // An unreadable state is kept as it stands: no write reaches it until start-up secured it.
    assert.equal(heldText(), corrupt ? text : null, String(text).slice(0, 80))
    if (corrupt) {
      assert.equal(saveNow(), false)
      assert.equal(env.ls.m.get(K.state), text)
    }
  }
  releaseHeld()
})

test('parts travel through JSON and keep the total', async () => {
  page()
  project()
  // a lock whose copy differs from the database
  S.set.lock = {
    v: 'JT-2026.1',
    t: '2026-01-02',
    a: { '3.1.(1)': { n: 'Galian Biasa', s: 'm3', d: '', g: '', c: [{ k: 'L01', q: 0.05, n: 'Pekerja' }] } },
  }
  quiet(() => initDB())
  const total = calc().total,
    hsd = copy(S.hsd),
    rab = copy(S.rab)
  const text = JSON.stringify(parts())
  const pt = JSON.parse(text)
  assert.deepEqual(pt.hsd.au, ['L01'])
  assert.deepEqual(
    pt.hsd.c.map(r => r.k),
    ['M02', 'Kost-1'],
  )
  assert.equal(pt.hsd.p.L01, 20000)
  assert.equal('M01a' in pt.hsd.p, false) // unpriced items are left out
  assert.equal(metaOf(pt).tot, total)

  // another project opens, then the parts are loaded into it
  quiet(() => {
    replaceState(seed())
    initDB()
  })
  assert.notEqual(calc().total, total)
  clearContent()
  await applyCloud(JSON.parse(text))
  assert.equal(calc().total, total)
  assert.deepEqual(S.hsd, hsd)
  assert.deepEqual(S.rab, rab)
  assert.equal(S.ahsp.find(a => a.k === '3.1.(1)').lk, 1)

  // parts without the lock drop its overlay
  const unlocked = JSON.parse(text)
  delete unlocked.main.set.lock
  clearContent()
  await applyCloud(unlocked)
  assert.equal(S.ahsp.find(a => a.k === '3.1.(1)').lk, undefined)
  assert.equal(calc().total, metaOf(unlocked).tot)
  assert.equal(metaOf({ rab: { r: [{ a: '3.1.(1)', v: 'x' }] }, hsd: null }).tot, 0)
})

test('automatic versions: after 4 s, at most one per 10 minutes, only on change', async () => {
  const env = page()
  project('pAuto')
  mock.timers.enable({ apis: ['setTimeout', 'Date'], now: 1_000_000 })
  const autos = async () => (await vDo('getAll')).filter(r => r.kind === 'auto')
  try {
    change()
    mock.timers.tick(3999)
    await idle()
    assert.equal((await autos()).length, 0)
    mock.timers.tick(1)
    await idle()
    const [first] = await autos()
    assert.deepEqual([first.pid, first.kind, first.n, first.ni], ['pAuto', 'auto', 'Jalan Lingkar', 3])
    assert.equal(first.tot, calc().total)
    assert.equal(first.h, hashStr(JSON.stringify(parts())))

    S.rab[0].v = 10
    change()
    mock.timers.tick(60000)
    await idle()
    assert.equal((await autos()).length, 1) // within 10 minutes

    mock.timers.tick(600000)
    change()
    mock.timers.tick(4000)
    await idle()
    assert.equal((await autos()).length, 2)

    mock.timers.tick(600000)
    change() // nothing changed since the last version
    mock.timers.tick(4000)
    await idle()
    assert.equal((await autos()).length, 2)
  } finally {
    mock.timers.reset()
  }
  assert.equal(env.toasts.length, 0)
})

test('retention per kind', async () => {
  page()
  project('pRet')
  const rec = (id, pid, kind, t) =>
    vDo('put', { id, pid, kind, t, label: '', n: 'x', tot: 0, ni: 0, size: 2, h: 'h', data: {} })
  const now = Date.now()
  for (let i = 0; i < 25; i++) await rec('a' + String(i).padStart(2, '0'), 'pRet', 'auto', now - 1e6 + i)
  for (let i = 0; i < 3; i++) await rec('m' + i, 'pRet', 'manual', now - 2e6 + i)
  for (let i = 0; i < 2; i++) await rec('o' + i, 'pOther', 'auto', now - 3e6 + i)
  await verSave('auto')
  const all = await vDo('getAll')
  const of = (pid, kind) => all.filter(r => r.pid === pid && r.kind === kind)
  assert.equal(of('pRet', 'auto').length, 25)
  assert.equal(
    all.some(r => r.id === 'a00'),
    false,
  )
  assert.equal(
    all.some(r => r.id === 'a01'),
    true,
  )
  assert.equal(of('pRet', 'manual').length, 3)
  assert.equal(of('pOther', 'auto').length, 2)

  // the trash: 50 over all projects and nothing older than 30 days
  for (let i = 0; i < 50; i++)
    await rec('t' + String(i).padStart(2, '0'), 'p' + (i % 4), 'hapus', now - 50 + i)
  await rec('old', 'pX', 'hapus', now - 31 * 86400000)
  await verSave('hapus', '', parts(), 'pGone', 'Dihapus')
  const trash = (await vDo('getAll')).filter(r => r.kind === 'hapus')
  assert.equal(trash.length, 50)
  assert.equal(
    trash.some(r => r.id === 'old' || r.id === 't00'),
    false,
  )
  assert.equal(kindLabel('reset'), 'Sebelum dikosongkan')
  assert.equal(kindLabel('bim'), 'bim')
})

test('every restore keeps the replaced content as a version first', async () => {
  const env = page()
  project('pR')
  const v = await verManual('Sebelum revisi harga')
  assert.equal(v.label, 'Sebelum revisi harga')
  assert.equal(env.toasts.pop(), 'Versi disimpan.')
  S.rab.pop()
  const current = copy(parts())

  await verRestore(v, false)
  let sw = env.switched.at(-1)
  assert.equal(sw.pid, 'pR')
  const pre = sw.versions.find(r => r.kind === 'pre')
  assert.deepEqual(pre.data, current)
  assert.match(pre.label, /^Otomatis sebelum memulihkan versi /)
  assert.equal(S.rab.length, 3)
  assert.match(
    env.toasts.pop(),
    /^Proyek dikembalikan ke versi .*Kondisi sebelumnya disimpan sebagai versi “Sebelum pemulihan”\.$/,
  )

  S.set.proyek = 'Sesudah'
  await verRestore(v, true)
  sw = env.switched.at(-1)
  assert.equal(sw.pid, 'pn1')
  assert.equal(sw.versions.filter(r => r.kind === 'pre').length, 2)
  assert.equal(sw.versions.find(r => r.kind === 'pre' && r.data.main.set.proyek === 'Sesudah').pid, 'pR')
  assert.equal(S.set.proyek, 'Jalan Lingkar (dipulihkan)')
  assert.equal(env.toasts.pop(), 'Versi dipulihkan sebagai proyek baru. Proyek lain tidak berubah.')

  // the trash: restored as a new project, with a version first, then the record goes
  const gone = await verSave(
    'hapus',
    '',
    { ...parts(), lf: { f1: 'data:image/jpeg;base64,AAA' } },
    'pDel',
    'Dihapus',
  )
  await trashRestore(gone)
  sw = env.switched.at(-1)
  assert.ok(sw.versions.some(r => r.kind === 'pre' && r.pid === 'pn1'))
  assert.equal(env.photoStore.get('f1'), 'data:image/jpeg;base64,AAA')
  assert.equal(
    (await verList()).some(r => r.id === gone.id),
    false,
  )
})

test('a database migration that drops rows stores the old content first', async () => {
  page()
  quiet(() => {
    setDB(DB_OLD)
    replaceState(seed())
    initDB()
    S.pid = 'pMig'
    S.rab = [
      { id: 'r1', a: '3.1.(9)', v: 5, b: S.bag[0].id },
      { id: 'r2', a: '3.1.(1)', v: 5, b: S.bag[0].id },
    ]
    setDB(DB_NEW)
    initDB({ beforeReplace })
  })
  assert.equal(S.rab.length, 1)
  await idle()
  const [v] = (await vDo('getAll')).filter(r => r.kind === 'migrasi')
  assert.deepEqual(
    v.data.rab.r.map(r => r.a),
    ['3.1.(9)', '3.1.(1)'],
  )
  assert.equal(v.pid, 'pMig')
  assert.equal(kindLabel(v.kind), 'Sebelum pembaruan database')
})

test('project files of other editions are refused', async () => {
  const env = page()
  project('pImp')
  const cases = [
    [
      '{"app":"rab-ahsp","ver":1}',
      'File ini file proyek Taksora Gedungara. Database AHSP-nya berbeda, jadi tidak bisa dibuka di Taksora Jalantara.',
    ],
    [
      '{"app":"rab-trt","ver":1}',
      'File ini file proyek Taksora Tirtara. Database AHSP-nya berbeda, jadi tidak bisa dibuka di Taksora Jalantara.',
    ],
    ['{"app":"rab-jt-backup","ver":1}', 'File ini bukan file proyek Taksora Jalantara.'],
    ['{"app":"constructor"}', 'File ini bukan file proyek Taksora Jalantara.'],
    ['bukan json', 'File ini bukan file proyek Taksora Jalantara.'],
  ]
  for (const [text, msg] of cases) {
    assert.equal(await importProject(text, 'x.json'), false)
    assert.equal(env.toasts.pop(), msg)
  }
  for (const [text, msg] of [
    ['{"app":"rab-trt","ver":1}', 'File ini bukan file cadangan Taksora Jalantara.'],
    ['{"app":"rab-ahsp"}', 'File ini bukan file cadangan Taksora Jalantara.'],
    ['{', 'File ini bukan file cadangan Taksora Jalantara.'],
    ['{"app":"rab-jt-backup","ver":1,"proyek":[]}', 'File cadangan tidak berisi proyek.'],
  ]) {
    assert.equal(await restoreFile(text), null)
    assert.equal(env.toasts.pop(), msg)
  }
  assert.equal(env.switched.length, 0)
})

test('single-project files: saved, imported after confirmation, opened from the backup button', async () => {
  const asked = []
  const env = page({
    dkReplace: async kind => {
      asked.push(kind)
      return asked.length > 1
    },
  })
  project('pFile')
  env.photoStore.set('f1', 'data:image/jpeg;base64,F1')
  let file
  env.download = async (name, text) => {
    file = { name, json: JSON.parse(text) }
    return name
  }
  const total = calc().total
  assert.equal(await saveProjectFile(), 'Proyek RAB Jalan Lingkar.json')
  assert.equal(file.json.app, 'rab-jt')
  assert.deepEqual(file.json.lf, { f1: 'data:image/jpeg;base64,F1' }) // f2 is not in the store
  assert.deepEqual(file.json.main, copy(parts().main))

  const text = JSON.stringify(file.json)
  quiet(() => {
    replaceState(seed())
    initDB()
    S.pid = 'pOther'
  })
  assert.equal(await importProject(text, 'proyek.json'), false) // not confirmed
  assert.equal(await importProject(text, 'proyek.json'), true)
  assert.deepEqual(asked, ['impor', 'impor'])
  assert.equal(env.toasts.pop(), 'Proyek “Jalan Lingkar” diimpor dan dibuka.')
  assert.equal(S.pid, 'pn0')
  assert.equal(calc().total, total)

  // the backup button opens a project file at once, keeping the replaced content first
  S.set.proyek = 'Isi lama'
  assert.deepEqual(await restoreFile(text), { opened: true })
  const sw = env.switched.at(-1)
  assert.ok(sw.versions.some(r => r.kind === 'impor' && r.data.main.set.proyek === 'Isi lama'))
  assert.equal(env.toasts.pop(), 'File proyek dibuka sebagai proyek baru.')

  const v = { t: Date.UTC(2026, 0, 5, 7, 30), data: parts() }
  await saveProjectFile(v)
  assert.equal(file.name, 'Proyek RAB Jalan Lingkar versi 2026-01-05-07-30.json')
  assert.equal(file.json.disimpan, '2026-01-05T07:30:00.000Z')
})

test('the all-projects backup and restoring chosen projects', async () => {
  const env = page()
  project('pOpen')
  env.photoStore.set('f2', 'data:image/jpeg;base64,F2')
  env.ls.setItem(
    K.plist,
    JSON.stringify([{ id: 'pKept', n: 'Proyek lain', lok: 'Merauke', tot: 5, ni: 1, up: 1 }]),
  )
  env.ls.setItem(
    K.proj + 'pKept',
    JSON.stringify({ main: { set: { proyek: 'Proyek lain' } }, rab: { r: [] } }),
  )
  env.ls.setItem(K.bk, '1000')

  env.download = async () => null // cancelled
  assert.equal(await backupAll(), null)
  assert.equal(env.ls.getItem(K.bk), '1000')
  env.download = async () => {
    throw new Error('disk penuh')
  }
  await assert.rejects(backupAll(), /disk penuh/)
  assert.equal(env.ls.getItem(K.bk), '1000')
  assert.equal(bkInfo().warn, true)

  let file
  env.download = async (name, text) => {
    file = { name, json: JSON.parse(text) }
    return name
  }
  assert.match(await backupAll(), /^Cadangan Taksora \d{4}-\d{2}-\d{2}\.json$/)
  assert.ok(Number(env.ls.getItem(K.bk)) > 1000)
  assert.deepEqual(bkInfo(), { t: Number(env.ls.getItem(K.bk)), days: 0, warn: false })
  const { app, ver, proyek } = file.json
  assert.deepEqual([app, ver], ['rab-jt-backup', 1])
  assert.deepEqual(
    proyek.map(p => p.meta.id),
    ['pOpen', 'pKept'],
  )
  assert.deepEqual(proyek[0].data.lf, { f2: 'data:image/jpeg;base64,F2' })

  const got = await restoreFile(JSON.stringify(file.json))
  assert.ok(got.backup)
  env.photoStore.clear()
  assert.deepEqual(await restoreChosen(got.backup, [0, 1]), { tab: 'set' })
  const list = plGet()
  const added = list.slice(1)
  assert.deepEqual(
    added.map(m => m.n),
    ['Jalan Lingkar (dipulihkan)', 'Proyek lain (dipulihkan)'],
  )
  assert.notEqual(added[0].id, added[1].id)
  assert.equal(readProj(added[0].id).lf, undefined)
  assert.equal(readProj(added[0].id).main.set.proyek, 'Jalan Lingkar')
  assert.equal(env.photoStore.get('f2'), 'data:image/jpeg;base64,F2')
  assert.equal(
    env.toasts.pop(),
    '2 proyek dipulihkan dan masuk daftar proyek. Proyek yang sedang dibuka (Jalan Lingkar) tidak berubah.',
  )
  assert.equal(S.pid, 'pOpen')

  // a full storage stops the loop
  const set = env.ls.setItem
  env.ls.setItem = (k, v) => {
    if (k.startsWith(K.proj)) throw new Error('quota')
    set(k, v)
  }
  await restoreChosen(got.backup, [0, 1])
  assert.equal(env.toasts.at(-2), 'Penyimpanan browser penuh, sebagian proyek tidak dipulihkan.')
  assert.equal(plGet().length, list.length)
})

test('a pending save is written when the page is hidden', () => {
  const env = page()
  project()
  const win = new EventTarget(),
    doc = new EventTarget()
  let foreign = 0
  installFlush(win, doc, () => foreign++)
  mock.timers.enable({ apis: ['setTimeout', 'Date'], now: 0 })
  try {
    S.set.proyek = 'Disembunyikan'
    change()
    doc.visibilityState = 'hidden'
    doc.dispatchEvent(new Event('visibilitychange'))
    assert.equal(JSON.parse(env.ls.getItem(K.state)).set.proyek, 'Disembunyikan')
    assert.equal(SV.st, 'ok')

    S.set.proyek = 'Ditutup'
    change()
    win.dispatchEvent(new Event('pagehide'))
    assert.equal(JSON.parse(env.ls.getItem(K.state)).set.proyek, 'Ditutup')

    env.ls.setItem = () => {
      throw new Error('ditolak')
    }
    change()
    const ev = new Event('beforeunload', { cancelable: true })
    Object.defineProperty(ev, 'returnValue', { writable: true, value: true }) // settable as in a browser
    win.dispatchEvent(ev)
    assert.equal(ev.defaultPrevented, true)
    assert.equal(SV.st, 'err')

    const st = new Event('storage')
    st.key = K.state
    win.dispatchEvent(st)
    const other = new Event('storage')
    other.key = 'lain'
    win.dispatchEvent(other)
    assert.equal(foreign, 1)
  } finally {
    mock.timers.reset()
  }
})

test('photos of a loaded file reach the store only as image data under a plain id', async () => {
  const env = page()
  await applyCloud({
    lf: {
      f1: 'data:image/jpeg;base64,AAAA',
      f2: 'javascript:alert(1)',
      f3: { toString: () => 'data:image/png;base64,' },
      '../x': 'data:image/png;base64,AAAA',
    },
  })
  assert.deepEqual([...env.photoStore.keys()], ['f1'])
})
