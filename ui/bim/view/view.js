// The view "Model 3D & BOQ": toolbar, 3D pane with the progress panel, and
// the lower pane with the BOQ, validation and changes tabs. Markup is drawn
// whole from the state; one set of delegated handlers turns clicks and
// inputs into edits, which store their records and tell the frame.
import { pressSafe } from '../../shared/module-views.js'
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
import { changeCount } from '../model/revision.js'
import { barMarkup } from './bar.js'
import { ROW_PX, boqMarkup } from './boq.js'
import { money } from './fmt.js'
import { GUIDE_TITLE, guideMarkup } from './guide.js'
import { pickAhsp } from './picker.js'
import { propsMarkup } from './props.js'
import { changesMarkup, valCount, valMarkup } from './tabs.js'

export const NO_GROUP = 'Grup asal baris ini tidak ada di model saat ini (model mungkin sudah diganti).'

const EMPTY_POINTS = [
  'Lapis beraspal → ton (volume × berat isi) + kg aspal (kadar aspal) + liter lapis resap pengikat/perekat sesuai lapis di bawahnya.',
  'Tiang bor, gorong-gorong, box culvert, gelagar PCI, dan landasan elastomer dipilihkan nomor mata pembayaran sesuai diameter/ukuran/bentang.',
  'Penyiapan badan jalan, pembersihan lahan, galian struktur & timbunan kembali fondasi dihitung dari geometri (estimasi).',
  'Kuantitas dari base quantities bila ada; bila tidak, dari geometri 3D. File diproses di komputer ini dan disimpan di dalam file proyek .taksorajt.',
]

function emptyCard(esc) {
  return (
    '<div class="bim-empty-card"><h2>Impor model IFC jalan &amp; jembatan menjadi BOQ</h2>' +
    `<p>${esc('Buka file .ifc atau .ifczip — IFC 4.3 (IfcRoad, IfcBridge, IfcCourse, IfcKerb, IfcEarthworks, IfcBearing, IfcAlignment) atau IFC 2x3/IFC4 dari Civil 3D, OpenRoads/OpenBridge, Tekla, Revit, Allplan. Elemen dikelompokkan per segmen jalan / bagian jembatan dan jenis pekerjaan, lalu dipetakan ke mata pembayaran Divisi 2–9 dan dikirim ke RAB.')}</p>` +
    `<ul>${EMPTY_POINTS.map(p => `<li>${esc(p)}</li>`).join('')}</ul>` +
    '<div class="bim-empty-btns"><button type="button" class="btn primary" data-a="import">Impor IFC…</button>' +
    `<button type="button" class="btn" data-a="sample" title="${esc('Model IFC 4.3: ruas jalan 240 m (lurus + tikungan R 200 m) dan jembatan gelagar PCI 25,6 m')}">Coba dengan model contoh</button>` +
    '<button type="button" class="btn" data-a="guide">Panduan ekspor IFC</button></div></div>'
  )
}

// Longer BOQ tables draw only the rows around the visible ones.
const WINDOW_FROM = 200
const WINDOW_ROWS = 90
const WINDOW_LEAD = 25

const TAB_HINT = {
  boq: 'Klik baris untuk menyorot di 3D · klik dua kali untuk mendekat',
  other: 'Klik baris untuk menunjukkan elemen di 3D',
}

