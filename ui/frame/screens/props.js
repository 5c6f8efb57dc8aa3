// The properties pane: the selected bill row, the project's value, its
// identity fields and its file; a module view draws its own.

import { FRAME_VIEWS } from '../commands/commands.js'
import { ask, estimatorReady } from '../bridge/estimator.js'
import { exec } from '../commands/exec.js'
import { baseName, clock, dirName, esc, rp, when } from '../host/kit.js'
import { FIELDS, PERCENT_HINT, checkField, fieldText } from './props-fields.js'
import { changed, modules, on, state, syncer } from '../state/state.js'
import { syncTitle } from '../state/title.js'

const DELAY = 250
let timer = null

// Refused values by field key, as typed: a redraw shows them again with their
// mark until the user corrects or abandons them.
const refused = new Map()

const pane = () => document.getElementById('pbody')

// At most DELAY after the first change that asked: a later change joins the pending redraw
// instead of putting it off, so a steady run of saves never leaves the pane behind.
export function schedProps() {
  if (timer) return
  timer = setTimeout(drawProps, DELAY)
}

const qty = v => Number(v || 0).toLocaleString('id-ID', { maximumFractionDigits: 3 })
const row = (key, value) =>
  `<div class="prow"><span class="pkey">${key}</span><span class="pval">${value}</span></div>`
const section = (title, body) => `<section class="psec"><h3>${title}</h3>${body}</section>`

function billRow(r) {
  const source = r.vs ? `<p class="pnote">Sumber volume: ${esc(r.vs)}</p>` : ''
  const model = r.ifk
    ? '<button type="button" class="btn small primary" data-p="model">Tunjukkan di model 3D</button>'
    : '<p class="pnote">Baris ini diisi manual/template (bukan dari model).</p>'
  return section(
    'Baris RAB terpilih',
    row('Uraian', `<b>${esc(r.u)}</b>`) +
      row('Kode AHSP', esc(r.a)) +
      row('Volume', esc(qty(r.v) + ' ' + (r.s || ''))) +
      row('Bagian', esc(r.bag)) +
      source +
      model,
  )
}

function fields(project) {
  return FIELDS.map((f, i) => {
    const id = 'pf-' + f.key
    const hint = f.numeric ? ' inputmode="decimal"' : ''
    const shown = fieldText(f, project[f.key])
    const typed = refused.get(f.key)
    // The stored value stays the default, so Escape still goes back to it.
    const mark = typed == null ? '' : ` class="invalid" title="${esc(PERCENT_HINT)}"`
    return (
      `<div class="prow"><label for="${id}">${esc(f.label)}</label>` +
      `<input id="${id}" data-f="${i}" value="${esc(shown)}"${mark}${hint}></div>`
    )
  }).join('')
}

// Typed refused values go back into their inputs after a rebuild.
function restoreRefused(el) {
  for (const [key, typed] of refused) {
    const input = el.querySelector(`#pf-${key}`)
    if (input) input.value = typed
  }
}

function fileSection(info) {
  const untitled = info.untitled
  const saved = syncer.lastOk ? clock(syncer.lastOk) : when(info.updated)
  return section(
    'File proyek',
    row('Nama file', untitled ? '<i>Belum disimpan</i>' : esc(baseName(info.path))) +
      (untitled ? '' : row('Folder', esc(dirName(info.path)))) +
      row('Terakhir disimpan', esc(saved)) +
      (untitled
        ? '<p class="pnote">Perubahan disimpan sementara secara otomatis. Simpan ke file agar proyek bisa dibuka lagi, disalin, dan dikirim.</p>' +
          '<button type="button" class="btn small primary" data-p="saveAs">Simpan ke file…</button>'
        : ''),
  )
}

// The selected row as the bill holds it now: the focus only names the row, and its
// volume, description or section may have changed since. A removed row is no longer selected.
function selectedRow() {
  const sel = state.rabSel
  if (!sel) return null
  const rows = ask('rabRows', [], [])
  const i = rows.findIndex(r => r.id === sel.id)
  const row = i >= 0 ? ask('rabRow', [i], null) : null
  state.rabSel = row
  return row
}

