// "Kosongkan data proyek ini": the open project's content becomes a fresh seed, kept id.
// The content goes only once its safety version is stored.

import { S, seed, replaceState } from '../core/state.js'
import { initDB } from '../core/db-merge.js'
import { verSave } from './versions.js'
import { beforeReplace } from './autosave.js'

export const RESET_Q =
  'Ketik HAPUS untuk mengosongkan seluruh data proyek yang sedang dibuka (pekerjaan, volume, dan harga dasar). Proyek lain tidak terhapus.'
export const RESET_WRONG = 'Dibatalkan. Ketik HAPUS dengan benar untuk mengosongkan data.'
export const RESET_UNSAFE =
  'Data proyek tidak dikosongkan: versi pengaman tidak bisa disimpan. Simpan file cadangan dulu, lalu coba lagi.'
export const RESET_DONE = 'Data proyek dikosongkan. Data sebelumnya tersimpan di tab Cadangan & versi.'

// o: { prompt(text) → promise of text or null, toast(text), render() }; `render` follows the
// change, so the caller saves there.
// Resolves "cancel", "wrong", "unsafe" or "done".
export async function resetProject(o) {
  const answer = await o.prompt(RESET_Q)
  if (!answer || !answer.trim()) return 'cancel'
  if (answer.trim().toUpperCase() !== 'HAPUS') {
    o.toast(RESET_WRONG)
    return 'wrong'
  }
  try {
    if (!(await verSave('reset', 'Otomatis sebelum data proyek dikosongkan')))
      throw new Error('tidak tersimpan')
  } catch {
    o.toast(RESET_UNSAFE)
    return 'unsafe'
  }
  const pid = S.pid
  replaceState(seed())
  S.pid = pid
  initDB({ beforeReplace })
  o.render()
  o.toast(RESET_DONE)
  return 'done'
}
