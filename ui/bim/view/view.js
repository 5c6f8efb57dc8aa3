// The view "Model 3D & BOQ": toolbar, 3D pane with the progress panel, and
// the lower pane with the BOQ, validation and changes tabs. Markup is drawn
// whole from the state (each part in a file of its own); the controls are
// wired in actions.js.
import { pressSafe } from '../../shared/module-views.js'
import { groupByKey } from '../model/model-state.js'
import { changeCount } from '../model/revision.js'
import { wireActions } from './actions.js'
import { mountArea } from './area.js'
import { barMarkup } from './bar.js'
import { emptyMarkup } from './empty.js'
import { propsMarkup } from './props.js'
import { tabsMarkup } from './tabs.js'

export const NO_GROUP = 'Grup asal baris ini tidak ada di model saat ini (model mungkin sudah diganti).'

const FRAME =
  '<div class="bim-view"><div class="bim-bar"></div><div class="bim-body">' +
  '<div class="bim-3d"><div class="bim-canvas"></div><div class="bim-progress" hidden>' +
  '<div class="bim-ptext"></div><div class="bim-pbar"><div></div></div></div></div>' +
  '<div class="bim-low"><div class="bim-tabs"></div><div class="bim-area"></div></div></div>' +
  '<div class="bim-empty"></div></div>'

export function mountView(m, root) {
  const { s } = m
  const ctx = { icon: s.icon || (() => '') }
  root.innerHTML = FRAME
  const $ = sel => root.querySelector(sel)
  const bar = $('.bim-bar')
  const body = $('.bim-body')
  const empty = $('.bim-empty')
  const tabs = $('.bim-tabs')
  const area = $('.bim-area')
  const prog = $('.bim-progress')
  const lower = mountArea(m, area)
  let lastTab = null

  function paint() {
    const st = m.st
    if (st.tab === 'diff' && !(changeCount(st.diff) > 0)) st.tab = 'boq'
    bar.innerHTML = barMarkup(st, ctx)
    const showBody = !!st.model || st.busy || m.importing
    body.hidden = !showBody
    empty.hidden = showBody
    empty.innerHTML = showBody ? '' : emptyMarkup()
    if (!st.model) {
      tabs.innerHTML = ''
      area.innerHTML = ''
      return
    }
    tabs.innerHTML = tabsMarkup(st)
    const keep = lastTab === st.tab ? area.scrollTop : 0
    lower.draw(keep)
    lastTab = st.tab
  }

  const { draw: render, watch } = pressSafe(paint)
  watch(root)
  wireActions(m, root, { render, area })

  function progress(p, text) {
    if (p == null) {
      prog.hidden = true
      if (!m.st.model) render()
      return
    }
    if (body.hidden) render()
    prog.hidden = false
    prog.querySelector('.bim-ptext').textContent = text || ''
    prog.querySelector('.bim-pbar > div').style.width = Math.max(0, Math.min(100, p)) + '%'
  }

  async function focusIfk(ifk) {
    const st = m.st
    const key = String(ifk ?? '').split('::')[0]
    const g = groupByKey(st, key)
    if (!g) {
      s.toast(NO_GROUP, 'err')
      return
    }
    st.tab = 'boq'
    st.storey = null
    st.pickEl = null
    st.active = g.key
    st.open.add(g.key)
    st.viewer?.filterStorey(null)
    m.redraw()
    if (!st.meshLoaded) await m.meshes()
    else await new Promise(r => setTimeout(r, 30))
    if (m.st.active !== g.key) return
    m.reapply()
    st.viewer?.fit(g.ids)
    lower.scrollToGroup(g.key)
    s.onChange()
  }

  return {
    pane3d: $('.bim-canvas'),
    render,
    progress,
    scrollToGroup: lower.scrollToGroup,
    focusIfk,
    setTab(tab) {
      m.st.tab = tab
      m.redraw()
      area.scrollTop = 0
    },
    props(el) {
      el.innerHTML = propsMarkup(m.st)
    },
  }
}
