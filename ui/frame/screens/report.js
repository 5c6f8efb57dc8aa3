// The problem report: gathers what the frame knows and saves it as a text
// file the user can send to support.

import { isRarevuz, saveDownload } from '../host/host.js'
import { toast } from '../host/kit.js'
import { readLog } from '../../shared/log.js'
import { prefs } from '../state/prefs.js'
import { reportBytes, reportFileName, reportLines } from './report-text.js'
import { reportHooks, state } from '../state/state.js'

function summary() {
  try {
    return state.legacy?.TKS?.summary() ?? null
  } catch {
    return null
  }
}

function model() {
  try {
    return reportHooks.model() ?? null
  } catch {
    return null
  }
}

export function reportFacts(description = '', now = new Date()) {
  const sum = state.info ? summary() : null
  return {
    now,
    version: state.startup?.version,
    mock: !isRarevuz,
    build: state.build,
    userAgent: navigator.userAgent,
    screen: { width: screen.width, height: screen.height },
    zoom: prefs.zoom,
    theme: prefs.theme,
    project: state.info && {
      untitled: state.info.untitled,
      items: sum?.items ?? null,
      total: sum?.total ?? 0,
    },
    model: model(),
    active: state.view === 'legacy' ? state.tab : state.view,
    description,
    log: readLog(),
  }
}

// description: the text the user typed on the report page.
export async function saveReport(description = '') {
  const now = new Date()
  const saved = await saveDownload(
    reportFileName(now),
    reportBytes(reportLines(reportFacts(description, now))),
  )
  if (saved) toast('File laporan ' + saved + ' disimpan. Lampirkan file ini saat menghubungi penjual.')
  return saved
}
