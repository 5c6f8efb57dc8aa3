// The File tab: a full-window layer with the project's info, new, open,
// about and the problem report.

import { ask, projectName } from '../bridge/estimator.js'
import { exec, register } from '../commands/exec.js'
import { host, isRarevuz } from '../host/host.js'
import { esc, msg, rp, toast, when } from '../host/kit.js'
import { newProject } from './lifecycle.js'
import { supportChatLink } from '../host/links.js'
import { readLog } from '../../shared/log.js'
import { offeredKinds } from './new-kinds.js'
import { onRecentClick } from './recent.js'
import { saveReport } from './report.js'
import { DATA_NOTE, kindCards, recentRows } from './start-markup.js'
import { loadStartup } from './startup.js'
import { on, state, syncer } from '../state/state.js'

const PAGES = ['info', 'new', 'open', 'about', 'report']

const layer = () => document.getElementById('backstage')

const backstageOpen = () => !!layer() && !layer().hidden

async function openBackstage(page) {
  state.bsPage = PAGES.includes(page) ? page : state.info ? 'info' : 'open'
  layer().hidden = false
  state.backstage = true
  drawBackstage()
  await loadStartup({ quiet: true })
}

function closeBackstage() {
  if (layer()) layer().hidden = true
  state.backstage = false
}

const kv = pairs =>
  `<div class="kv">${pairs.map(([k, v]) => `<div>${esc(k)}</div><div>${v}</div>`).join('')}</div>`

function infoPage() {
  const info = state.info
  if (!info) return '<h1>Info</h1><p>Tidak ada proyek terbuka.</p>'
  const sum = ask('summary', [], null) || { total: 0, items: 0 }
  const updated = syncer.lastOk || info.updated
  return (
    '<h1>Info</h1>' +
    kv([
      ['Nama proyek', esc(projectName() || 'Proyek tanpa nama')],
      ['File', info.untitled ? '<i>Belum disimpan ke file</i>' : esc(info.path)],
      ['Dibuat', esc(when(info.created))],
      ['Terakhir diubah', esc(when(updated))],
      ['Nilai proyek', esc(rp(sum.total) + ' · ' + Number(sum.items || 0).toLocaleString('id-ID') + ' item')],
      ['Format file', esc('Taksora Jalantara Project v1 (SQLite), ' + (info.entries ?? 0) + ' entri data')],
    ]) +
    `<button type="button" class="btn primary" data-bs-act="saveAs">${info.untitled ? 'Simpan ke file…' : 'Simpan salinan sebagai…'}</button>`
  )
}

const newPage = () => '<h1>Baru</h1>' + kindCards(offeredKinds(), true)

const openPage = () =>
  '<h1>Buka</h1><p><button type="button" class="btn primary" data-bs-act="open">Telusuri…</button></p>' +
  `<h2>Terakhir dibuka</h2>${recentRows(state.startup?.recent || [], false)}`

function aboutPage() {
  const b = state.build || {}
  const version = (state.startup?.version || '?') + (isRarevuz ? '' : ' (mode uji browser)')
  return (
    '<h1>Tentang</h1>' +
    kv([
      ['Aplikasi', esc('Taksora Jalantara Rarevuz ' + version)],
      [
        'Database AHSP',
        esc((b.database_ahsp || '?') + ' (Lampiran V Bidang Jalantara, SE DJBK No. 47/SE/DK/2026)'),
      ],
      [
        'Modul aplikasi',
        esc('dibangun ' + when(b.dibuat) + ', sumber ' + String(b.sha256 || '?').slice(0, 12)),
      ],
      [
        'Penyimpanan',
        'File proyek .taksorajt (SQLite) di komputer Anda. Preferensi tampilan (tema, panel, perbesaran) disimpan per perangkat.',
      ],
    ]) +
    `<p class="muted">${esc(DATA_NOTE)}</p>`
  )
}

const reportPage = () =>
  '<h1>Laporkan masalah</h1>' +
  '<p>Buat file laporan, lalu kirimkan ke tim dukungan lewat chat. File itu berisi versi aplikasi, sistem, ' +
  'ringkasan proyek (jumlah baris, nilai, dan elemen model) serta catatan galat terakhir. ' +
  '<b>Isi proyek, harga, dan file IFC tidak ikut terkirim.</b></p>' +
  '<label class="bs-label" for="bsDesc">Ceritakan masalahnya (opsional)</label>' +
  '<textarea id="bsDesc" rows="4" placeholder="mis. saat klik Kirim ke RAB muncul pesan …"></textarea>' +
  '<p class="bs-actions"><button type="button" class="btn primary" data-bs-act="report">Buat file laporan…</button> ' +
  '<button type="button" class="btn" data-bs-act="chat">Kirim lewat WhatsApp</button></p>' +
  `<p class="muted">Catatan galat tersimpan: ${readLog().length} baris.</p>`

const DRAW = { info: infoPage, new: newPage, open: openPage, about: aboutPage, report: reportPage }

const MENU = [
  ['back', 'Kembali'],
  ['info', 'Info'],
  ['new', 'Baru'],
  ['open', 'Buka'],
  null,
  ['save', 'Simpan'],
  ['saveAs', 'Simpan sebagai'],
  ['close', 'Tutup proyek'],
  null,
  ['about', 'Tentang'],
  ['report', 'Laporkan masalah'],
]

const NEED_PROJECT = ['info', 'save', 'saveAs', 'close']

function drawBackstage() {
  const el = layer()
  if (!el) return
  const side = MENU.map(m => {
    if (!m) return '<hr>'
    const [id, label] = m
    const off = NEED_PROJECT.includes(id) && !state.info ? ' disabled' : ''
    const cur = id === state.bsPage ? ' class="cur" aria-current="page"' : ''
    return `<button type="button" data-bs="${id}"${cur}${off}>${esc(label)}</button>`
  }).join('')
  el.innerHTML = `<nav class="bs-side" aria-label="File">${side}</nav><div class="bs-main">${DRAW[state.bsPage]()}</div>`
}

function chat() {
  const text = document.getElementById('bsDesc')?.value || ''
  const line = `Halo, saya mengalami masalah di Taksora Rarevuz ${state.startup?.version || '?'}: ${text} (file laporan saya lampirkan)`
  host.openExternal(supportChatLink(line)).catch(e => toast('Tautan tidak bisa dibuka: ' + msg(e), 'err'))
}

const ACTIONS = {
  saveAs: () => (closeBackstage(), exec({ act: 'saveAs' })),
  open: () => exec({ act: 'open' }),
  report: () => saveReport(document.getElementById('bsDesc')?.value || '').catch(e => toast(msg(e), 'err')),
  chat,
}

export function initBackstage() {
  register('file', () => openBackstage())
  register('report', () => openBackstage('report'))
  register('backstage', closeBackstage)
  on('started', closeBackstage)
  on('startup', () => backstageOpen() && drawBackstage())
  layer()?.addEventListener('click', e => {
    const item = e.target.closest('[data-bs]')
    if (item && !item.disabled) {
      const id = item.dataset.bs
      if (id === 'back') return closeBackstage()
      if (['save', 'saveAs', 'close'].includes(id)) return (closeBackstage(), exec({ act: id }))
      state.bsPage = id
      return drawBackstage()
    }
    const act = e.target.closest('[data-bs-act]')
    if (act) return ACTIONS[act.dataset.bsAct]()
    const kind = e.target.closest('.card[data-v]')
    if (kind) return newProject(kind.dataset.v)
    onRecentClick(e)
  })
}
