// The navigator: the project header and the tree of estimator tabs and frame
// views.

import { ask, tks } from '../bridge/estimator.js'
import { exec } from '../commands/exec.js'
import { baseName, esc, icon } from '../host/kit.js'
import { entryLabel, navGroups, tabIcon } from '../modules/nav-groups.js'
import { presentModules } from './module-host.js'
import { prefs, savePrefs } from '../state/prefs.js'
import { on, state } from '../state/state.js'

const tree = () => document.getElementById('ntree')

// The groups as last drawn, so that a header click knows its name.
let drawn = []

const headMarkup = (name, open) =>
  `${icon(open ? 'chevron-down' : 'chevron-right', 12)}<span>${esc(name)}</span>`

export function buildNav() {
  const el = tree()
  if (!el) return
  if (!tks()) {
    drawn = []
    el.innerHTML = ''
    return
  }
  drawn = navGroups(ask('groups', [], []), presentModules())
  const tabs = ask('tabs', [], [])
  el.innerHTML = drawn
    .map(([name, ids], g) => {
      const open = !prefs.closedGroups.includes(name)
      const items = ids
        .map(
          id =>
            `<button type="button" class="nitem" data-id="${esc(id)}">${icon(tabIcon(id), 16)}` +
            `<span>${esc(entryLabel(id, tabs))}</span></button>`,
        )
        .join('')
      return (
        `<div class="ngroup"><button type="button" class="ngroup-head" data-g="${g}" aria-expanded="${open}">` +
        `${headMarkup(name, open)}</button>` +
        `<div class="ngroup-items"${open ? '' : ' hidden'}>${items}</div></div>`
      )
    })
    .join('')
  drawNavSel()
}

const clearNav = () => {
  drawn = []
  const el = tree()
  if (el) el.innerHTML = ''
}

function toggleGroup(head) {
  const name = drawn[Number(head.dataset.g)]?.[0]
  if (name == null) return
  const open = !prefs.closedGroups.includes(name)
  prefs.closedGroups = open ? [...prefs.closedGroups, name] : prefs.closedGroups.filter(n => n !== name)
  savePrefs()
  head.setAttribute('aria-expanded', String(!open))
  head.innerHTML = headMarkup(name, !open)
  head.nextElementSibling.hidden = open
}

export function initNav() {
  tree()?.addEventListener('click', e => {
    const head = e.target.closest('.ngroup-head')
    if (head) return toggleGroup(head)
    const item = e.target.closest('.nitem')
    if (item) exec({ go: item.dataset.id })
  })
  on('ready', buildNav)
  on('project', () => {
    drawNavProject()
    if (!state.info) clearNav()
  })
  on('title', drawNavProject)
  on('view', drawNavSel)
  on('tab', drawNavSel)
}

export function drawNavSel() {
  const sel = state.view === 'legacy' ? state.tab : state.view
  for (const item of tree()?.querySelectorAll('.nitem') ?? []) {
    const on = item.dataset.id === sel
    item.classList.toggle('sel', on)
    if (on) item.setAttribute('aria-current', 'page')
    else item.removeAttribute('aria-current')
  }
}

export function drawNavProject() {
  const el = document.getElementById('nproj')
  if (!el) return
  const info = state.info
  if (!info) {
    el.innerHTML = ''
    return
  }
  const name = state.title || 'Proyek tanpa nama'
  const file = info.untitled
    ? '<div class="nproj-file">Belum disimpan ke file</div>'
    : `<div class="nproj-file" title="${esc(info.path)}">${esc(baseName(info.path))}</div>`
  el.innerHTML = `<div class="nproj-name" title="${esc(name)}">${esc(name)}</div>${file}`
}
