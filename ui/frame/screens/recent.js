// What a click on a recent row does, on the start page and in the File tab:
// open the file, or drop a missing one from the list.

import { host } from '../host/host.js'
import { msg, toast } from '../host/kit.js'
import { openPath } from './lifecycle.js'
import { loadStartup, startup } from './startup.js'

// Clicks on recent rows, shared by the start page and the File tab.
export async function onRecentClick(e) {
  const list = startup().recent || []
  const drop = e.target.closest('[data-drop]')
  if (drop) {
    const r = list[Number(drop.dataset.drop)]
    if (!r) return
    await host.recentRemove(r.path).catch(err => toast(msg(err), 'err'))
    return loadStartup()
  }
  const row = e.target.closest('[data-recent]')
  const r = row && list[Number(row.dataset.recent)]
  if (!r) return
  if (r.exists) openPath(r.path)
  else toast('File tidak ditemukan. Mungkin sudah dipindah atau dihapus.', 'err')
}
