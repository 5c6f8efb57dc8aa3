// The toolbar of the BIM view.
import { html, raw } from '../../shared/text.js'
import { changeCount } from '../model/revision.js'
import { num } from './fmt.js'

// icon(name, size) answers markup of the frame's own.
const btn = (icon, a, label, title, ic, primary = false) =>
  html`<button type="button" class="btn small${primary ? ' primary' : ' bim-sm'}" data-a="${a}"${title ? html` title="${title}"` : ''}>${ic ? raw(icon(ic, 16)) : ''}<span>${label}</span></button>`

const OLD_GEO =
  'Model diimpor dengan versi lama. Impor ulang file IFC yang sama agar pekerjaan turunan dihitung otomatis.'

function modelName(st) {
  const md = st.model
  const oldGeo = !st.derived.length && st.elements.some(e => e.g && !e.g.min)
  const name = `${md.file} · ${md.schema}`
  const counts = ` · ${st.elements.length} elemen · ${st.groups.length} grup`
  const axis = md.align && md.align.len > 0 ? ` · trase ${num(md.align.len, 1)} m` : ''
  // Short of room only the file name gives way; the counts stay in view.
  return html`<span class="bim-model" title="${name + counts + axis}"><span class="bim-file">${name}</span><span class="bim-counts">${counts}${oldGeo ? html` <span class="chip warn" title="${OLD_GEO}">impor ulang untuk pekerjaan turunan</span>` : ''}${axis}</span></span>`
}

const partChoice = st =>
  html`<label class="bim-field">Bagian <select data-a="storey"><option value="">Semua bagian</option>${st.storeys.map(
    p => html`<option value="${p.id}"${st.storey === p.id ? raw(' selected') : ''}>${p.name}</option>`,
  )}</select></label>`

function changesChip(st) {
  if (!(changeCount(st.diff) > 0)) return ''
  return html`<label class="bim-chk" title="${'Warnai elemen yang berubah dibanding model sebelumnya'}"><input type="checkbox" data-a="paint"${st.paint ? raw(' checked') : ''}> Perubahan model <span class="chip new">+${st.diff.neu.length}</span> <span class="chip chg">~${st.diff.chg.length}</span></label>`
}

export function barMarkup(st, { icon }) {
  const b = (...a) => btn(icon, ...a)
  const importBtn = b('import', 'Impor IFC…', '', 'import', true)
  if (!st.model) return importBtn
  return html`${importBtn}${modelName(st)}${partChoice(st)}<label class="bim-chk"><input type="checkbox" data-a="isolate"${st.isolate ? raw(' checked') : ''}> Pudarkan yang lain</label>${[
    b('fit', 'Pandangan awal', 'Tampilkan seluruh model', 'zoom-reset'),
    b(
      'guide',
      'Panduan ekspor',
      'Cara ekspor IFC dari Civil 3D, OpenRoads/OpenBridge, Tekla, Revit dan saran penamaan',
      'book',
    ),
    b('video', 'Video', 'Video tutorial impor IFC dan kirim ke RAB', 'play'),
    changesChip(st),
  ]}<span class="bim-right">${[
    b('csv', 'Ekspor BOQ', 'Simpan BOQ sebagai CSV (Excel)', 'export'),
    b(
      'cut',
      'Daftar potong besi',
      'Daftar potong & kebutuhan batang besi dari tulangan detail (CSV)',
      'export',
    ),
    b(
      'sta',
      'Kuantitas per STA',
      'Back-up kuantitas per STA (lapis perkerasan, tanah, drainase, perlengkapan jalan) dari trase IfcAlignment',
      'ruler',
    ),
    b(
      'backup',
      'Back-up volume',
      'Back-up volume siap cetak: gambar 3D, rumus, dan daftar elemen per pekerjaan (HTML)',
      'file-text',
    ),
    b('send', 'Kirim ke RAB', '', 'table', true),
  ]}</span>`
}
