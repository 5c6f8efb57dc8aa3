// The frame module "bim": one IFC model per project, its BOQ groups and
// their pay-item lines, kept in the project file under the namespace "bim".
import { defineModule } from '../shared/module-kit.js'
import { importIfc, loadMeshes, parse } from './transfer/import-ifc.js'
import { allCodes, isTicked, linesOf } from './model/mapping.js'
import { emptyState, groupByKey, stateFromRows } from './model/model-state.js'
import * as exportsOf from './exports/exports.js'
import { sendToRab } from './transfer/send.js'
import { mountView } from './view/view.js'
import { makeReaderWorker } from './reader/worker-read.js'
import { NO_GL, notice, probeGl } from './viewer/webgl.js'

export const NO_VIEWER =
  'Tampilan 3D tidak bisa dibuka di komputer ini (WebGL tidak tersedia). BOQ tetap bisa dipakai.'

const defaultEnv = () => ({
  makeWorker: makeReaderWorker,
  fetch: (...a) => fetch(...a),
  now: () => Date.now(),
  // Without WebGL the viewer could draw nothing: its 3D engine is not loaded at all.
  loadViewer: () => (probeGl().gl ? import('./viewer/viewer.js').then(mod => mod.Viewer) : null),
  defer: fn => setTimeout(fn, 0),
})

// env: the outside world the module touches (tests hand in their own).
export function createBim(services, env = {}) {
  const s = services
  const m = {
    st: emptyState(),
    s,
    env: { ...defaultEnv(), ...env },
    gen: 0,
    importing: false,
    noViewer: false,
    view: null,
  }

  m.flush = () => (s.flush ? s.flush() : Promise.resolve())

  m.tks = () => {
    try {
      return typeof s.TKS === 'function' ? s.TKS() : (s.TKS ?? null)
    } catch {
      return null
    }
  }

  // Pay-item information of every line's code and the estimator's keyed rows.
  m.refresh = () => {
    const st = m.st
    const api = m.tks()
    st.info = {}
    st.rab = new Map()
    // default lines may name the model's own code, whose unit the information gives
    st.lineCache = new Map()
    if (!api || !st.model) return
    try {
      const codes = allCodes(st)
      const found = api.ahspInfo(codes) || []
      codes.forEach((c, i) => (st.info[c] = found[i] || null))
      for (const r of api.ifcRows() || []) st.rab.set(r.ifk, r)
    } catch {
      // an estimator on its way out: nothing to look up
    }
    st.lineCache = new Map()
  }

  m.redraw = () => {
    if (!m.view) return
    m.refresh()
    m.view.render()
  }

  m.progress = (p, text) => m.view?.progress(p, text)

  m.ensureViewer = async () => {
    const st = m.st
    if (st.viewer || m.noViewer || !m.view) return st.viewer
    try {
      const Viewer = await m.env.loadViewer()
      if (st.viewer) return st.viewer
      if (!Viewer) {
        // Said where the picture would be, and once; the BOQ works on.
        m.noViewer = true
        notice(m.view.pane3d, NO_GL)
        s.toast(NO_GL, 'err')
        return null
      }
      // A viewer whose WebGL fails after all says so once; the BOQ works on.
      st.viewer = new Viewer(m.view.pane3d, {
        onPick: id => m.onPick(id),
        onLost: text => s.toast(text, 'err'),
        onRestored: () => {
          st.meshLoaded = false
          m.meshes()
        },
      })
      st.viewer.setTheme?.(!!s.isDark?.())
    } catch {
      m.noViewer = true
      st.viewer = null
      s.toast(NO_VIEWER, 'err')
    }
    return st.viewer
  }

  m.activeIds = () => {
    const g = m.st.active ? groupByKey(m.st, m.st.active) : null
    return g ? g.ids : []
  }

  // Colours, highlight and selection as the state says.
  m.reapply = () => {
    const { st } = m
    const v = st.viewer
    if (!v) return
    v.paint(st.paint && st.diff && !st.diff.none ? st.diff.cls : null)
    v.highlight(m.activeIds(), { isolate: st.isolate })
    v.select(st.pickEl)
    v.apply()
  }

  m.onPick = id => {
    const { st } = m
    st.pickEl = id ?? null
    const g = id == null ? null : st.groups.find(x => x.ids.includes(id))
    st.active = g ? g.key : null
    if (g) st.open.add(g.key)
    m.reapply()
    m.redraw()
    if (g) m.view?.scrollToGroup(g.key)
    s.onChange()
  }

  m.meshes = () => loadMeshes(m)
  m.parseView = bytes => parse(m, bytes, true)
  m.linesOf = g => linesOf(m.st, g)
  m.isTicked = g => isTicked(m.st, g)

  // Stores one record of the namespace.
  m.store = key => s.queue('bim', key, JSON.stringify(m.st[key] ?? {}))

  // Another project: the reader stops, the state starts empty but for the
  // view's own choices, the viewer forgets its meshes.
  function clear() {
    m.gen++
    m.importing = false
    if (m.st.worker) m.st.worker.terminate()
    const { tab, isolate, viewer, root, visible } = m.st
    m.st = Object.assign(m.st, emptyState({ tab, isolate, viewer, root, visible }))
    viewer?.clear()
    m.progress(null)
    if (m.view) m.view.render()
  }

  function load(rows) {
    clear()
    const st = stateFromRows(rows, m.st)
    Object.assign(m.st, st, { viewer: m.st.viewer, root: m.st.root, visible: m.st.visible })
    if (m.st.visible) {
      m.redraw()
      m.meshes()
    }
  }

  // The view draws whether it is shown or not, so that what it holds is
  // always the open project's (a new one's table starts at its top): mounting,
  // showing and hiding are the module's own.
  const bim = defineModule(services, {
    name: 'bim',
    state: m.st,
    load: (_, rows) => load(rows),
    clear,
    props: (_, el) => m.view?.props(el),
    members: () => ({
      mount(root) {
        m.st.root = root
        m.view = mountView(m, root)
        m.view.render()
      },
      show() {
        m.st.visible = true
        m.redraw()
        m.meshes()
        m.env.defer(() => m.st.viewer?.resize())
      },
      hide() {
        m.st.visible = false
      },
      render: () => m.view?.render(),
      importIfc: (opts = {}) => importIfc(m, opts),
      send: () => sendToRab(m),
      exportCsv: kind => exportsOf.exportCsv(m, kind),
      exportCut: () => exportsOf.exportCut(m),
      exportBackup: () => exportsOf.exportBackup(m),
      exportSta: () => exportsOf.exportSta(m),
      focusIfk: key => m.view?.focusIfk(key),
      setTheme(dark) {
        m.st.viewer?.setTheme(!!dark)
      },
      fit() {
        m.st.viewer?.fit()
      },
      showVal() {
        m.view?.setTab('val')
      },
      get hasModel() {
        return !!m.st.model
      },
      get busy() {
        return !!m.st.busy
      },
      get state() {
        return m.st
      },
    }),
  })
  m.api = bim
  return bim
}
