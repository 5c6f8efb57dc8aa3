// Bringing a model file into the open project, and drawing a stored model's
// meshes again from its stored bytes. `m` is the module's inner record: its
// state `st`, services `s`, the project generation `gen` and the view hooks.
//
// Nothing is written until everything is computed; then the records are
// written (and flushed), then the bytes. A failure at any step puts the
// previous records back, so the project never holds half of a model.
import { html } from '../../shared/text.js'
import { modelHealth, withoutBase } from '../model/health.js'
import { isZip, unzipIfcEntry } from '../reader/ifczip.js'
import { meshFeed } from '../viewer/mesh-feed.js'
import {
  BLOB_KEY,
  MODEL_KEYS,
  NS,
  emptyState,
  groupByKey,
  rebuild,
  recordText,
} from '../model/model-state.js'
import { changeCount, modelDiff, signatures } from '../model/revision.js'
import { STOPPED, readInWorker } from '../reader/worker-read.js'
import { NOTHING_COUNTABLE, countable } from '../model/validate.js'

export const SAMPLE_PATH = 'contoh/Jalan-Jembatan-Contoh.ifc'

export const REPLACE_TITLE = 'Ganti model IFC?'
export const REPLACE_TEXT =
  'Model baru menggantikan model saat ini. Pemetaan mata pembayaran tetap dipakai untuk grup yang namanya sama (bagian, pekerjaan, tipe), dan baris RAB yang sudah dikirim akan diperbarui saat Anda mengirim ulang.'
export const NOT_STEP =
  'File ini bukan file IFC (STEP). Gunakan file .ifc atau .ifczip dari Civil 3D, OpenRoads/OpenBridge, Tekla, Revit, Allplan, atau software model lain. Format ifcXML belum didukung.'
export const SIZE_MISMATCH =
  'Model 3D tidak digambar: isi file model yang tersimpan tidak cocok dengan data modelnya. Impor ulang file IFC.'

const errText = e => (e && e.message) || String(e)

export const isStep = bytes =>
  new TextDecoder().decode(bytes.subarray(0, 64)).trim().startsWith('ISO-10303-21')

export const fileNameOf = path => String(path).split(/[/\\]/).pop()

const dec1 = v => Number(v).toLocaleString('id-ID', { minimumFractionDigits: 1, maximumFractionDigits: 1 })

async function sampleBytes(fetcher) {
  const res = await fetcher(SAMPLE_PATH)
  if (!res.ok) throw new Error('Model contoh tidak ada di paket aplikasi.')
  return new Uint8Array(await res.arrayBuffer())
}

// One parse in a reader worker, feeding the viewer as meshes arrive. One engine
// reads the file: in the window two at once were no faster, and each holds the
// whole model besides the other. `bytes` go to the worker; an import, which
// stores them afterwards, has them back as the answer's `bytes`. `started`: a
// worker made earlier, whose engine may be ready by now; the parse ends it.
export async function parse(m, bytes, viewOnly, started = null) {
  const { st } = m
  if (st.worker) st.worker.terminate()
  const gen = m.gen
  const made = started ?? m.env.makeWorker()
  const viewer = await m.ensureViewer()
  if (m.gen !== gen) {
    made.terminate()
    throw new Error(STOPPED)
  }
  viewer?.clear()
  st.meshLoaded = false
  st.busy = true
  m.progress(0, 'Menyiapkan…')
  let alive = true
  // A viewer without WebGL from the start draws nothing: the meshes are not kept for it.
  const draws = !!viewer && viewer.usable !== false
  const feed = meshFeed(items => st.viewer?.add(items), { live: () => alive && m.gen === gen })
  const read = readInWorker(bytes, {
    makeWorker: () => made,
    viewOnly,
    back: !viewOnly,
    onProgress: (p, text) => m.progress(p, text),
    onMeshes: (items, spent) => (draws ? feed.push(items, spent) : spent()),
  })
  st.worker = read.worker
  const finish = () => {
    if (st.worker === read.worker) {
      st.worker = null
      st.busy = false
      m.progress(null)
    }
    read.worker.terminate()
  }
  try {
    const data = await read.done
    feed.finish()
    await feed.drained()
    if (m.gen !== gen) throw new Error(STOPPED)
    st.meshLoaded = true
    return data
  } finally {
    alive = false
    finish()
  }
}

