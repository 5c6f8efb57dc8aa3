// Which markup a document shows: its edit (merged with fresh figures when the
// data changed), else the user's own template merged the same way, else the
// automatic markup; with the banner that says which. No DOM here.

import { html } from '../shared/text.js'
import { hash, mergeAuto } from './merge.js'

export const MERGED_NOTE =
  'Teks suntingan dipakai; angka, tanggal, dan tabel diperbarui otomatis dari data proyek.'
export const STALE_NOTE =
  'Susunan data berubah sejak teks disunting (mis. jumlah baris tabel). Pratinjau memakai teks suntingan lama. '
export const MINE_STALE_NOTE =
  'Templat saya tidak cocok dengan susunan dokumen proyek ini; memakai teks otomatis.'

const shortDate = t =>
  new Date(t).toLocaleDateString('id-ID', { day: 'numeric', month: 'short', year: 'numeric' })

// auto: the automatic markup; edit: the stored DocEdit or null; mine: the
// user's template or null. → {html, banner: {kind, html} | null}, markup as text.
export function shownMarkup({ auto, edit, mine }) {
  if (edit) {
    // Edits are kept with their data nodes emptied; on the data they were made
    // against the merge refills them exactly as they were.
    const merged = mergeAuto(edit.html, auto)
    if (edit.sig === hash(auto)) return { html: merged ?? edit.html, banner: null }
    if (merged != null) return { html: merged, banner: { kind: 'info', html: MERGED_NOTE } }
    return {
      html: edit.html,
      banner: {
        kind: 'warn',
        html: String(
          html`${STALE_NOTE}<button type="button" class="lnk" data-a="reset">Pakai teks otomatis terbaru</button>`,
        ),
      },
    }
  }
  if (mine) {
    const merged = mergeAuto(mine.html, auto)
    const link = html` <button type="button" class="lnk" data-a="rmtpl">Hapus templat saya</button>`
    if (merged != null)
      return {
        html: merged,
        banner: {
          kind: 'info',
          html: String(
            html`Memakai <b>Templat saya</b> (disimpan ${shortDate(mine.t)}); angka dan tabel dari proyek ini.${link}`,
          ),
        },
      }
    return { html: auto, banner: { kind: 'warn', html: String(html`${MINE_STALE_NOTE}${link}`) } }
  }
  return { html: auto, banner: null }
}
