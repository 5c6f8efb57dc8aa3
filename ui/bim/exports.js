// The BIM view's files: BOQ and validation CSV, cutting list, back-ups. `m`
// is the BIM module's inner record (see send.js); `m.meshes()` reads the
// stored model's meshes when the pictures need them.
import { BOQ_FILE, CUT_FILE, VAL_FILE, boqCsv, cutCsv, valCsv } from './csv.js'

const NO_CUT = [
  'Belum ada tulangan detail',
  'Buka rincian grup pilar, balok kepala pilar, diafragma, lantai jembatan, pile cap, atau abutment, lalu pilih "Detail tulangan".',
]

// Saves through the frame; a cancelled dialog stays silent.
async function save(m, name, text) {
  try {
    const saved = await m.s.saveDownload(name, text)
    if (saved != null) m.s.toast('Tersimpan: ' + (saved || name))
  } catch (e) {
    m.s.toast((e && e.message) || String(e), 'err')
  }
}

export async function exportCsv(m, kind = 'boq') {
  if (!m.st.model) return
  m.refresh()
  if (kind === 'val') return save(m, VAL_FILE, valCsv(m.st))
  return save(m, BOQ_FILE, boqCsv(m.st))
}

export async function exportCut(m) {
  if (!m.st.model) return
  m.refresh()
  const text = cutCsv(m.st)
  if (!text) return m.s.alertBox(...NO_CUT)
  return save(m, CUT_FILE, text)
}

const notYet = m => m.st.model && m.s.toast('Ekspor ini belum tersedia di versi ini.', 'err')
export const exportBackup = m => notYet(m)
export const exportSta = m => notYet(m)
