// Executing a frame command, from whatever control or key it came. The
// forms {go} and {run} address the estimator and the views; an {act} runs
// what its owner registered under the action's name (lifecycle, layout,
// File tab, ribbon, the modules).

import {
  FRAME_VIEWS,
  HELP_VIEWS,
  isTextField,
  moduleOf,
  needsProject,
  shortcutFor,
  splitAct,
} from './commands.js'
import { estimatorReady, focusEstimator, tks } from '../bridge/estimator.js'
import { isModalOpen, toast } from '../host/kit.js'
import { moduleNamed } from '../modules/modules.js'
import { changed, modules, state } from '../state/state.js'
import { renderCurrent, showView } from './views.js'

const ACTS = new Map()

// fn(argument) runs the action `name` and every "name:argument" form of it.
export function register(name, fn) {
  ACTS.set(name, fn)
}

// A command's module that does not exist (yet) leaves its buttons disabled.
const missingModule = cmd => {
  const name = moduleOf(cmd)
  return !!name && !modules[name]
}

export const commandInert = cmd =>
  !!cmd.soon || (needsProject(cmd) && !estimatorReady()) || missingModule(cmd)

// Why a module's command has nothing to act on now (its own rule), or ''.
export function commandIdle(cmd) {
  const name = moduleOf(cmd)
  if (!name || cmd.act == null) return ''
  return moduleNamed(name)?.idle?.(modules[name], splitAct(cmd.act)[1]) || ''
}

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

function undoRedo(redo) {
  const done = tks()[redo ? 'redo' : 'undo']()
  if (!done) {
    toast(redo ? 'Tidak ada perubahan yang bisa diulangi.' : 'Tidak ada perubahan yang bisa diurungkan.')
    return
  }
  state.rabSel = null
  toast(redo ? 'Perubahan diulangi.' : 'Perubahan terakhir diurungkan.')
  // The current module view shows the restored estimate.
  renderCurrent()
}

register('find', () => inEstimator('find'))
register('hsdAuto', () => inEstimator('hsdAuto'))
register('undo', () => undoRedo(false))
register('redo', () => undoRedo(true))

export async function exec(cmd) {
  if (!cmd) return
  if (cmd.soon) return toast(cmd.soon)
  if (commandInert(cmd)) return
  const idle = commandIdle(cmd)
  if (idle) return toast(idle)
  changed('command')
  if (cmd.go != null) return goTo(cmd.go)
  if (cmd.run) {
    const ok = await inEstimator('run', ...cmd.run)
    if (!ok) toast('Perintah ini belum tersedia pada kondisi proyek saat ini.')
    return
  }
  const [name, arg] = splitAct(cmd.act)
  return ACTS.get(name)?.(arg)
}

// True when the key was taken; the caller then prevents its default.
export function handleShortcut(e) {
  if (isModalOpen()) return false
  const hit = shortcutFor(e, { backstage: state.backstage, inText: isTextField(e.target) })
  if (!hit) return false
  // A command that cannot act now still takes its key, so that the web
  // view's own meaning of it (print, close, save the page) never applies.
  if (hit.take) ACTS.get(hit.take)?.()
  else exec(hit.cmd)
  return true
}
