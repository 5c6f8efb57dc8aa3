// The page's only road to the host. Inside the desktop window `host` turns each
// operation into one command or one service call of the page object; in a
// plain browser it is the in-memory test host.

import { FILTER_IFC, FILTER_PROYEK, filtersFor, toBytes } from './files.js'
import { createMockHost } from './host-mock.js'
import { baseName } from '../../shared/text.js'

export { EXT_NAMES, FILTER_PROYEK, filtersFor, toBytes } from './files.js'

const raw = value => new Uint8Array(value ?? new ArrayBuffer(0))

export function desktopHost(page) {
  const call = (cmd, args = {}, headers) => page.core.invoke(cmd, args, headers ? { headers } : undefined)
  const win = () => page.window.getCurrentWindow()
  return {
    isRarevuz: true,
    startup: () => call('app_startup'),
    newProject: () => call('project_new'),
    openProject: path => call('project_open', { path }),
    saveAs: path => call('project_save_as', { path }),
    close: discard => call('project_close', { discard: !!discard }),
    info: () => call('project_info'),
    entries: prefix => call('project_entries', { prefix }),
    put: entries => call('project_put', { entries }),
    replaceNs: (ns, entries) => call('project_replace_ns', { ns, entries }),
    setTitle: title => call('project_set_title', { title }),
    recoveryDiscard: path => call('recovery_discard', { path }),
    recentRemove: path => call('recent_remove', { path }),
    pickOpen: () => page.dialog.open({ multiple: false, directory: false, filters: FILTER_PROYEK }),
    pickSaveProject: name => page.dialog.save({ defaultPath: name, filters: FILTER_PROYEK }),
    pickSave: name => page.dialog.save({ defaultPath: name, filters: filtersFor(name) }),
    writeFile: (path, bytes) => call('export_write', bytes, { 'x-path': encodeURIComponent(path) }),
    pickOpenIfc: () => page.dialog.open({ multiple: false, directory: false, filters: FILTER_IFC }),
    readFile: async path => raw(await call('read_file_bytes', { path })),
    putBlob: (ns, key, bytes) =>
      call('project_put_blob', bytes ?? null, {
        'x-ns': encodeURIComponent(ns),
        'x-key': encodeURIComponent(key),
      }),
    getBlob: async (ns, key) => {
      const bytes = raw(await call('project_get_blob', { ns, key }))
      return bytes.length ? bytes : null
    },
    openExternal: url => page.opener.openUrl(url),
    setWindowTitle: async text => win().setTitle(text),
    setTheme: async theme => win().setTheme(theme === 'light' || theme === 'dark' ? theme : null),
    onCloseRequested: async callback => win().onCloseRequested(callback),
  }
}

const page = globalThis.window?.__RAREVUZ__

// Read once: the choice of host never changes during the page's life.
export const isRarevuz = !!(page && page.core && typeof page.core.invoke === 'function')

export const host = isRarevuz ? desktopHost(page) : createMockHost(globalThis)

export async function saveDownload(name, data) {
  const path = await host.pickSave(name)
  if (path == null) return null
  await host.writeFile(path, await toBytes(data))
  return baseName(path)
}
