// Model checks for the validation tab. Messages carry model text as it is;
// whoever shows them escapes it.
import { isCourse } from './divisions.js'
import { MIX, isMix } from './mix.js'
import { baseQ, thickOf } from './quantities.js'

const VOL = [/^NetVolume$/i, /^GrossVolume$/i, /^Volume$|^Volumen$/i, /volume|volumen/i]
const TWIN_KAT = [
  'Pile cap',
  'Kepala jembatan',
  'Dinding',
  'Kolom',
  'Balok kepala',
  'Gelagar',
  'Diafragma',
  'Lantai jembatan',
  'Pelat injak',
  'Beton',
  'Tiang',
]
const comma = s => String(s).replace('.', ',')

export const NOTHING_COUNTABLE = 'Tidak ada elemen yang bisa dihitung di model ini'
// Elements that give a quantity: not an assembly, with geometry or base quantities.
export const countable = elements =>
  (elements || []).filter(e => !e.sx && !e.skip && (e.g || (e.q && e.q.length))).length
const cm = t => comma((t * 100).toFixed(1))

export function validate(elements, storeys) {
  const out = []
  const partName = new Map((storeys || []).map(s => [s.id, s.name]))
  const find = (el, lv, m, s) =>
    out.push({
      id: el ? el.id : null,
      gid: el ? el.gid || '' : '',
      kat: el ? el.kat : '(seluruh model)',
      name: el ? el.name || '' : '',
      storey: el ? partName.get(el.storey) || '' : '',
      lv,
      m,
      s,
    })
  const real = elements.filter(e => !e.sx)
  // Only spatial structure, or only geometry the engine cannot tessellate: an empty
  // result must not pass for a model read whole.
  if (!countable(real))
    find(
      null,
      'bad',
      NOTHING_COUNTABLE +
        (real.length
          ? ' — ' + real.length + ' elemen tanpa geometri yang terbaca dan tanpa base quantities'
          : ' — model hanya berisi struktur ruang (situs, fasilitas, bagian) atau trase'),
      'Ekspor ulang model dengan elemen fisik (lapis perkerasan, struktur, drainase, perlengkapan jalan) beserta geometrinya sebagai solid atau dengan base quantities.',
    )
  if (real.length && !real.some(e => e.q && e.q.length)) {
    find(
      null,
      'warn',
      'Model tidak memiliki base quantities — kuantitas ' +
        real.filter(e => !e.skip).length +
        ' elemen dihitung dari geometri 3D',
      'Volume lapis perkerasan & struktur dari geometri tertutup akurat. Untuk panjang/lebar resmi, ekspor IFC dengan base quantities (Qto_CourseBaseQuantities, Qto_BeamBaseQuantities).',
    )
  }
  if (real.length && !(storeys && storeys.length)) {
    find(
      null,
      'info',
      'Model tidak memiliki bagian fasilitas (IfcRoadPart/IfcBridgePart/IfcFacilityPart) atau lantai',
      'Tidak wajib. Bila ada, elemen dikelompokkan per segmen jalan / bagian jembatan (abutment, pilar, bentang).',
    )
  }
  for (const el of real) {
    if (el.skip) {
      find(el, 'info', 'Rakitan: dihitung per bagian penyusunnya', 'Tidak perlu tindakan.')
      continue
    }
    const g = el.g
    if (!g && !(el.q && el.q.length)) {
      find(
        el,
        'bad',
        'Tidak ada base quantities dan tidak ada geometri',
        'Periksa elemen di software model; ekspor ulang dengan base quantities.',
      )
      continue
    }
    const bq = baseQ(el, 'V', VOL)
    if (bq && g && g.V > 0) {
      const d = Math.abs(bq.v - g.V)
      if (d > 0.15 * Math.max(bq.v, g.V) && d > 0.05) {
        find(
          el,
          'warn',
          'Volume tercatat ' +
            bq.v.toFixed(3) +
            ' m³ berbeda ' +
            Math.round((d / Math.max(bq.v, g.V)) * 100) +
            '% dari geometri ' +
            g.V.toFixed(3) +
            ' m³',
          'Periksa elemen; volume tercatat dipakai.',
        )
      }
    }
    if (g && g.open) {
      const hard = isCourse(el.kat) || /^(Galian|Timbunan)/.test(el.kat)
      find(
        el,
        hard ? 'bad' : 'warn',
        'Geometri tidak tertutup rapat (permukaan/TIN, bukan benda padat) — volume geometri tidak andal',
        "Ekspor lapis perkerasan/tanah sebagai solid (corridor solids di Civil 3D, 'Export as solid' di OpenRoads) atau sertakan base quantities.",
      )
    }
    if (g && isMix(el.kat)) {
      const t = thickOf(el)
      const min = MIX[el.kat].tmin
      if (t > 0 && t < min - 0.003) {
        find(
          el,
          'warn',
          'Tebal ' +
            el.kat +
            ' ±' +
            cm(t) +
            ' cm di bawah tebal minimum ' +
            cm(min).replace(/,0$/, '') +
            ' cm',
          'Periksa tebal rencana; lapis beraspal tipis di bawah minimum tidak sesuai spesifikasi.',
        )
      }
    }
    if (g && isCourse(el.kat)) {
      const t = thickOf(el)
      if (t > 0.6) {
        find(
          el,
          'warn',
          'Tebal rata-rata lapis ' +
            Math.round(t * 100) +
            ' cm tidak wajar — kemungkinan elemen bukan satu lapis',
          'Periksa kategori elemen (mungkin timbunan/galian) dan ubah lewat Kategori di BOQ.',
        )
      }
    }
    if (el.kat === 'Lapis perkerasan (belum dikenali)') {
      find(
        el,
        'warn',
        'Lapis perkerasan belum dikenali jenisnya',
        'Beri nama tipe yang jelas (mis. AC-WC, AC-BC, LPA Kelas A, LPB) atau pilih Kategori di BOQ.',
      )
    }
  }
  if (real.some(e => !e.skip && isMix(e.kat) && !e.under)) {
    out.push({
      id: null,
      gid: '',
      kat: 'Lapis beraspal',
      name: '',
      storey: '',
      lv: 'info',
      m: 'Lapis di bawah sebagian lapis beraspal tidak terbaca — dianggap di atas lapis fondasi agregat (lapis resap pengikat)',
      s: 'Untuk overlay di atas aspal lama, ganti kuantitas baris 6.1.(1) menjadi lapis perekat 6.1.(2a) di rincian grup.',
    })
  }
  twins(real, find)
  return out
}

