// The estimator page's bridge to the desktop frame; the first script of the page. Opened
// alone in a browser the page keeps only the thumbnail cleanup and runs unchanged.

import { errorText, rejectionText } from '../../shared/log.js'
import { HELD_CHARS, LS_PROJECT, isQuota } from '../state/storage-spill.js'

const UNDO_DELAY_MS = 450
const THUMB_MIN_PX = 200
const EXTERNAL = /^(https?|mailto|tel):/i

const win = window
const doc = document

// Video thumbnails that fail, or come back as a placeholder narrower than a real image.
function thumbCleanup() {
  const thumb = e =>
    e.target instanceof win.HTMLImageElement && e.target.hasAttribute('data-vth') ? e.target : null
  doc.addEventListener('error', e => thumb(e)?.remove(), true)
  doc.addEventListener(
    'load',
    e => {
      const img = thumb(e)
      if (img && img.naturalWidth < THUMB_MIN_PX) img.remove()
    },
    true,
  )
}

function findShell() {
  try {
    if (win.parent === win) return null
    return win.parent.TaksoraShell || null
  } catch {
    return null // a parent of another origin
  }
}

// The facade is taken once: a page that was replaced keeps talking to its own,
// which the frame no longer listens to.
function install(shell) {
  const call = (name, ...args) => {
    try {
      const fn = shell[name]
      return typeof fn === 'function' ? fn(...args) : undefined
    } catch {
      return undefined
    }
  }

  // "rarevuz" marks the estimator page as hosted in the desktop frame: the rules of
  // legacy-bridge.css apply only under it, so the page on its own keeps its own header.
  doc.documentElement.classList.add('rarevuz')

  win.addEventListener('error', e =>
    call('logError', errorText(e.message || e.error?.message || 'error', e.filename, e.lineno)),
  )
  win.addEventListener('unhandledrejection', e => call('logError', rejectionText(e.reason)))

  const sheet = doc.createElement('link')
  sheet.rel = 'stylesheet'
  sheet.href = new URL('legacy-bridge.css', import.meta.url).href
  doc.head.appendChild(sheet)

  hookStorage(call)
  hookIdb(call)
  hookLinks(call)

  win.addEventListener(
    'keydown',
    e => {
      if (call('shortcut', e) !== true) return
      e.preventDefault()
      e.stopImmediatePropagation()
    },
    true,
  )
  doc.addEventListener(
    'wheel',
    e => {
      if (e.ctrlKey && call('zoomWheel', e.deltaY) === true) e.preventDefault()
    },
    { passive: false },
  )

  hookFocus(shell)

  win.TaksoraHost = Object.freeze({
    save: (name, data) => Promise.resolve().then(() => shell.saveDownload(name, data)),
    rendered: tab => call('legacyRendered', tab),
    openHelp: () => call('openHelp'),
    ready: () => call('legacyReady', win),
  })
}

function hookStorage(call) {
  let ls = null
  try {
    ls = win.localStorage
  } catch {
    return
  }
  const proto = win.Storage.prototype
  const { getItem, setItem, removeItem, clear } = proto
  let undoT = null
  const undoSoon = () => {
    clearTimeout(undoT)
    undoT = setTimeout(() => {
      try {
        if (win.TKS && win.TKS.undoRec() === true) call('undoChanged')
      } catch {}
    }, UNDO_DELAY_MS)
  }
  // A project value the storage has no room for, or one long enough to be kept three times
  // over there, is kept by the frame instead (see storage-spill.js); reads find it there first.
  proto.getItem = function (key) {
    if (this === ls) {
      const v = call('lsSpilled', String(key))
      if (typeof v === 'string') return v
    }
    return getItem.call(this, key)
  }
  const spill = (store, key, value) => {
    removeItem.call(store, key)
    return call('lsSpill', String(key), String(value)) === true
  }
  // The storage's own operation first: one that throws (quota) is not reported.
  proto.setItem = function (key, value) {
    const project = this === ls && LS_PROJECT.test(String(key))
    let out
    const held = project && String(value).length > HELD_CHARS && spill(this, key, value)
    if (!held)
      try {
        out = setItem.call(this, key, value)
        if (this === ls) call('lsUnspill', String(key))
      } catch (e) {
        if (!project || !isQuota(e) || !spill(this, key, value)) throw e
      }
    if (this === ls) {
      call('lsChanged', String(key), String(value))
      undoSoon()
    }
    return out
  }
  proto.removeItem = function (key) {
    const out = removeItem.call(this, key)
    if (this === ls) {
      call('lsUnspill', String(key))
      call('lsChanged', String(key), null)
    }
    return out
  }
  proto.clear = function () {
    const out = clear.call(this)
    if (this === ls) call('lsCleared')
    return out
  }
}

function hookIdb(call) {
  const proto = win.IDBObjectStore?.prototype
  if (!proto) return
  const names = store => [store.transaction.db.name, store.name]
  const onSuccess = (req, report) => {
    req.addEventListener('success', () => {
      try {
        report()
      } catch {}
    })
    return req
  }
  for (const m of ['put', 'add']) {
    const orig = proto[m]
    proto[m] = function (value) {
      const req = orig.apply(this, arguments)
      const [db, store] = names(this)
      return onSuccess(req, () => call('idbChanged', db, store, req.result, value))
    }
  }
  const del = proto.delete
  proto.delete = function (key) {
    const req = del.apply(this, arguments)
    const [db, store] = names(this)
    return onSuccess(req, () => call('idbChanged', db, store, key, null))
  }
  const clear = proto.clear
  proto.clear = function () {
    const req = clear.apply(this, arguments)
    const [db, store] = names(this)
    return onSuccess(req, () => call('idbCleared', db, store))
  }
}

function hookLinks(call) {
  doc.addEventListener(
    'click',
    e => {
      const a = e.target instanceof win.Element ? e.target.closest('a[href]') : null
      const href = a?.getAttribute('href')
      if (!href || !EXTERNAL.test(href)) return
      e.preventDefault()
      call('openExternal', new URL(href, doc.baseURI).href)
    },
    true,
  )
  // Nothing ever opens inside the web view.
  win.open = url => {
    const text = String(url ?? '')
    if (EXTERNAL.test(text)) call('openExternal', new URL(text, doc.baseURI).href)
    return null
  }
}

// The bill row around the focused field, reported once per row: keyed by the row's id,
// since indexes shift when rows are added, moved or removed.
function hookFocus(shell) {
  let lastId = null
  doc.addEventListener(
    'focusin',
    e => {
      try {
        const api = win.TKS
        if (!api || api.tab() !== 'rab' || typeof shell.rabFocus !== 'function') return
        const cell = e.target.closest('tr')?.querySelector('[data-i]')
        const i = cell ? parseInt(cell.getAttribute('data-i'), 10) : NaN
        if (!(i >= 0)) return
        const row = api.rabRow(i)
        if (!row || row.id === lastId) return
        lastId = row.id
        shell.rabFocus(row)
      } catch {}
    },
    true,
  )
}

thumbCleanup()
const shell = findShell()
if (shell) install(shell)
