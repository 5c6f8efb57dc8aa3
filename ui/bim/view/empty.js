// The card in place of the view while the project has no model.
import { html } from '../../shared/text.js'

const ABOUT =
  'Buka file .ifc atau .ifczip — IFC 4.3 (IfcRoad, IfcBridge, IfcCourse, IfcKerb, IfcEarthworks, IfcBearing, IfcAlignment) atau IFC 2x3/IFC4 dari Civil 3D, OpenRoads/OpenBridge, Tekla, Revit, Allplan. Elemen dikelompokkan per segmen jalan / bagian jembatan dan jenis pekerjaan, lalu dipetakan ke mata pembayaran Divisi 2–9 dan dikirim ke RAB.'

const POINTS = [
  'Lapis beraspal → ton (volume × berat isi) + kg aspal (kadar aspal) + liter lapis resap pengikat/perekat sesuai lapis di bawahnya.',
  'Tiang bor, gorong-gorong, box culvert, gelagar PCI, dan landasan elastomer dipilihkan nomor mata pembayaran sesuai diameter/ukuran/bentang.',
  'Penyiapan badan jalan, pembersihan lahan, galian struktur & timbunan kembali fondasi dihitung dari geometri (estimasi).',
  'Kuantitas dari base quantities bila ada; bila tidak, dari geometri 3D. File diproses di komputer ini dan disimpan di dalam file proyek .taksorajt.',
]

const SAMPLE = 'Model IFC 4.3: ruas jalan 240 m (lurus + tikungan R 200 m) dan jembatan gelagar PCI 25,6 m'

export const emptyMarkup = () =>
  html`<div class="bim-empty-card"><h2>Impor model IFC jalan &amp; jembatan menjadi BOQ</h2><p>${ABOUT}</p><ul>${POINTS.map(p => html`<li>${p}</li>`)}</ul><div class="bim-empty-btns"><button type="button" class="btn primary" data-a="import">Impor IFC…</button><button type="button" class="btn" data-a="sample" title="${SAMPLE}">Coba dengan model contoh</button><button type="button" class="btn" data-a="guide">Panduan ekspor IFC</button></div></div>`
