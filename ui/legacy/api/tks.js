// `TKS`: the one way the frame and its modules reach the estimate. Frozen, and published
// anew by every estimator page.

import { S, hooks } from '../core/state.js'
import { calc } from '../core/calc.js'
import { lockSet, lockDiff } from '../core/db-merge.js'
import { TABS, TG, CMDS, isTab } from '../page/tab-ids.js'
import { vs } from '../kit/view-state.js'
import { undoRing, snapshot, restoreSnapshot } from './undo.js'
import {
  ahspInfo,
  ahspFind,
  ifcRows,
  rabRow,
  rabRows,
  removeIfcRows,
  sendChanges,
  applySend,
} from './rows.js'
import { hsdList, hsdUsed, hsdSet, lockInfo, srcInfo } from './prices.js'
import { setProject } from './project.js'
import { docData } from './doc-data.js'
import { printSec } from '../page/print-sec.js'

const RUN_TRIES = 40
const RUN_GAP_MS = 50
const PHOTOS_MAX = 120
const SEEN_KEY = 'jt-vt-seen'

const copy = o => JSON.parse(JSON.stringify(o))
const sleep = ms => new Promise(r => setTimeout(r, ms))

/**
 * p, what the page gives the interface:
 *   render(), scrollTop(), doc (the page's document), storage (its local storage),
 *   saveNow() → true/false, verSave(kind, label) → promise, photos.get(id) → promise of a data URL or null;
 *   from areas that may not be present: openFind(), newProj(kind) → promise, templates() → [[key, title]],
 *   printSec(id), vtLink(id) → {u}, revAdd(note) → the new revision or null, ahspMatch(query, unit) → analyses.
 */
export function makeTKS(p) {
  const changed = () => {
    hooks.save()
    p.render()
  }
  const undo = undoRing(snapshot, text => restoreSnapshot(text, p.render))

  return Object.freeze({
    version: 1,
    undoRec: () => undo.rec(),
    undoReset: () => {
      undo.reset()
    },
    undo: () => undo.undo(),
    redo: () => undo.redo(),
    undoState: () => undo.state(),
    tabs: () => TABS.map(t => t.slice()),
    groups: () => TG.map(([n, ids]) => [n, ids.slice()]),
    cmds: () => CMDS.map(c => c.slice()),
    tab: () => vs.tab,
    go(id) {
      if (!isTab(id)) return false
      vs.tab = id
      p.render()
      p.scrollTop()
      return true
    },
    async run(tab, selector) {
      if (tab && tab !== vs.tab) {
        if (!isTab(tab)) return false
        vs.tab = tab
        p.render()
      }
      for (let i = 0; i < RUN_TRIES; i++) {
        let el
        try {
          el = p.doc.querySelector(selector)
        } catch {
          return false
        }
        if (el) {
          el.scrollIntoView({ block: 'center' })
          el.click()
          return true
        }
        await sleep(RUN_GAP_MS)
      }
      return false
    },
    find: () => {
      if (p.openFind) p.openFind()
    },
    hsdAuto() {
      vs.tab = 'hsd'
      vs.hsdAuto = true
      p.render()
    },
    newProject: kind =>
      p.newProj
        ? Promise.resolve().then(() => p.newProj(kind))
        : Promise.reject(new Error('Pembuatan proyek dari template belum tersedia di halaman ini.')),
    ahspInfo,
    ahspFind: (query, unit) => ahspFind(query, unit, p.ahspMatch),
    ifcRows,
    async addRab(items, opts) {
      const list = Array.isArray(items) ? items : []
      const o = opts && typeof opts === 'object' ? opts : {}
      if ((o.drop || []).length) {
        try {
          await p.verSave('bim', 'Otomatis sebelum kirim dari model BIM')
        } catch {
          /* the send goes on */
        }
      }
      let rev = ''
      if (S.set.krev && S.rab.some(r => r.ifk) && sendChanges(list, o) && p.revAdd) {
        try {
          rev = p.revAdd('Otomatis sebelum pembaruan model IFC')?.n || ''
        } catch {
          /* no revision */
        }
      }
      const res = applySend(list, o)
      changed()
      return { ...res, rev }
    },
    ikk() {
      try {
        const v = hooks.locIkk ? hooks.locIkk() : 100
        return Number.isFinite(v) ? v : 100
      } catch {
        return 100
      }
    },
    rabRow,
    rabRows,
    removeIfcRows(keys) {
      const n = removeIfcRows(keys)
      if (n) changed()
      return n
    },
    templates: () => (p.templates ? p.templates() : []),
    project: () => copy(S.set || {}),
    setProject(partial) {
      if (setProject(partial)) changed()
    },
    summary: () => ({ total: calc().total, items: (S.rab || []).length }),
    flush: () => !!p.saveNow(),
    docData,
    hsdList,
    hsdUsed,
    hsdSet(list) {
      const n = hsdSet(list)
      if (n) changed()
      return n
    },
    lockInfo,
    lock(on) {
      const locked = lockSet(!!on)
      changed()
      return locked
    },
    lockDiff,
    srcInfo,
    async photos() {
      const out = []
      for (const g of S.log || []) {
        for (const f of g.f || []) {
          if (out.length >= PHOTOS_MAX) return out
          const u = await p.photos.get(f.id)
          if (u) out.push({ d: g.d, c: f.c || '', id: f.id, u })
        }
      }
      return out
    },
    printSec: id => (p.printSec || printSec)(String(id)),
    video(id) {
      const link = p.vtLink ? p.vtLink(String(id))?.u || '' : ''
      try {
        const seen = JSON.parse(p.storage.getItem(SEEN_KEY) || '[]')
        const list = Array.isArray(seen) ? seen : []
        if (!list.includes(String(id))) list.push(String(id))
        p.storage.setItem(SEEN_KEY, JSON.stringify(list))
      } catch {
        /* device setting only */
      }
      return link
    },
    revAdd(note) {
      const name = (p.revAdd && p.revAdd(note)?.n) || ''
      if (name) changed()
      return name
    },
  })
}

// Published last in start-up: each later draw tells the host which tab it drew, and the
// host learns the page is ready. Without the host (page opened alone) both are skipped.
export function publish(win, tks, onRendered) {
  win.TKS = tks
  const host = win.TaksoraHost
  if (!host) return
  onRendered(tab => {
    try {
      host.rendered(tab)
    } catch {
      /* the frame's trouble */
    }
  })
  try {
    host.ready()
  } catch {
    /* the frame's trouble */
  }
}
