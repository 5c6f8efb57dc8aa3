// Hosting the frame modules: the services each factory receives, and the
// calls the frame makes on every module (mount, load, clear).

import { FRAME_VIEWS } from './commands.js'
import { ask, tks } from './estimator.js'
import { host, saveDownload } from './host.js'
import { alertBox, esc, icon, isDark, logEvent, modal, msg, rp, toast } from './kit.js'
import { TUTORIAL_URL, isHttps } from './links.js'
import { MODULE_FACTORIES } from './modules.js'
import { modules, syncer } from './state.js'
import { drawStatus } from './status.js'
import { schedProps } from './props.js'
import { showView } from './views.js'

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

// The services beyond the common set, by module.
const EXTRAS = {
  bim: ['host', 'rp', 'isDark', 'modal', 'video'],
  docs: ['video', 'hasModel', 'bimBackup', 'bimSta'],
  kon: ['excel'],
  ukur: ['excel', 'confirm'],
  hrg: ['excel', 'confirm'],
  nil: ['excel', 'confirm'],
  kal: ['excel', 'confirm'],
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
    onChange() {
      schedProps()
      if (name !== 'docs') drawStatus()
    },
  }
  for (const extra of EXTRAS[name] || []) services[extra] = EXTRA_SERVICES[extra]
  return services
}

export function createModules(factories = MODULE_FACTORIES) {
  for (const { name, create } of factories) modules[name] = create(servicesFor(name))
}

export function mountModules() {
  for (const name of presentModules()) modules[name].mount(document.getElementById(name + 'Host'))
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
