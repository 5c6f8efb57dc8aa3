// Drawing the ribbon, its tab bar and the quick-access bar, their pressed and
// disabled states, collapsing and fitting to the window's width.

import { FRAME_VIEWS } from '../commands/commands.js'
import { estimatorReady } from '../bridge/estimator.js'
import { commandIdle, commandInert, exec, register } from '../commands/exec.js'
import { esc, icon } from '../host/kit.js'
import { PANE_VIEWS } from './layout.js'
import { prefs, savePrefs } from '../state/prefs.js'
import { QAT, RIBBON } from './ribbon-table.js'
import { on, state } from '../state/state.js'

const FIT_DELAY = 80
const LEVELS = ['c1', 'c2', 'c3']

// Commands of the drawn buttons, by the number each button carries, and their tooltips.
let CMDS = []
let TIPS = []
let peeking = null

const $ = id => document.getElementById(id)

const currentTab = () => RIBBON.find(t => t.id === prefs.ribbon) || RIBBON[0]

function button(b) {
  const n = CMDS.push(b.cmd) - 1
  const tip = b.cmd.soon || (b.key ? `${b.label} (${b.key})` : b.label)
  TIPS[n] = tip
  const extra = b.toggle ? ` data-toggle="${esc(b.toggle)}"` : b.radio ? ` data-radio="${esc(b.radio)}"` : ''
  const soon = b.cmd.soon ? ' soon' : ''
  return (
    `<button type="button" class="r${b.kind}${soon}" data-c="${n}" title="${esc(tip)}"${extra}>` +
    `${icon(b.icon, b.kind === 'big' ? 26 : 16)}<span>${esc(b.label)}</span></button>`
  )
}

const item = it =>
  it.kind === 'stack' ? `<div class="rstack">${it.items.map(button).join('')}</div>` : button(it)

export function drawRibbon() {
  CMDS = []
  TIPS = []
  const tab = currentTab()
  // The tab buttons stay in place, so that a double click lands on one.
  const tabs = $('rtabs')
  if (!tabs.firstChild) {
    tabs.innerHTML =
      '<button type="button" class="file" data-file title="File: baru, buka, simpan, info">File</button>' +
      RIBBON.map(t => `<button type="button" role="tab" data-tab="${t.id}">${esc(t.label)}</button>`).join('')
  }
  for (const b of tabs.querySelectorAll('[data-tab]'))
    b.setAttribute('aria-selected', String(b.dataset.tab === tab.id))
  $('qat').innerHTML = QAT.map(q => {
    const n = CMDS.push(q.cmd) - 1
    TIPS[n] = q.label
    return `<button type="button" data-c="${n}" title="${esc(q.label)}" aria-label="${esc(q.label)}">${icon(q.icon, 16)}</button>`
  }).join('')
  $('ribbon').innerHTML = tab.groups
    .map(
      g =>
        `<div class="rgroup"><div class="rgroup-items">${g.items.map(item).join('')}</div>` +
        `<div class="rgroup-label" title="${esc(g.label)}">${esc(g.label)}</div></div>`,
    )
    .join('')
  drawRibbonState()
  fitRibbon()
}

function isOn(cmd, el) {
  if (el.dataset.toggle) {
    const key =
      el.dataset.toggle === 'props' && PANE_VIEWS.includes(state.view) ? 'docsProps' : el.dataset.toggle
    return !!prefs[key]
  }
  if (el.dataset.radio) return el.dataset.radio === 'theme:' + prefs.theme
  if (cmd.go == null) return false
  if (cmd.go === 'help' || cmd.go === 'pan') return state.view === 'help'
  if (!estimatorReady()) return false
  if (FRAME_VIEWS.includes(cmd.go)) return state.view === cmd.go
  return state.view === 'legacy' && state.tab === cmd.go
}

export function drawRibbonState() {
  for (const el of document.querySelectorAll('#ribbon [data-c], #qat [data-c]')) {
    const cmd = CMDS[Number(el.dataset.c)]
    if (!cmd) continue
    const inert = commandInert(cmd)
    el.disabled = inert
    // A command with nothing to act on looks disabled, and says why (tooltip and click).
    const idle = inert ? '' : commandIdle(cmd)
    el.classList.toggle('idle', !!idle)
    el.setAttribute('aria-disabled', String(inert || !!idle))
    el.title = idle || TIPS[Number(el.dataset.c)] || ''
    const on = isOn(cmd, el)
    el.classList.toggle('on', on)
    if (el.dataset.toggle || el.dataset.radio) el.setAttribute('aria-pressed', String(on))
  }
  const collapse = $('rcollapse')
  // Every draw of the estimator comes here; a button written anew is laid out and painted anew.
  const title = prefs.collapsed ? 'Tampilkan ribbon (Ctrl+F1)' : 'Ciutkan ribbon (Ctrl+F1)'
  if (collapse && (collapse.title !== title || !collapse.firstChild)) {
    collapse.innerHTML = icon(prefs.collapsed ? 'chevron-down' : 'chevron-up', 16)
    collapse.title = title
    collapse.setAttribute('aria-label', title)
  }
}

export function fitRibbon() {
  const el = $('ribbon')
  if (!el) return
  el.classList.remove(...LEVELS)
  for (const level of LEVELS) {
    if (el.scrollWidth <= el.clientWidth + 1) break
    el.classList.add(level)
  }
}

function setPeek(id) {
  peeking = id
  document.body.classList.toggle('ribbon-peek', !!id)
}

const endPeek = () => peeking && setPeek(null)

function toggleCollapse() {
  prefs.collapsed = !prefs.collapsed
  savePrefs()
  document.body.classList.toggle('ribbon-collapsed', prefs.collapsed)
  setPeek(null)
  drawRibbonState()
  fitRibbon()
}

function onTab(id) {
  prefs.ribbon = id
  savePrefs()
  if (prefs.collapsed) setPeek(peeking === id ? null : id)
  drawRibbon()
}

export function initRibbon() {
  $('rtabs').addEventListener('click', e => {
    if (e.target.closest('[data-file]')) return exec({ act: 'file' })
    const tab = e.target.closest('[data-tab]')
    if (tab) onTab(tab.dataset.tab)
  })
  $('rtabs').addEventListener('dblclick', e => {
    if (e.target.closest('[data-tab]')) toggleCollapse()
  })
  const run = e => {
    const el = e.target.closest('[data-c]')
    if (el && !el.disabled) exec(CMDS[Number(el.dataset.c)])
  }
  $('ribbon').addEventListener('click', run)
  $('qat').addEventListener('click', run)
  $('rcollapse').addEventListener('click', toggleCollapse)
  // A click anywhere outside the ribbon and its tabs ends a peek; a click in
  // the estimator lands in its own document, which is watched from its ready.
  document.addEventListener('click', e => {
    if (peeking && !e.target.closest('#ribbon, #rtabs')) setPeek(null)
  })
  on('ready', () => state.legacy?.document?.addEventListener('pointerdown', endPeek, true))
  register('collapse', toggleCollapse)
  on('command', endPeek)
  for (const topic of ['project', 'view', 'tab', 'prefs']) on(topic, drawRibbonState)
  // a module's data decides whether its commands have something to act on
  on('data', who => who !== 'legacy' && drawRibbonState())
  let fitTimer = null
  window.addEventListener('resize', () => {
    clearTimeout(fitTimer)
    fitTimer = setTimeout(fitRibbon, FIT_DELAY)
  })
}
