// The toolbar of the BIM view.
import { changeCount } from '../model/revision.js'
import { num } from './fmt.js'

const btn = (esc, icon, a, label, title, ic, primary = false) =>
  `<button type="button" class="btn small${primary ? ' primary' : ' bim-sm'}" data-a="${a}"` +
  (title ? ` title="${esc(title)}"` : '') +
  `>${ic ? icon(ic, 16) : ''}<span>${esc(label)}</span></button>`

export function barMarkup(st, { esc, icon }) {
  const b = (...a) => btn(esc, icon, ...a)
  let h = b('import', 'Impor IFC…', '', 'import', true)
  if (!st.model) return h
  const md = st.model
  const oldGeo = !st.derived.length && st.elements.some(e => e.g && !e.g.min)
  const name = `${md.file} · ${md.schema}`
  const counts = ` · ${st.elements.length} elemen · ${st.groups.length} grup`
  const axis = md.align && md.align.len > 0 ? ` · trase ${num(md.align.len, 1)} m` : ''
  // Short of room only the file name gives way; the counts stay in view.
  h +=
    `<span class="bim-model" title="${esc(name + counts + axis)}"><span class="bim-file">${esc(name)}</span>` +
    `<span class="bim-counts">${esc(counts)}` +
    (oldGeo
      ? ` <span class="chip warn" title="${esc('Model diimpor dengan versi lama. Impor ulang file IFC yang sama agar pekerjaan turunan dihitung otomatis.')}">impor ulang untuk pekerjaan turunan</span>`
      : '') +
    `${esc(axis)}</span></span>`
  h +=
    `<label class="bim-field">Bagian <select data-a="storey"><option value="">Semua bagian</option>` +
    st.storeys
      .map(
        p => `<option value="${esc(p.id)}"${st.storey === p.id ? ' selected' : ''}>${esc(p.name)}</option>`,
      )
      .join('') +
    `</select></label>`
  h += `<label class="bim-chk"><input type="checkbox" data-a="isolate"${st.isolate ? ' checked' : ''}> Pudarkan yang lain</label>`
  h += b('fit', 'Pandangan awal', 'Tampilkan seluruh model', 'zoom-reset')
  h += b(
    'guide',
    'Panduan ekspor',
    'Cara ekspor IFC dari Civil 3D, OpenRoads/OpenBridge, Tekla, Revit dan saran penamaan',
    'book',
  )
  h += b('video', 'Video', 'Video tutorial impor IFC dan kirim ke RAB', 'play')
  if (changeCount(st.diff) > 0) {
    h +=
      `<label class="bim-chk" title="${esc('Warnai elemen yang berubah dibanding model sebelumnya')}">` +
      `<input type="checkbox" data-a="paint"${st.paint ? ' checked' : ''}> Perubahan model ` +
      `<span class="chip new">+${st.diff.neu.length}</span> <span class="chip chg">~${st.diff.chg.length}</span></label>`
  }
  h += `<span class="bim-right">`
  h += b('csv', 'Ekspor BOQ', 'Simpan BOQ sebagai CSV (Excel)', 'export')
  h += b(
    'cut',
    'Daftar potong besi',
    'Daftar potong & kebutuhan batang besi dari tulangan detail (CSV)',
    'export',
  )
  h += b(
    'sta',
    'Kuantitas per STA',
    'Back-up kuantitas per STA (lapis perkerasan, tanah, drainase, perlengkapan jalan) dari trase IfcAlignment',
    'ruler',
  )
  h += b(
    'backup',
    'Back-up volume',
    'Back-up volume siap cetak: gambar 3D, rumus, dan daftar elemen per pekerjaan (HTML)',
    'file-text',
  )
  h += b('send', 'Kirim ke RAB', '', 'table', true)
  return h + '</span>'
}
