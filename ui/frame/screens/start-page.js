// The start page: starting points, templates, the never-saved projects and
// the recent list; drawn anew with every start-up record.

import { host } from '../host/host.js'
import { esc, icon, modal, msg, toast, when } from '../host/kit.js'
import { newProject, openDialog, openPath } from './lifecycle.js'
import { offeredKinds } from './new-kinds.js'
import { onRecentClick } from './recent.js'
import { DATA_NOTE, card, kindCards, recentRows } from './start-markup.js'
import { loadStartup, startup } from './startup.js'
import { on, state } from '../state/state.js'

const START_CARDS = [
  {
    kind: 'ifc',
    title: 'Dari model IFC (BIM)',
    desc: 'Model jalan/jembatan IFC 4.3 dari Civil 3D, OpenRoads, Tekla, Revit → BOQ → RAB per divisi',
    icon: 'cube',
  },
  {
    kind: 'xls',
    title: 'Dari Excel / CSV',
    desc: 'Impor daftar kuantitas yang sudah ada di Excel',
    icon: 'sheet',
  },
  {
    kind: 'blank',
    title: 'Proyek kosong',
    desc: 'Susun RAB dari nol (Ctrl+N untuk pilihan lain)',
    icon: 'file-plus',
  },
  {
    kind: 'open',
    title: 'Buka proyek…',
    desc: 'Buka file .taksorajt dari komputer (Ctrl+O)',
    icon: 'folder-open',
  },
]

function recoveryRows(list) {
  const rows = list.map(
    (p, i) =>
      `<div class="list-row recovery">${icon('clock', 18)}<span class="list-main"><b>${esc(p.title || 'Proyek tanpa nama')}</b>` +
      `<small>Terakhir diubah ${esc(when(p.updated))}</small></span>` +
      `<button type="button" class="btn small primary" data-restore="${i}">Pulihkan</button>` +
      `<button type="button" class="btn small danger" data-discard="${i}">Buang</button></div>`,
  )
  return `<div class="list">${rows.join('')}</div>`
}

async function discard(p) {
  const who = p.title ? `<b>${esc(p.title)}</b>` : 'tanpa nama'
  const answer = await modal(
    'Buang proyek ini?',
    `<p>Proyek ${who} (diubah ${esc(when(p.updated))}) akan dihapus permanen.</p>`,
    [
      { label: 'Batal', value: false },
      { label: 'Buang', value: true, danger: true },
    ],
  )
  if (!answer) return
  await host.recoveryDiscard(p.path).catch(e => toast(msg(e), 'err'))
  await loadStartup()
}

function drawStart() {
  const el = document.getElementById('start')
  if (!el) return
  const s = startup()
  const db = state.build?.database_ahsp ? ' · database ' + esc(state.build.database_ahsp) : ''
  const templates = offeredKinds().filter(k => k.key !== 'blank')
  const recovery = s.recovery || []
  el.innerHTML =
    '<div class="start-page">' +
    '<header class="start-head"><img src="logo.svg" width="56" height="56" alt="">' +
    '<div><h1>Taksora Jalantara</h1><p class="start-sub">RAB/HPS jalan &amp; jembatan berbasis AHSP Bidang Jalantara ' +
    `(Lampiran V SE DJBK No. 47/SE/DK/2026)${db}</p></div></header>` +
    '<h2>Mulai proyek</h2>' +
    `<div class="cards">${START_CARDS.map(c => card(c.kind, c.title, c.desc, c.icon)).join('')}</div>` +
    (templates.length
      ? `<h2>Template RAB Jalantara (${templates.length})</h2>${kindCards(templates, true)}`
      : '') +
    (recovery.length
      ? `<h2>${icon('alert', 16)} Proyek yang belum disimpan ke file</h2>${recoveryRows(recovery)}`
      : '') +
    `<h2>${icon('history', 16)} Terakhir dibuka</h2>${recentRows(s.recent || [], true)}` +
    `<p class="start-foot">Versi aplikasi ${esc(s.version)}. Data proyek disimpan di file <b>.taksorajt</b> ` +
    `pada komputer Anda, tidak dikirim ke internet. ${esc(DATA_NOTE)}</p></div>`
}

export function initStart() {
  on('startup', drawStart)
  const el = document.getElementById('start')
  el?.addEventListener('click', e => {
    const recovery = startup().recovery || []
    const picked = attr => recovery[Number(e.target.closest(`[data-${attr}]`)?.dataset[attr])]
    if (picked('restore')) return openPath(picked('restore').path)
    if (picked('discard')) return discard(picked('discard'))
    const c = e.target.closest('.card[data-v]')
    if (c) return c.dataset.v === 'open' ? openDialog() : newProject(c.dataset.v)
    onRecentClick(e)
  })
  el?.addEventListener('keydown', e => {
    if (e.key === 'Enter' && e.target.matches('[data-recent]')) onRecentClick(e)
  })
}
