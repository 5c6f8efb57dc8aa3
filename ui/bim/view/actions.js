// What the view's controls do: one set of delegated handlers turns clicks and
// inputs into edits, which store their records and tell the frame, or into
// the module's own commands (import, exports, send).
import { IGNORED } from '../model/classify.js'
import {
  choosePayItem,
  deleteLine,
  lineDim,
  resetRecipe,
  setCategory,
  setFactor,
  setKind,
  setRebarInput,
  setRebarMode,
  setTick,
} from '../model/edits.js'
import { infoOf, linesOf, shortName, shownGroups } from '../model/mapping.js'
import { groupByKey } from '../model/model-state.js'
import { GUIDE_TITLE, guideMarkup } from './guide.js'
import { pickAhsp } from './picker.js'

// view: {render(), area} of the view the handlers are wired to.
export function wireActions(m, root, { render, area }) {
  const { s } = m

  // An accepted edit: its records stored, the frame told, the table redrawn
  // on the next turn so a focused input is not replaced mid-event.
  function after(keys) {
    if (!keys || !keys.length) return
    for (const k of keys) m.store(k)
    m.env.defer(() => m.redraw())
    s.onChange()
  }

  const groupOf = el => {
    const key = el.closest('[data-g]')?.dataset.g
    return key == null ? null : groupByKey(m.st, key)
  }
  const lineIndex = el => Number(el.closest('tr[data-i]')?.dataset.i)

  function highlight(key, fit = false) {
    const st = m.st
    st.active = key
    st.pickEl = null
    m.reapply()
    const g = key ? groupByKey(st, key) : null
    if (fit && g) st.viewer?.fit(g.ids)
    m.redraw()
    s.onChange()
  }

  function pickElement(id) {
    const st = m.st
    const g = st.groups.find(x => x.ids.includes(id))
    st.pickEl = id
    st.active = g ? g.key : null
    m.reapply()
    st.viewer?.fit([id])
    m.redraw()
    s.onChange()
  }

  async function choose(g, index) {
    const st = m.st
    const lines = linesOf(st, g)
    const line = index == null ? null : lines[index]
    const info = line ? infoOf(st, line.a) : null
    const hint = info ? shortName(info.n).split(/\s+/).slice(0, 3).join(' ') : g.kat
    const picked = await pickAhsp({
      find: q => m.tks()?.ahspFind(q, '') || [],
      hint,
      dim: lineDim(line),
    })
    if (!picked || !groupByKey(st, g.key)) return
    st.info[picked.k] = picked
    after(choosePayItem(st, g, index, picked, m.env.now()))
  }

  function changeCategory(g, kat) {
    const st = m.st
    const what = g.type || g.kat
    if (kat === null) {
      if (!setCategory(st, g, null).length) return
      s.toast('Kategori otomatis dikembalikan.')
    } else {
      if (!setCategory(st, g, kat).length) return
      s.toast(
        kat === IGNORED
          ? `Tipe “${what}” diabaikan (tidak dihitung).`
          : `Tipe “${what}” diubah menjadi ${kat}.`,
      )
    }
    m.store('ov')
    m.reapply()
    m.env.defer(() => m.redraw())
    s.onChange()
  }

  function commitFactor(input) {
    const g = groupOf(input)
    if (!g) return
    const keys = setFactor(m.st, g, lineIndex(input), input.value)
    input.classList.toggle('invalid', keys === null)
    after(keys)
  }

  const ACTIONS = {
    import: () => m.api.importIfc(),
    sample: () => m.api.importIfc({ sample: true }),
    fit: () => m.st.viewer?.fit(),
    guide: () => s.modal(GUIDE_TITLE, guideMarkup(), [{ label: 'Tutup', value: true, primary: true }], true),
    video: () => s.video?.('07'),
    csv: () => m.api.exportCsv('boq'),
    valCsv: () => m.api.exportCsv('val'),
    cut: () => m.api.exportCut(),
    sta: () => m.api.exportSta(),
    backup: () => m.api.exportBackup(),
    send: () => m.api.send(),
    expand: el => {
      const g = groupOf(el)
      if (!g) return
      if (m.st.open.has(g.key)) m.st.open.delete(g.key)
      else m.st.open.add(g.key)
      m.redraw()
    },
    add: el => {
      const g = groupOf(el)
      if (g) choose(g, null)
    },
    code: el => {
      const g = groupOf(el)
      if (g) choose(g, lineIndex(el))
    },
    del: el => {
      const g = groupOf(el)
      if (g) after(deleteLine(m.st, g, lineIndex(el)))
    },
    recipe: el => {
      const g = groupOf(el)
      if (g) after(resetRecipe(m.st, g))
    },
    katReset: el => {
      const g = groupOf(el)
      if (g) changeCategory(g, null)
    },
    show3d: el => {
      const g = groupOf(el)
      if (g) highlight(g.key, true)
    },
  }

  root.addEventListener('click', e => {
    const t = e.target
    const tabBtn = t.closest('[data-tab]')
    if (tabBtn) {
      m.st.tab = tabBtn.dataset.tab
      render()
      area.scrollTop = 0
      return
    }
    const a = t.closest('button[data-a]')
    if (a && Object.hasOwn(ACTIONS, a.dataset.a)) return void ACTIONS[a.dataset.a](a)
    if (t.closest('input, select, button, label, .bim-detail')) return
    const row = t.closest('tr.bim-row')
    if (row) {
      const key = row.dataset.g
      highlight(m.st.active === key ? null : key)
      m.st.viewer?.select(null)
      return
    }
    const elRow = t.closest('tr[data-el]')
    if (elRow) pickElement(Number(elRow.dataset.el))
  })

  root.addEventListener('dblclick', e => {
    if (e.target.closest('input, select, button, .bim-detail')) return
    const row = e.target.closest('tr.bim-row')
    const g = row && groupByKey(m.st, row.dataset.g)
    if (g) {
      m.st.active = g.key
      m.reapply()
      m.st.viewer?.fit(g.ids)
      m.redraw()
      s.onChange()
    }
  })

  root.addEventListener('change', e => {
    const t = e.target
    const a = t.dataset.a
    const st = m.st
    if (a === 'storey') {
      st.storey = t.value === '' ? null : Number(t.value)
      st.viewer?.filterStorey(st.storey)
      m.reapply()
      m.redraw()
      s.onChange()
    } else if (a === 'isolate' || a === 'paint') {
      st[a] = t.checked
      m.reapply()
      m.redraw()
      s.onChange()
    } else if (a === 'tick') {
      const g = groupOf(t)
      if (g) after(setTick(st, [g.key], t.checked))
    } else if (a === 'all') {
      after(
        setTick(
          st,
          shownGroups(st).map(g => g.key),
          t.checked,
        ),
      )
    } else if (a === 'kat') {
      const g = groupOf(t)
      if (g) changeCategory(g, t.value)
    } else if (a === 'kind') {
      const g = groupOf(t)
      if (g) after(setKind(st, g, lineIndex(t), t.value))
    } else if (a === 'factor') {
      commitFactor(t)
    } else if (a === 'rbMode') {
      const g = groupOf(t)
      if (g) after(setRebarMode(st, g, t.value))
    } else if (a === 'rb') {
      const g = groupOf(t)
      if (!g) return
      const keys = setRebarInput(st, g, t.dataset.f, t.value)
      t.classList.toggle('invalid', keys === null)
      after(keys)
    }
  })

  root.addEventListener('keydown', e => {
    if (e.key === 'Enter' && e.target.dataset?.a === 'factor') {
      e.preventDefault()
      commitFactor(e.target)
    }
  })
}
