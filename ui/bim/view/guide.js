// The export guide: how to export a road or bridge model so that its
// quantities read right. The wording and the naming table are this
// application's own, written from the words the classification reads.
import { cell, html } from '../../shared/text.js'

export const GUIDE_TITLE = 'Panduan ekspor IFC jalan & jembatan agar kuantitas terbaca benar'

const TOOLS = [
  [
    'Autodesk Civil 3D',
    [
      'Jalankan Extract Corridor Solids agar setiap lapis perkerasan, bahu, dan timbunan menjadi solid tertutup, bukan permukaan.',
      'Ekspor ke IFC 4.3 (Civil 3D 2024 dan yang lebih baru) dan sertakan alignment, supaya panjang trase dan STA terbaca.',
      'Beri shape code dan link code yang jelas, misalnya AC-WC, AC-BC, LPA Kelas A, LPB Kelas B, Bahu, Timbunan.',
    ],
  ],
  [
    'Bentley OpenRoads / OpenBridge',
    [
      'Gunakan File › Export › IFC 4.3 dengan kelas IfcRoad, IfcCourse, dan IfcBridge.',
      'Aktifkan "Export as solids" agar volume dihitung dari benda tertutup.',
      'Sertakan quantity set (Qto_CourseBaseQuantities) supaya tebal, luas, dan volume lapis dibaca langsung.',
    ],
  ],
  [
    'Tekla Structures, Revit, dan Allplan (jembatan)',
    [
      'Ekspor ke IFC4 atau IFC 4.3 dengan base quantities.',
      'Modelkan gelagar sebagai IfcBeam (GIRDER_SEGMENT), tiang sebagai IfcPile (BORED atau DRIVEN), dan landasan sebagai IfcBearing.',
      'Batang tulangan tidak perlu diekspor bila besi dihitung dari rasio atau detail tulangan di Taksora.',
    ],
  ],
]

// Work group, then words in the type or element name that place an element in it.
export const NAMING = [
  ['Lapis beraspal', 'AC-WC, AC-BC, AC-Base, HRS-WC, HRS-Base, laston, wearing, binder'],
  ['Lapis fondasi berbutir', 'LPA, LPB, Kelas A, Kelas B, Kelas S, bahu, subbase, base course'],
  ['Pekerjaan tanah', 'Timbunan, embankment, galian, excavation, topsoil, pengupasan'],
  ['Drainase', 'saluran, selokan, U-ditch, DS 2, gorong-gorong, culvert, catch basin, subdrain'],
  ['Fondasi jembatan', 'tiang bor, bored pile, tiang pancang, spun pile, pile cap, sumuran'],
  ['Bangunan bawah', 'abutment, kepala jembatan, dinding sayap, wing wall, pilar, pier head'],
  [
    'Bangunan atas',
    'girder, gelagar, PCI, diafragma, lantai jembatan, deck slab, landasan, bearing, expansion joint',
  ],
  ['Perlengkapan jalan', 'marka, rambu, guardrail, W-beam, patok km, kereb, trotoar, railing, PJU'],
]

const CLOSING = [
  'Properti "Kode Mata Pembayaran" pada elemen (misalnya 6.3.(4a1)) dipakai langsung sebagai mata pembayaran elemen itu.',
  'Penamaan lain tetap bisa dipakai: buka grupnya di tabel BOQ, lalu pilih Kategori atau "Abaikan".',
  'Pilihan itu disimpan di file proyek dan diterapkan lagi setiap kali model yang sama diimpor ulang.',
]

export function guideMarkup() {
  return html`<div class="bim-guide"><p>Kuantitas dibaca dari benda tertutup, base quantities, dan nama tipe elemen. Beberapa hal kecil saat ekspor membuat hasilnya jauh lebih tepat.</p>${TOOLS.map(
    ([name, steps]) => html`<h4>${name}</h4><ul>${steps.map(s => html`<li>${s}</li>`)}</ul>`,
  )}<h4>Saran penamaan (kata di nama tipe atau nama elemen)</h4><table class="bim-table"><thead><tr><th>Pekerjaan</th><th>Kata yang dikenali</th></tr></thead><tbody>${NAMING.map(
    ([w, k]) => html`<tr>${[cell(html`<b>${w}</b>`), cell(k)]}</tr>`,
  )}</tbody></table>${CLOSING.map(s => html`<p>${s}</p>`)}</div>`
}
