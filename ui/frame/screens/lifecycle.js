// The open project's lifecycle: create, open, save, Save As and close, the
// busy overlay, and what the window's close request does.

import { loadLegacy, unloadLegacy } from './bridge-shell.js'
import { ask, estimatorReady, focusEstimator, projectName, tks } from '../bridge/estimator.js'
import { exec, register } from '../commands/exec.js'
import { projectFileName } from '../host/file-name.js'
import { host } from '../host/host.js'
import { alertBox, baseName, esc, modal, msg, toast } from '../host/kit.js'
import { applyLayout } from './layout.js'
import { clearModules, loadModules } from './module-host.js'
import { estimatorKind, offeredKinds } from './new-kinds.js'
import { kindCards } from './start-markup.js'
import { loadStartup } from './startup.js'
import { changed, drawAll, state, syncer } from '../state/state.js'
import { hydrate } from '../state/sync.js'
import { showView } from '../commands/views.js'

// What follows the creation of a project of these kinds.
const AFTER_KIND = {
  ifc: { act: 'bim:import' },
  xls: { run: ['rab', '#imrab'] },
}

// The estimator refused to write its state into the web view's storage.
const STORAGE_REFUSED = 'Perubahan terakhir tidak bisa ditulis ke penyimpanan lokal.'

function overlay(label) {
  const el = document.getElementById('loading')
  if (!el) return
  if (label) el.querySelector('.loading-label').textContent = label
  el.hidden = !label
}

// One create or open at a time, from the close of the current project to
// the ready estimator: a second request meanwhile is ignored, so a double
// click cannot close the project the first one just opened. Answers null
// when ignored, else whether the task ran through.
export async function withBusy(label, task) {
  if (state.busy) return null
  state.busy = true
  try {
    if (!(await closeCurrent())) return false
    overlay(label)
    await task()
    return true
  } catch (e) {
    alertBox('Tidak bisa melanjutkan', msg(e))
    return false
  } finally {
    state.busy = false
    overlay(null)
  }
}

async function startProject(info, entries) {
  syncer.stop()
  await hydrate(entries)
  state.info = info
  state.title = info.title || ''
  await loadModules()
  // Times and errors shown are this project's own.
  syncer.lastOk = 0
  syncer.error = null
  syncer.start()
  document.body.classList.remove('no-project')
  changed('started')
  showView('legacy')
  applyLayout()
  await loadLegacy()
}

function chooseKind() {
  const cards = kindCards(offeredKinds())
  return modal(
    'Proyek baru',
    '<p>Pilih titik awal. Volume pada template adalah contoh, sesuaikan dengan gambar kerja Anda.</p>' +
      cards,
    [{ label: 'Batal', value: null }],
    true,
  )
}

export async function newProject(kind) {
  if (state.busy) return
  if (!kind) kind = await chooseKind()
  if (!kind) return
  const done = await withBusy('Membuat proyek baru…', async () => {
    await startProject(await host.newProject(), [])
  })
  if (!done || !estimatorReady()) return
  const start = estimatorKind(kind, ask('templates', [], []))
  focusEstimator()
  // Not awaited under the overlay: a template may ask the user something.
  Promise.resolve()
    .then(() => tks().newProject(start))
    .catch(e => toast(msg(e), 'err'))
    .finally(() => exec(AFTER_KIND[kind]))
}

export async function openPath(path) {
  // The project asked for is the open one: only the File tab closes.
  if (state.info && state.info.path === path) return changed('started')
  const done = await withBusy('Membuka ' + baseName(path) + '…', async () => {
    const info = await host.openProject(path)
    await startProject(info, await host.entries('legacy'))
    toast('Dibuka: ' + baseName(info.path))
  })
  if (done !== null && !state.info) loadStartup()
}

export async function openDialog() {
  const picked = await host.pickOpen()
  const path = Array.isArray(picked) ? picked[0] : picked
  if (path) await openPath(path)
}

export async function flushAll() {
  let stored = true
  if (estimatorReady()) {
    try {
      stored = tks().flush() !== false
    } catch {
      // a failing estimator must not keep the rest from being written
    }
  }
  await syncer.flush()
  if (!stored) throw new Error(STORAGE_REFUSED)
}

export async function save() {
  if (!state.info) return
  if (state.info.untitled) return saveAs()
  try {
    await flushAll()
    state.info = (await host.info()) ?? state.info
    drawAll()
    toast('Semua perubahan tersimpan di ' + baseName(state.info.path))
  } catch (e) {
    alertBox('Gagal menyimpan', msg(e))
  }
}

export async function saveAs() {
  if (!state.info) return false
  try {
    await flushAll()
    const name = projectName()
    const path = await host.pickSaveProject(projectFileName(name))
    if (path == null) return false
    state.info = await host.saveAs(path)
    if (name) await host.setTitle(name)
    drawAll()
    toast('Tersimpan sebagai ' + baseName(state.info.path))
    return true
  } catch (e) {
    alertBox('Gagal menyimpan', msg(e))
    return false
  }
}

// Asked when the last changes could not be written; answers whether to go on.
function giveUpChanges(err, what) {
  return modal(
    'Perubahan terakhir belum tersimpan',
    `<p>Perubahan terakhir gagal ditulis ke file: ${esc(msg(err))}<br>${what}</p>`,
    [
      { label: 'Batal', value: false },
      { label: 'Tutup tanpa menyimpan', value: true, danger: true },
    ],
  )
}

function askSave(name) {
  const who = name ? `<b>${esc(name)}</b>` : 'tanpa nama'
  return modal(
    'Simpan proyek?',
    `<p>Proyek ${who} belum pernah disimpan ke file. Simpan sekarang agar bisa dibuka lagi, disalin, atau dikirim?</p>`,
    [
      { label: 'Batal', value: 'cancel' },
      { label: 'Jangan simpan', value: 'discard', danger: true },
      { label: 'Simpan…', value: 'save', primary: true },
    ],
  )
}

export async function closeCurrent() {
  if (!state.info) return true
  try {
    await flushAll()
  } catch (e) {
    if (!(await giveUpChanges(e, 'Tetap tutup proyek?'))) return false
  }
  let info = state.info
  try {
    info = (await host.info()) ?? info
  } catch {
    // the remembered record will do
  }
  let discard = false
  if (info.untitled && info.entries > 0) {
    const answer = await askSave(projectName())
    if (answer === 'save') {
      if (!(await saveAs())) return false
    } else if (answer === 'discard') discard = true
    else return false
  }
  syncer.stop()
  showView('legacy')
  clearModules()
  unloadLegacy()
  try {
    await host.close(discard)
  } catch (e) {
    toast(msg(e), 'err')
  }
  await hydrate([]).catch(() => {})
  state.info = null
  state.title = ''
  state.rabSel = null
  state.summary = null
  document.body.classList.add('no-project')
  applyLayout()
  drawAll()
  return true
}

export async function closeProject() {
  if (state.busy) return
  if (await closeCurrent()) await loadStartup()
}

register('new', () => newProject())
register('open', () => openDialog())
register('save', () => save())
register('saveAs', () => saveAs())
register('close', () => closeProject())

// The window's close request only writes what is pending; when that fails
// the user decides whether the changes may go.
export function onWindowClose(event) {
  return flushAll().catch(async e => {
    if (!(await giveUpChanges(e, 'Tetap tutup aplikasi?'))) event?.preventDefault?.()
  })
}
