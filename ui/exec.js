// Executing a frame command, from whatever control or key it came.

import { FRAME_VIEWS, HELP_VIEWS, isTextField, shortcutFor, splitAct } from './commands.js'
import { focusEstimator, tks } from './estimator.js'
import { backstageOpen, closeBackstage, openBackstage } from './file-tab.js'
import { isModalOpen, toast } from './kit.js'
import { PANE_VIEWS, applyLayout, applyTheme, setZoom, zoomBy } from './layout.js'
import { closeProject, newProject, openDialog, save, saveAs } from './lifecycle.js'
import { prefs, savePrefs } from './prefs.js'
import { commandInert, drawRibbonState, endPeek, toggleCollapse } from './ribbon.js'
import { modules, state } from './state.js'
import { showView } from './views.js'

function inEstimator(member, ...args) {
  showView('legacy')
  focusEstimator()
  return tks()[member](...args)
}

function goTo(id) {
  if (FRAME_VIEWS.includes(id)) return showView(id)
  if (HELP_VIEWS.includes(id)) return showView('help')
  inEstimator('go', id)
}

// After undo or redo the current module view shows the restored estimate.
function refreshModuleView() {
  const m = modules[state.view]
  if (!m) return
  if (state.view === 'bim') m.show()
  else m.render?.()
}

function undoRedo(redo) {
  const done = tks()[redo ? 'redo' : 'undo']()
  if (!done) {
    toast(redo ? 'Tidak ada perubahan yang bisa diulangi.' : 'Tidak ada perubahan yang bisa diurungkan.')
    return
  }
  state.rabSel = null
  toast(redo ? 'Perubahan diulangi.' : 'Perubahan terakhir diurungkan.')
  refreshModuleView()
}

const BIM_ACTS = {
  import: 'importIfc',
  val: 'showVal',
  fit: 'fit',
  cut: 'exportCut',
  backup: 'exportBackup',
  sta: 'exportSta',
}

function bim(arg) {
  const m = modules.bim
  if (arg === 'send') return m.send()
  if (arg === 'csv') return m.exportCsv('boq')
  showView('bim')
  const member = BIM_ACTS[arg]
  if (member) return m[member]()
}

function toggle(name) {
  const key = name === 'props' && PANE_VIEWS.includes(state.view) ? 'docsProps' : name
  prefs[key] = !prefs[key]
  savePrefs()
  applyLayout()
  drawRibbonState()
}

const ZOOM = { in: () => zoomBy(1), out: () => zoomBy(-1), reset: () => setZoom(1) }

const ACTS = {
  new: () => newProject(),
  open: () => openDialog(),
  save: () => save(),
  saveAs: () => saveAs(),
  close: () => closeProject(),
  find: () => inEstimator('find'),
  hsdAuto: () => inEstimator('hsdAuto'),
  undo: () => undoRedo(false),
  redo: () => undoRedo(true),
  bim,
  toggle,
  theme(arg) {
    prefs.theme = arg
    savePrefs()
    applyTheme()
    drawRibbonState()
  },
  zoom: arg => ZOOM[arg]?.(),
  file: () => openBackstage(),
  report: () => openBackstage('report'),
}

export async function exec(cmd) {
  if (!cmd) return
  if (cmd.soon) return toast(cmd.soon)
  if (commandInert(cmd)) return
  endPeek()
  if (cmd.go != null) return goTo(cmd.go)
  if (cmd.run) {
    const ok = await inEstimator('run', ...cmd.run)
    if (!ok) toast('Perintah ini belum tersedia pada kondisi proyek saat ini.')
    return
  }
  const [name, arg] = splitAct(cmd.act)
  if (ACTS[name]) return ACTS[name](arg)
  if (FRAME_VIEWS.includes(name)) {
    modules[name].open(arg)
    showView(name)
  }
}

// True when the key was taken; the caller then prevents its default.
export function handleShortcut(e) {
  if (isModalOpen()) return false
  const hit = shortcutFor(e, { backstage: backstageOpen(), inText: isTextField(e.target) })
  if (!hit) return false
  if (hit.take === 'collapse') toggleCollapse()
  else if (hit.take === 'backstage') closeBackstage()
  // A command that cannot act now still takes its key, so that the web
  // view's own meaning of it (print, close, save the page) never applies.
  else exec(hit.cmd)
  return true
}