export function drawProps() {
  clearTimeout(timer)
  timer = null
  const el = pane()
  if (!el) return
  if (!state.info || !estimatorReady()) {
    el.innerHTML = ''
    return
  }
  // Typing in the pane is never disturbed by a redraw.
  if (el.contains(document.activeElement) && document.activeElement.tagName === 'INPUT') return schedProps()
  const project = ask('project', [], null) || {}
  const summary = ask('summary', [], null) || { total: 0, items: 0 }
  syncTitle(project.proyek || '')
  if (FRAME_VIEWS.includes(state.view) && modules[state.view]) {
    modules[state.view].props(el)
    return noteSummary(summary)
  }
  const tabs = ask('tabs', [], [])
  const tabLabel = (tabs.find(([id]) => id === state.tab) || [])[1] || state.tab || ''
  el.innerHTML =
    (state.tab === 'rab' && state.rabSel && selectedRow() ? billRow(state.rabSel) : '') +
    section(
      'Nilai proyek',
      `<div class="pbig">${esc(rp(summary.total))}</div>` +
        `<div class="pnote">${esc(Number(summary.items || 0).toLocaleString('id-ID'))} item pekerjaan · termasuk BU&amp;K dan PPN</div>`,
    ) +
    section(
      'Identitas proyek',
      fields(project) + '<p class="pnote">Isian lengkap ada di modul <b>Proyek &amp; pengaturan</b>.</p>',
    ) +
    section('Modul aktif', row('Modul', esc(tabLabel))) +
    fileSection(state.info)
  restoreRefused(el)
  noteSummary(summary)
}

function noteSummary(summary) {
  state.summary = summary
  changed('summary')
}

function commit(input) {
  const field = FIELDS[Number(input.dataset.f)]
  if (!field) return
  const project = ask('project', [], null) || {}
  const check = checkField(field, input.value, project[field.key])
  input.classList.toggle('invalid', !check.ok)
  if (!check.ok) {
    refused.set(field.key, input.value)
    input.title = PERCENT_HINT
    return
  }
  refused.delete(field.key)
  input.removeAttribute('title')
  if (check.change) ask('setProject', [{ [field.key]: check.text }])
}

export function initProps() {
  const el = pane()
  if (!el) return
  on('started', () => refused.clear())
  on('project', () => {
    if (state.info) return schedProps()
    refused.clear()
    // A redraw pending at the close is dropped, not left standing in the way of the next project's.
    clearTimeout(timer)
    timer = null
    el.innerHTML = ''
  })
  // The file section's "Terakhir disimpan" follows every sync write.
  for (const topic of ['view', 'tab', 'data', 'sync']) on(topic, schedProps)
  // The name goes to the file as soon as the estimator stored it, not only
  // with the pane's delayed redraw: its write may reach the file first.
  on('data', who => {
    if (who === 'legacy' && estimatorReady()) syncTitle(ask('project', [], null)?.proyek || '')
  })
  el.addEventListener('change', e => {
    if (e.target.matches('input[data-f]')) commit(e.target)
  })
  el.addEventListener('keydown', e => {
    const input = e.target.closest('input[data-f]')
    if (!input) return
    if (e.key === 'Enter') {
      e.preventDefault()
      input.blur()
    } else if (e.key === 'Escape') {
      e.preventDefault()
      input.value = input.defaultValue
      refused.delete(FIELDS[Number(input.dataset.f)]?.key)
      input.classList.remove('invalid')
      input.removeAttribute('title')
      input.blur()
    }
  })
  el.addEventListener('click', e => {
    const btn = e.target.closest('[data-p]')
    if (!btn) return
    if (btn.dataset.p === 'saveAs') exec({ act: 'saveAs' })
    else if (btn.dataset.p === 'model') {
      const key = state.rabSel?.ifk
      exec({ go: 'bim' }).then(() => modules.bim?.focusIfk?.(key))
    }
  })
}