const prevRecords = st => MODEL_KEYS.map(k => [k, recordText(st, k)])

function queueRecords(m, records) {
  for (const [k, v] of records) m.s.queue(NS, k, v)
}

// Throws when the project was closed or switched since `gen`.
const stale = (m, gen) => m.gen !== gen

// zipped: the archive entry read ({name, count}), null for a plain file.
export function toastText(st, zipped = null) {
  const h = modelHealth(st.elements, st.val)
  let t = `${st.model.file}: ${st.elements.length} elemen, ${st.groups.length} grup BOQ · kesehatan model ${h.score}`
  if (h.unknown > 0) t += ` · ${h.unknown} elemen belum berkategori (lihat tab Validasi)`
  const q = withoutBase(st.elements)
  if (q > 0) t += ` · ${q} tanpa base quantities`
  if (st.model.align && st.model.align.len > 0) t += ` · trase ${dec1(st.model.align.len)} m`
  // A model of only spatial entities or unsupported geometry says so instead of an empty result.
  if (!countable(st.elements))
    t += ' · ' + NOTHING_COUNTABLE.charAt(0).toLowerCase() + NOTHING_COUNTABLE.slice(1)
  // the archive holds more models than the one read
  if (zipped && zipped.count > 1)
    t += ` · arsip berisi ${zipped.count} file .ifc, yang dibaca: ${zipped.name}`
  return t + '.'
}

export async function importIfc(m, { sample = false } = {}) {
  const { st, s } = m
  if (st.busy || m.importing) return
  const gen = m.gen
  m.importing = true
  // The reader starts with the click: its engine loads while the user picks the
  // file and the host reads it, not after.
  let started = null
  try {
    started = m.env.makeWorker()
  } catch {
    // made again for the read, whose failure is told there
  }
  const take = () => {
    const w = started
    started = null
    return w
  }
  try {
    let path = SAMPLE_PATH
    if (!sample) {
      path = await s.host.pickOpenIfc()
      if (stale(m, gen) || !path || typeof path !== 'string') return
    }
    if (st.model) {
      const answer = await s.modal(REPLACE_TITLE, html`<p>${REPLACE_TEXT}</p>`, [
        { label: 'Batal', value: false },
        { label: 'Ganti model', value: true, primary: true },
      ])
      if (answer !== true || stale(m, gen)) return
    }
    const file = fileNameOf(path)
    let bytes
    try {
      bytes = sample ? await sampleBytes(m.env.fetch) : await s.host.readFile(path)
      if (!(bytes instanceof Uint8Array)) bytes = new Uint8Array(bytes)
    } catch (e) {
      if (!stale(m, gen)) s.alertBox('File tidak bisa dibuka', errText(e))
      return
    }
    if (stale(m, gen)) return
    let zipped = null
    if (isZip(bytes)) {
      try {
        zipped = await unzipIfcEntry(bytes)
        bytes = zipped.bytes
      } catch (e) {
        if (!stale(m, gen)) s.alertBox('IFCZIP tidak bisa dibuka', errText(e))
        return
      }
      if (stale(m, gen)) return
    }
    if (!isStep(bytes)) {
      s.alertBox('Bukan file IFC', NOT_STEP)
      return
    }
    const before = st.model && st.elements.length ? signatures(st.elements, st.storeys) : null
    const baseFile = st.model ? st.model.file : ''
    let next
    try {
      // The page keeps no copy while the engine reads: a second copy of the file
      // in the page's heap while it collected raised the level of its next full
      // collection, and what the import left behind waited for it long after.
      const data = await parse(m, bytes, false, take())
      if (stale(m, gen)) return
      bytes = data.bytes
      next = nextState(st, data, file, bytes.length, before, baseFile, m.env.now())
    } catch (e) {
      if (stale(m, gen)) return
      st.meshLoaded = false
      s.alertBox('Gagal membaca IFC', errText(e))
      m.redraw()
      return
    }
    const old = prevRecords(st)
    try {
      queueRecords(m, prevRecords(next))
      await m.flush()
      if (stale(m, gen)) return
      await s.host.putBlob(NS, BLOB_KEY, bytes)
      if (stale(m, gen)) return
    } catch (e) {
      if (stale(m, gen)) return
      // The previous records go back in; the previous bytes were never touched.
      queueRecords(m, old)
      m.flush().catch(() => {})
      st.meshLoaded = false
      s.alertBox('Gagal membaca IFC', 'Model tidak tersimpan di file proyek: ' + errText(e))
      m.redraw()
      return
    }
    // The project holds the bytes now. Their memory goes at once, not with a full
    // collection that an idle page may not make for a long time.
    bytes.buffer.transfer?.(0)
    Object.assign(st, next, { meshLoaded: st.meshLoaded })
    m.redraw()
    const viewer = st.viewer
    if (viewer) {
      viewer.setStoreys(storeyMap(st))
      m.reapply()
      viewer.fit()
    }
    s.toast(toastText(st, zipped))
    s.onChange()
  } finally {
    take()?.terminate()
    if (m.gen === gen) m.importing = false
  }
}

