// Start-up's answer to an unreadable stored state: its text is kept as a version first, then
// the newest readable version is offered. Only after the answer may the autosave write again.

import { S } from '../core/state.js'
import { fmtDT } from '../../shared/format.js'
import { heldText, releaseHeld, svSet } from './autosave.js'
import { verSave, verList } from './versions.js'
import { env } from './env.js'

const NOT_CONTENT = new Set(['hapus', 'rusak'])

// The newest version that holds a project (list newest first, as `verList` gives it).
export const recoverPick = list => list.find(r => !NOT_CONTENT.has(r.kind) && r.data) || null

export const recoverQ = rec =>
  'Data kerja proyek ini rusak dan tidak bisa dibaca. Pulihkan dari versi tersimpan terakhir (' +
  fmtDT(rec.t) +
  ', “' +
  rec.n +
  '”)?'

export const SECURED =
  'Data kerja yang rusak disimpan sebagai versi “Data kerja rusak” di tab Cadangan & versi.'
export const NOT_SECURED =
  'Data kerja proyek ini rusak dan belum bisa diamankan. Perubahan tidak disimpan ke file proyek sampai halaman dimuat ulang. Simpan file cadangan sekarang.'

// o: { ask(message, opts) → promise of boolean }. Resolves "none" (state was readable),
// "held" (the text could not be secured: writes stay off), "restored" or "kept" (the caller
// saves the state the page runs on, in place of the damaged text).
export async function offerRecovery(o) {
  const raw = heldText()
  if (raw == null) return 'none'
  const list = await verList()
  try {
    await verSave('rusak', 'Teks data kerja yang tidak bisa dibaca', { raw }, S.pid, '(data rusak)')
  } catch {
    svSet('err', 'data kerja rusak belum diamankan')
    env.toast(NOT_SECURED, 12000)
    return 'held'
  }
  // The row stays as it is until the user has answered.
  const rec = recoverPick(list)
  const yes = !!rec && (await o.ask(recoverQ(rec), { title: 'Data kerja rusak', ok: 'Pulihkan' }))
  releaseHeld()
  if (yes && (await env.switchProj(rec.pid, JSON.parse(JSON.stringify(rec.data)))) !== false)
    return 'restored'
  env.toast(SECURED, 9000)
  return 'kept'
}
