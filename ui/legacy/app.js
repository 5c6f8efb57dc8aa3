// Entry of the estimator page: reads the working state, merges the AHSP database, draws,
// and publishes the programming interface for the frame.

import { DB } from './ahsp-db.js'
import { setDB } from './core/state.js'
import { initDB } from './core/db-merge.js'
import { rpLive } from '../shared/format.js'
import { persistInit, env } from './persist/env.js'
import { loadState, save, saveNow, svSet, beforeReplace, installFlush } from './persist/autosave.js'
import { verSave } from './persist/versions.js'
import { photoStore } from './persist/photo-store.js'
import { toast } from './kit/toast.js'
import { isTab } from './page/tab-ids.js'
import { vs } from './kit/view-state.js'
import { render, drawSv } from './page/render.js'
import { onRendered } from './kit/drawn.js'
import { settingsHandler } from './tabs/set.js'
import { xsListen } from './page/wide.js'
import { makeTKS, publish } from './api/tks.js'
import { workspaceOn } from './page/workspace.js'
import { makeProjects, metaNow, updMeta, newPid } from './page/projects.js'
import { download, fname } from './kit/files.js'
import { showMtab } from './page/mtab.js'
import { ask } from './kit/ask.js'
import { offerRecovery } from './persist/recover.js'
import { audRec, audQ } from './audit/record.js'
import { installAuto, installCost, installValid } from './assemble.js'
import { revAdd } from './exec/rev-edit.js'
import { ahspMatch } from './imp/match.js'

const NOTICE_AFTER_MS = 900
const NOTICE_MS = 9000

const scrollTop = () => window.scrollTo(0, 0)

function go(tab) {
  if (!isTab(tab)) return
  vs.tab = tab
  render()
  scrollTop()
}

function listen() {
  document.addEventListener('input', rpLive, true)
  document.addEventListener('change', settingsHandler(render))
  document.getElementById('tabs')?.addEventListener('click', e => {
    const b = e.target.closest('[data-t]')
    if (b) go(b.getAttribute('data-t'))
  })
  document.addEventListener('click', e => {
    const el = e.target.closest?.('[data-go]')
    if (!el) return
    e.preventDefault()
    go(el.getAttribute('data-go'))
  })
  xsListen(window)
  installFlush(window, document, () => showMtab(document))
}

// In the desktop frame the host bridge is present; the page opened on its own has none.
const desk = () => !!window.TaksoraHost
// A template without prices offers the automatic-price panel.
const openAuto = () => {
  vs.hsdAuto = true
  go('hsd')
}
const projects = makeProjects({ render, go, toast, save, ask, desk, openAuto })

persistInit({
  ls: window.localStorage,
  idb: window.indexedDB,
  photos: photoStore(window.indexedDB),
  toast,
  onStatus: drawSv,
  audit: audRec,
  download,
  fname,
  metaNow,
  updMeta,
  newPid,
  switchProj: projects.switchProj,
  dkReplace: projects.dkReplace,
})
setDB(DB)
installAuto()
installCost()
loadState()
const merged = initDB({ beforeReplace })
save()
const ws = workspaceOn({ win: window, render, toast })
// Before the page's own listeners: the input guards act first.
installValid(document)
listen()
render()
const line = document.getElementById('cst')
if (line) {
  line.className = 'comp lokal'
  line.textContent = 'Data tersimpan otomatis ke file proyek .taksorajt.'
}
audQ()
svSet('ok')
if (merged.notice) setTimeout(() => toast(merged.notice, NOTICE_MS), NOTICE_AFTER_MS)
offerRecovery({ ask })
  .then(r => r === 'kept' && save())
  .catch(() => {})

publish(
  window,
  makeTKS({
    render,
    scrollTop,
    doc: document,
    storage: window.localStorage,
    saveNow,
    verSave,
    photos: env.photos,
    newProj: projects.newProj,
    templates: projects.templates,
    openFind: ws.openFind,
    vtLink: ws.vtLink,
    revAdd,
    ahspMatch: (query, unit) => ahspMatch(query, unit).map(h => h.a),
  }),
  onRendered,
)
