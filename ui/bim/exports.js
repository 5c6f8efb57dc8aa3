// The BIM view's files: BOQ and validation CSV, cutting list, back-ups. `m`
// is the BIM module's inner record (see send.js); `m.meshes()` reads the
// stored model's meshes when the pictures need them.
const notYet = m => m.st.model && m.s.toast('Ekspor ini belum tersedia di versi ini.', 'err')

export const exportCsv = m => notYet(m)
export const exportCut = m => notYet(m)
export const exportBackup = m => notYet(m)
export const exportSta = m => notYet(m)
