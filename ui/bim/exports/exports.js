// The BIM view's files: BOQ and validation CSV, cutting list, back-ups. `m`
// is the BIM module's inner record (see send.js); `m.meshes()` reads the
// stored model's meshes when the pictures need them.
import { STA_FILE, VOLUME_FILE, backupGroups, staBackup, staRows, volumeBackup } from './backup.js'
import { BOQ_FILE, CUT_FILE, VAL_FILE, boqCsv, cutCsv, valCsv } from './csv.js'

const NO_CUT = [
  'Belum ada tulangan detail',
  'Buka rincian grup pilar, balok kepala pilar, diafragma, lantai jembatan, pile cap, atau abutment, lalu pilih "Detail tulangan".',
]

const NOTHING = [
  'Belum ada yang bisa dicetak',
  'Centang grup BOQ yang sudah punya pemetaan AHSP dengan kuantitas lebih dari nol.',
]
const NO_AXIS = [
  'Trase tidak ada di model',
  'Back-up per STA membutuhkan IfcAlignment (IFC 4.3) di dalam model. Ekspor ulang model dengan alignment, atau gunakan Back-up volume per grup.',
]
const NO_STA = [
  'Tidak ada elemen di sepanjang trase',
  'Elemen lapis perkerasan, tanah, drainase, atau perlengkapan jalan tidak ditemukan di dekat trase (± 60 m).',
]
const OPEN_HINT = ' — buka di browser lalu cetak/simpan PDF'

// Saves through the frame; a cancelled dialog stays silent.
async function saveFile(m, name, text, hint = '') {
  try {
    const saved = await m.s.saveDownload(name, text)
    if (saved != null) m.s.toast('Tersimpan: ' + (saved || name) + hint)
  } catch (e) {
    m.s.toast((e && e.message) || String(e), 'err')
  }
}

export async function exportCsv(m, kind = 'boq') {
  if (!m.st.model) return
  m.refresh()
  if (kind === 'val') return saveFile(m, VAL_FILE, valCsv(m.st))
  return saveFile(m, BOQ_FILE, boqCsv(m.st))
}

export async function exportCut(m) {
  if (!m.st.model) return
  m.refresh()
  const text = cutCsv(m.st)
  if (!text) return m.s.alertBox(...NO_CUT)
  return saveFile(m, CUT_FILE, text)
}

const frame = () =>
  new Promise(r =>
    typeof requestAnimationFrame === 'function' ? requestAnimationFrame(() => r()) : setTimeout(r, 16),
  )

function projectInfo(m) {
  try {
    const p = m.tks()?.project() || {}
    return { proyek: p.proyek || '', lok: p.lok || '', now: Date.now() }
  } catch {
    return { proyek: '', lok: '', now: Date.now() }
  }
}

export async function exportBackup(m) {
  const { st } = m
  if (!st.model) return
  m.refresh()
  const api = m.tks()
  const groups = st.groups.filter(g => m.isTicked(g))
  const list = backupGroups(st, groups, api ? api.rabRows() || [] : [])
  if (!list.length) return m.s.alertBox(...NOTHING)
  const viewer = await m.ensureViewer()
  await m.meshes()
  const pictures = new Map()
  if (viewer && viewer.usable !== false) {
    // a pane just shown has no size until it is laid out: pictures wait for it
    viewer.resize()
    await frame()
    viewer.resize()
    const shown = list.filter(({ g }) => !g.derived)
    for (let i = 0; i < shown.length; i++) {
      const { g } = shown[i]
      m.progress((i + 1) / shown.length, `Back-up volume: gambar ${i + 1}/${shown.length} — ${g.kat}`)
      // an empty picture leaves the group without one, nothing more
      pictures.set(g.key, viewer.snapshot(g.ids) || '')
      if (i % 5 === 4) await frame()
    }
    m.progress(null)
  }
  return saveFile(m, VOLUME_FILE, volumeBackup(st, list, pictures, projectInfo(m)), OPEN_HINT)
}

export async function exportSta(m) {
  const { st } = m
  if (!st.model) return
  const align = st.model.align
  if (!align || !align.pts || align.pts.length < 2) return m.s.alertBox(...NO_AXIS)
  m.refresh()
  const rows = staRows(st)
  if (!rows.length) return m.s.alertBox(...NO_STA)
  return saveFile(m, STA_FILE, staBackup(st, rows, projectInfo(m)), OPEN_HINT)
}
