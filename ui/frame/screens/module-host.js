// Hosting the frame modules: the services each factory receives, the
// commands each registers, and the calls the frame makes on every module
// (mount, load, clear).

import { FRAME_VIEWS } from '../commands/commands.js'
import { ask, tks } from '../bridge/estimator.js'
import { register } from '../commands/exec.js'
import { host, saveDownload } from '../host/host.js'
import { alertBox, esc, icon, isDark, logEvent, modal, msg, rp, toast } from '../host/kit.js'
import { TUTORIAL_URL, isHttps } from '../host/links.js'
import { CREATE_ORDER, moduleNamed } from '../modules/modules.js'
import { changed, modules, syncer } from '../state/state.js'
import { showView } from '../commands/views.js'

// Mounting, loading and clearing go in the order of the frame views.
export const presentModules = () => FRAME_VIEWS.filter(name => modules[name])

const EXCEL_SRC = 'legacy/vendor/exceljs.min.js'
let excelLoad = null

export function loadExcel() {
  if (excelLoad) return excelLoad
  if (window.ExcelJS) return (excelLoad = Promise.resolve(window.ExcelJS))
  excelLoad = new Promise((resolve, reject) => {
    const script = document.createElement('script')
    script.src = EXCEL_SRC
    script.onload = () => resolve(window.ExcelJS)
    script.onerror = () => {
      excelLoad = null
      script.remove()
      reject(new Error('Pustaka Excel tidak bisa dimuat'))
    }
    document.head.appendChild(script)
  })
  return excelLoad
}

export function openVideo(id) {
  const link = ask('video', [id])
  const url = isHttps(link) ? link : TUTORIAL_URL
  return host.openExternal(url).catch(e => toast('Tautan tidak bisa dibuka: ' + msg(e), 'err'))
}

const confirmBox = markup =>
  modal('Konfirmasi', markup, [
    { label: 'Batal', value: false },
    { label: 'Lanjut', value: true, primary: true },
  ])

const bimValue = member => {
  const v = modules.bim?.[member]
  return typeof v === 'function' ? v.call(modules.bim) : v
}

const EXTRA_SERVICES = {
  host,
  rp,
  isDark,
  modal,
  video: openVideo,
  hasModel: () => !!bimValue('hasModel'),
  bimBackup: () => (showView('bim'), modules.bim?.exportBackup()),
  bimSta: () => (showView('bim'), modules.bim?.exportSta()),
  excel: loadExcel,
  confirm: confirmBox,
  // The BIM import writes its records before the model's bytes.
  flush: () => syncer.flush(),
}

export function servicesFor(name) {
  const services = {
    TKS: tks,
    icon,
    esc,
    msg,
    toast,
    alertBox,
    queue: (ns, key, value) => syncer.queue(ns, key, value),
    saveDownload,
    onChange: () => changed('data', name),
  }
  for (const extra of moduleNamed(name)?.services || []) services[extra] = EXTRA_SERVICES[extra]
  return services
}

// "name:argument" runs the descriptor's own act, else the module's `open`
// followed by its view.
function registerActs(d) {
  const show = () => showView(d.name)
  register(d.name, arg => {
    const m = modules[d.name]
    if (d.act) return d.act(m, arg, show)
    m.open(arg)
    show()
  })
}

function linkStyle(href) {
  const link = document.createElement('link')
  link.rel = 'stylesheet'
  link.href = href
  document.head.appendChild(link)
}

// The skin the module views share (kn- classes), linked once a module exists.
const MODULE_STYLE = 'shared/module.css'
let skinned = false

// Only the modules that exist are created; each links its own style sheet after the
// shared one.
export async function createModules(names = CREATE_ORDER) {
  for (const name of names) {
    const d = moduleNamed(name)
    if (!d?.create) continue
    if (!skinned) {
      skinned = true
      linkStyle(MODULE_STYLE)
    }
    const create = await d.create()
    modules[name] = create(servicesFor(name))
    registerActs(d)
    if (d.style) linkStyle(d.style)
  }
}

export function mountModules() {
  for (const name of presentModules()) modules[name].mount(document.getElementById(name + 'Host'))
}

export function themeModules(dark) {
  for (const name of presentModules()) modules[name].setTheme?.(dark)
}

// Each module receives the rows of its own namespace before the estimator
// page exists.
export async function loadModules() {
  for (const name of presentModules()) modules[name].load(await host.entries(name))
}

// Closing goes on whatever one module does wrong.
export function clearModules() {
  for (const name of presentModules()) {
    try {
      modules[name].clear()
    } catch (e) {
      logEvent('galat', name + ': ' + msg(e))
    }
  }
}
