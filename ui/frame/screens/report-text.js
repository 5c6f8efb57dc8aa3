// Composing the plain-text problem report. No DOM: the caller gathers the facts,
// this file only lays them out.

import { rp } from '../../shared/format.js'

export const REPORT_LOG_LINES = 150

const group = n => Math.round(Number(n) || 0).toLocaleString('id-ID')

// A log message or a description must not break the one-entry-per-line
// layout, and every line must end in CR LF for plain editors on Windows.
const oneLine = text => String(text ?? '').replace(/\s*[\r\n]+\s*/g, ' | ')
const crlf = text => String(text).replace(/\r\n|\r|\n/g, '\r\n')

function projectLine(project) {
  if (!project) return 'tidak ada proyek terbuka'
  const items = project.items == null ? '-' : group(project.items)
  return `${project.untitled ? 'belum disimpan' : 'tersimpan'} · ${items} baris RAB · total ${rp(project.total)}`
}

function modelLine(model) {
  if (!model) return '-'
  return `${model.name} (${model.schema}) · ${model.elements} elemen · ${model.groups} grup`
}

// facts: {now, version, mock, build, userAgent, screen, zoom, theme,
// project: null | {untitled, items, total}, model, active, description, log}
export function reportLines(f) {
  const log = Array.isArray(f.log) ? f.log : []
  const build = f.build || {}
  const lines = [
    'LAPORAN MASALAH TAKSORA RAREVUZ',
    '='.repeat(32),
    'Dibuat     : ' + f.now.toLocaleString('id-ID'),
    'Aplikasi   : ' + (f.version || '?') + (f.mock ? ' (mode uji browser)' : ''),
    'Database   : ' + (build.database_ahsp || '?') + ' · modul ' + String(build.sha256 || '?').slice(0, 12),
    'Sistem     : ' + (f.userAgent || ''),
    'Layar      : ' +
      `${f.screen?.width ?? '?'}x${f.screen?.height ?? '?'} · zoom ${f.zoom} · tema ${f.theme}`,
    'Proyek     : ' + projectLine(f.project),
    'Model IFC  : ' + modelLine(f.model),
    'Modul aktif: ' + (f.active || '-'),
    '',
    'Keterangan pengguna:',
    String(f.description ?? '').trim() || '-',
    '',
    `Catatan galat terakhir (${log.length}):`,
  ]
  for (const e of log.slice(-REPORT_LOG_LINES)) lines.push(`${e.t}  [${e.k}]  ${oneLine(e.m)}`)
  return lines
}

export function reportBytes(lines) {
  const body = new TextEncoder().encode(crlf(lines.join('\r\n')))
  const out = new Uint8Array(body.length + 3)
  out.set([0xef, 0xbb, 0xbf])
  out.set(body, 3)
  return out
}

export function reportFileName(now) {
  return 'Laporan-masalah-Taksora-' + now.toISOString().slice(0, 10) + '.txt'
}
