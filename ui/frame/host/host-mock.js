// An in-memory stand-in for the desktop host, used when the page runs in a
// plain browser. `win.__mock` lets a test queue dialog answers and inspect
// what was written. No imports.

const EXT = '.taksorajt'
const NO_PROJECT = 'Belum ada file proyek yang dibuka.'
const SEP = '\u0000'

const copyBytes = b =>
  (ArrayBuffer.isView(b) ? new Uint8Array(b.buffer, b.byteOffset, b.byteLength) : new Uint8Array(b)).slice()

export function createMockHost(win = globalThis) {
  const mock = (win.__mock ??= {})
  mock.next ??= []
  mock.written ??= []
  mock.opened ??= []
  mock.startupOpen ??= null
  mock.files ??= new Map()
  const files = mock.files
  let current = null
  let counter = 0
  let recent = []

  const info = path => {
    const f = files.get(path)
    return {
      path,
      title: f.meta.title || '',
      untitled: f.untitled,
      created: f.meta.created,
      updated: f.meta.updated,
      app_version: 'mock',
      entries: f.kv.size,
    }
  }

  const open = () => {
    const f = current != null && files.get(current)
    if (!f) throw NO_PROJECT
    return f
  }

  const remember = path => {
    const f = files.get(path)
    if (!f || f.untitled) return
    recent = recent.filter(r => r.path !== path)
    recent.unshift({ path, title: f.meta.title || '', opened: Date.now(), exists: true })
  }

  const nextAnswer = () => (mock.next.length ? mock.next.shift() : null)

  const ops = {
    startup() {
      const recovery = [...files.entries()]
        .filter(([path, f]) => f.untitled && path !== current && f.kv.size > 0)
        .map(([path]) => info(path))
        .sort((a, b) => b.updated - a.updated)
      return {
        version: 'mock',
        recent: recent.map(r => ({ ...r })),
        recovery,
        open_path: mock.startupOpen ?? null,
      }
    },
    newProject() {
      const path = `/mock/belum-disimpan/proyek-${++counter}${EXT}`
      const now = Date.now()
      files.set(path, {
        untitled: true,
        meta: { title: '', created: now, updated: now },
        kv: new Map(),
        blobs: new Map(),
      })
      current = path
      return info(path)
    },
    openProject(path) {
      if (!files.has(path)) throw 'File tidak ditemukan: ' + path
      current = path
      remember(path)
      return info(path)
    },
    saveAs(path) {
      const src = open()
      const target = String(path).toLowerCase().endsWith(EXT) ? String(path) : path + EXT
      if (target === current) {
        src.untitled = false
      } else {
        files.set(target, {
          untitled: false,
          meta: { ...src.meta, updated: Date.now() },
          kv: new Map(src.kv),
          blobs: new Map([...src.blobs].map(([k, b]) => [k, b.slice()])),
        })
        if (src.untitled) files.delete(current)
      }
      current = target
      remember(target)
      return info(target)
    },
    close(discard) {
      const f = current != null && files.get(current)
      if (f && discard && f.untitled) files.delete(current)
      current = null
    },
    info() {
      return current != null && files.has(current) ? info(current) : null
    },
    entries(prefix) {
      const f = open()
      const p = String(prefix ?? '')
      return [...f.kv]
        .map(([id, value]) => {
          const [ns, key] = id.split(SEP)
          return { ns, key, value }
        })
        .filter(e => !p || e.ns === p || e.ns.startsWith(p + '.'))
        .sort((a, b) => (a.ns < b.ns ? -1 : a.ns > b.ns ? 1 : a.key < b.key ? -1 : a.key > b.key ? 1 : 0))
    },
    put(list) {
      const f = open()
      for (const e of list) {
        const [ns, key, value] = Array.isArray(e) ? e : [e.ns, e.key, e.value]
        if (value == null) f.kv.delete(ns + SEP + key)
        else f.kv.set(ns + SEP + key, String(value))
      }
      f.meta.updated = Date.now()
    },
    replaceNs(ns, pairs) {
      const f = open()
      for (const id of [...f.kv.keys()]) if (id.split(SEP)[0] === ns) f.kv.delete(id)
      for (const [key, value] of pairs) f.kv.set(ns + SEP + key, String(value))
      f.meta.updated = Date.now()
    },
    setTitle(title) {
      const f = open()
      f.meta.title = String(title)
      for (const r of recent) if (r.path === current) r.title = f.meta.title
    },
    recoveryDiscard(path) {
      files.delete(path)
    },
    recentRemove(path) {
      recent = recent.filter(r => r.path !== path)
    },
    pickOpen: nextAnswer,
    pickSaveProject: nextAnswer,
    pickSave: nextAnswer,
    pickOpenIfc: nextAnswer,
    writeFile(path, bytes) {
      mock.written.push({ path, size: bytes.byteLength, bytes })
    },
    async readFile(path) {
      const res = await win.fetch(path)
      if (!res.ok) throw 'File tidak ditemukan: ' + path
      return new Uint8Array(await res.arrayBuffer())
    },
    putBlob(ns, key, bytes) {
      const f = open()
      if (bytes == null) f.blobs.delete(ns + SEP + key)
      else f.blobs.set(ns + SEP + key, copyBytes(bytes))
      f.meta.updated = Date.now()
    },
    getBlob(ns, key) {
      const b = open().blobs.get(ns + SEP + key)
      return b && b.length ? b.slice() : null
    },
    openExternal(url) {
      mock.opened.push(url)
    },
    setWindowTitle(text) {
      win.document.title = text
    },
    setTheme(theme) {
      const root = win.document.documentElement
      if (theme === 'light' || theme === 'dark') root.setAttribute('data-theme', theme)
      else root.removeAttribute('data-theme')
    },
    onCloseRequested() {
      return () => {}
    },
  }

  // Every answer comes after one microtask, and a throw becomes a rejection.
  const host = { isRarevuz: false }
  for (const [name, fn] of Object.entries(ops))
    host[name] = (...args) => Promise.resolve().then(() => fn(...args))
  return host
}