export function mountView(m, root) {
  const { s } = m
  const esc = s.esc
  const ctx = { esc, rp: money, icon: s.icon || (() => '') }
  root.innerHTML =
    '<div class="bim-view"><div class="bim-bar"></div><div class="bim-body">' +
    '<div class="bim-3d"><div class="bim-canvas"></div><div class="bim-progress" hidden>' +
    '<div class="bim-ptext"></div><div class="bim-pbar"><div></div></div></div></div>' +
    '<div class="bim-low"><div class="bim-tabs"></div><div class="bim-area"></div></div></div>' +
    '<div class="bim-empty"></div></div>'
  const $ = sel => root.querySelector(sel)
  const bar = $('.bim-bar')
  const body = $('.bim-body')
  const empty = $('.bim-empty')
  const tabs = $('.bim-tabs')
  const area = $('.bim-area')
  const prog = $('.bim-progress')
  let lastTab = null

  const hasChanges = () => changeCount(m.st.diff) > 0

  function paint() {
    const st = m.st
    if (st.tab === 'diff' && !hasChanges()) st.tab = 'boq'
    bar.innerHTML = barMarkup(st, ctx)
    const showBody = !!st.model || st.busy || m.importing
    body.hidden = !showBody
    empty.hidden = showBody
    empty.innerHTML = showBody ? '' : emptyCard(esc)
    if (!st.model) {
      tabs.innerHTML = ''
      area.innerHTML = ''
      return
    }
    const nVal = valCount(st)
    const tab = (id, label) =>
      `<button type="button" role="tab" class="bim-tab${st.tab === id ? ' on' : ''}" data-tab="${id}" aria-selected="${st.tab === id}">${label}</button>`
    tabs.innerHTML =
      tab('boq', esc(`BOQ (${shownGroups(st).length} grup)`)) +
      tab('val', 'Validasi' + (nVal ? ` <span class="chip warn">${nVal}</span>` : '')) +
      (hasChanges() ? tab('diff', `Perubahan <span class="chip">${changeCount(st.diff)}</span>`) : '') +
      `<span class="bim-hint">${esc(st.tab === 'boq' ? TAB_HINT.boq : TAB_HINT.other)}</span>`
    const keep = lastTab === st.tab ? area.scrollTop : 0
    drawArea(keep)
    lastTab = st.tab
  }

  const { draw: render, watch } = pressSafe(paint)
  watch(root)

  let range = null
  function rangeAt(top) {
    const total = shownGroups(m.st).length
    if (total <= WINDOW_FROM) return null
    const start = Math.max(0, Math.min(total - WINDOW_ROWS, Math.floor(top / ROW_PX) - WINDOW_LEAD))
    return { start, end: Math.min(total, start + WINDOW_ROWS) }
  }

  function drawArea(top) {
    const st = m.st
    range = st.tab === 'boq' ? rangeAt(top) : null
    area.innerHTML =
      st.tab === 'val'
        ? valMarkup(st, ctx)
        : st.tab === 'diff'
          ? changesMarkup(st, ctx)
          : boqMarkup(st, ctx, range)
    area.scrollTop = top
  }

  // A scroll that leaves the drawn window draws the rows now in view.
  let scrollFrame = 0
  area.addEventListener('scroll', () => {
    if (!range || scrollFrame) return
    scrollFrame = requestAnimationFrame(() => {
      scrollFrame = 0
      if (!range || m.st.tab !== 'boq') return
      const top = area.scrollTop
      const first = Math.floor(top / ROW_PX)
      const last = Math.ceil((top + area.clientHeight) / ROW_PX)
      if (first < range.start + 5 && range.start > 0) drawArea(top)
      else if (last > range.end - 5 && range.end < shownGroups(m.st).length) drawArea(top)
    })
  })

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
      esc,
      rp: ctx.rp,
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
    guide: () =>
      s.modal(GUIDE_TITLE, guideMarkup(esc), [{ label: 'Tutup', value: true, primary: true }], true),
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

  function scrollToGroup(key) {
    const find = () => [...root.querySelectorAll('tr.bim-row')].find(r => r.dataset.g === key)
    if (!find() && range) {
      const at = shownGroups(m.st).findIndex(g => g.key === key)
      if (at >= 0) drawArea(Math.max(0, at * ROW_PX - area.clientHeight / 2))
    }
    find()?.scrollIntoView({ block: 'center' })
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
    scrollToGroup(g.key)
    s.onChange()
  }

  return {
    pane3d: $('.bim-canvas'),
    render,
    progress,
    scrollToGroup,
    focusIfk,
    setTab(tab) {
      m.st.tab = tab
      m.redraw()
      area.scrollTop = 0
    },
    props(el) {
      el.innerHTML = propsMarkup(m.st, ctx)
    },
  }
}