// The state after the import, computed apart from the live one: mappings,
// rebar, overrides and ticks carry over, ticks of vanished groups are dropped.
function nextState(st, data, file, size, before, baseFile, now) {
  const next = emptyState(st)
  Object.assign(next, { maps: st.maps, rebar: st.rebar, ov: st.ov, info: st.info, rab: st.rab })
  next.model = {
    file,
    size,
    schema: data.schema,
    project: data.project ?? '',
    units: data.units,
    imported: now,
    align: data.align ?? null,
  }
  next.storeys = data.storeys || []
  next.elements = data.elements || []
  rebuild(next)
  next.diff = modelDiff(before, next.elements, baseFile, now)
  next.paint = changeCount(next.diff) > 0
  const sel = {}
  for (const [k, v] of Object.entries(st.sel)) if (groupByKey(next, k)) sel[k] = v
  next.sel = sel
  delete next.viewer
  delete next.root
  delete next.visible
  delete next.tab
  delete next.isolate
  delete next.worker
  delete next.busy
  delete next.meshLoaded
  return next
}

export const storeyMap = st => {
  const map = new Map()
  for (const el of st.elements) map.set(el.id, el.storey ?? null)
  return map
}

// The stored model's meshes read again from its stored bytes.
export async function loadMeshes(m) {
  const { st, s } = m
  if (!st.model || st.meshLoaded || st.busy || m.importing || m.noViewer) return
  // nothing to draw on: no WebGL here
  if (st.viewer && st.viewer.usable === false) return
  const gen = m.gen
  try {
    const bytes = await s.host.getBlob(NS, BLOB_KEY)
    if (stale(m, gen) || !bytes || st.meshLoaded || st.busy) return
    if (bytes.length !== st.model.size) {
      s.toast(SIZE_MISMATCH, 'err')
      return
    }
    await parse(m, bytes, true)
    if (stale(m, gen)) return
    const viewer = st.viewer
    if (!viewer) return
    viewer.setStoreys(storeyMap(st))
    viewer.filterStorey(st.storey)
    m.reapply()
    viewer.fit()
  } catch (e) {
    if (stale(m, gen)) return
    s.toast('Model 3D tidak bisa dimuat: ' + errText(e), 'err')
  }
}

export const diffHas = st => changeCount(st.diff) > 0
