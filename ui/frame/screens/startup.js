// The start-up record of the host (version, recent list, never-saved
// projects, the file to open), read anew whenever those lists may have
// changed; the start page and the File tab follow the 'startup' topic.

import { host } from '../host/host.js'
import { msg, toast } from '../host/kit.js'
import { changed, state } from '../state/state.js'

const EMPTY_STARTUP = { version: '?', recent: [], recovery: [], open_path: null }

export const startup = () => state.startup || EMPTY_STARTUP

// quiet: a failure keeps the last record instead of reporting it.
export async function loadStartup({ quiet = false } = {}) {
  try {
    state.startup = await host.startup()
  } catch (e) {
    if (!quiet) {
      state.startup = { ...EMPTY_STARTUP }
      toast(msg(e), 'err')
    }
  }
  changed('startup')
}