function twins(real, find) {
  const c = real
    .filter(
      e => !e.skip && e.g && e.g.min && e.g.V > 0.005 && TWIN_KAT.some(p => String(e.kat).startsWith(p)),
    )
    .sort((a, b) => a.g.min[0] - b.g.min[0])
  const boxVol = g => g.dx * g.dy * g.dz
  let n = 0
  for (let i = 0; i < c.length && n < 200; i++) {
    const a = c[i].g
    for (let j = i + 1; j < c.length && c[j].g.min[0] < a.max[0]; j++) {
      const b = c[j].g
      let ov = 1
      let ok = true
      for (let d = 0; d < 3; d++) {
        const o = Math.min(a.max[d], b.max[d]) - Math.max(a.min[d], b.min[d])
        if (!(o > 0.005)) ok = false
        ov *= Math.max(0, o)
      }
      if (!ok || Math.abs(boxVol(a) - boxVol(b)) >= 0.001 || ov <= 0.98 * Math.min(boxVol(a), boxVol(b)))
        continue
      const other = c[j]
      find(
        c[i],
        'warn',
        'Elemen kembar: posisi & ukuran sama dengan ' + other.kat + ' "' + (other.name || other.gid) + '"',
        'Hapus salah satu elemen di software model.',
      )
      if (++n >= 200) return
    }
  }
}
