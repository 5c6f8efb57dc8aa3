// One cover page. It is drawn on a 210-unit-wide page whose unit is the cover box's width
// ÷ 210 (the box is a size container), so the tab, its thumbnails and print scale alike.

import { esc, row } from '../../shared/text.js'
import { S } from '../core/state.js'
import { ppr } from '../kit/paper.js'
import { theme, CVL, DEFAULT_CVL } from './themes.js'

// The cover is always portrait: ch units high on the chosen paper; cvd is what the
// picture box absorbs against A4.
export function coverGeom(paper = ppr()) {
  const ch = (paper.h * 210) / paper.w
  return { ch: ch.toFixed(2), cvd: (ch - 297).toFixed(2) }
}

// Only pictures the page made itself (JPEG data URLs of the reducer) are drawn.
const imgSrc = url => (typeof url === 'string' && /^data:image\/(jpeg|png|webp);base64,/.test(url) ? url : '')

function pieces(set, img) {
  const foto = imgSrc(img.foto)
  const logo = imgSrc(img.logo)
  const rows = [
    ['Lokasi', set.lok],
    ['Pemilik / Client', set.client],
    ['Tahun anggaran', set.ta],
  ].filter(([, v]) => String(v ?? '').trim())
  return {
    ci: rows.length ? '<table class="ci">' + rows.map(([k, v]) => row([k, v])).join('') + '</table>' : '',
    pic: cls =>
      foto
        ? '<div class="cvpic ' + cls + '"><img src="' + esc(foto) + '" alt=""></div>'
        : '<div class="cvpic cvph ' + cls + '"><span>Foto / gambar proyek</span></div>',
    photo: foto,
    logo: logo
      ? '<div class="cvlogo"><img src="' + esc(logo) + '" alt=""></div>'
      : '<div class="cvlogo cvph">Logo</div>',
    name: set.proyek ? esc(String(set.proyek).toUpperCase()) : 'Nama proyek',
    org: set.pembuat ? esc(set.pembuat) : 'Nama perusahaan / pembuat RAB',
    year: esc(set.ta || ''),
    owner: esc(set.client || ''),
    lok: esc(set.lok || ''),
  }
}

const by = p => '<div class="cvby"><small>DISUSUN OLEH</small><b>' + p.org + '</b></div>'
const divider = '<div class="cvdiv"><i></i><b></b><i></i></div>'

const ROAD =
  '<svg class="cvroad" viewBox="0 0 210 70" preserveAspectRatio="none" aria-hidden="true">' +
  '<path d="M96 0H114L210 70H0Z" fill="#4a4a4a"/>' +
  '<path d="M0 70L96 0M210 70L114 0" style="stroke:var(--cv)" stroke-width="2.4" fill="none"/>' +
  '<path d="M14 70L98 0M196 70L112 0" stroke="#fff" stroke-width="1.4" fill="none"/>' +
  '<path d="M105 2V70" stroke="#f2b705" stroke-width="2" stroke-dasharray="6 5" fill="none"/></svg>'

const BRIDGE =
  '<svg class="cvbridge" viewBox="0 0 166 34" aria-hidden="true">' +
  '<path d="M8 24Q83 -8 158 24" style="stroke:var(--cv)" stroke-width="2" fill="none"/>' +
  '<path d="M2 24H164" style="stroke:var(--cv)" stroke-width="2.4"/>' +
  '<path d="M33 24V12.3M53 24V6.6M68 24V4.2M83 24V3.5M98 24V4.2M113 24V6.6M133 24V12.3" style="stroke:var(--cv)" stroke-width="0.9"/>' +
  '<path d="M14 24.5H20V33H14ZM146 24.5H152V33H146Z" style="fill:var(--cva)"/>' +
  '<path d="M0 31Q20 29 41 31T83 31T125 31T166 31" stroke="#7aa6c9" stroke-width="1" fill="none"/></svg>'

const LAYOUTS = {
  klasik: p =>
    '<div class="cvf1"></div><div class="cvf2"></div><div class="cvcol">' +
    '<div class="cvk">DOKUMEN PERENCANAAN</div><div class="cvt">RENCANA ANGGARAN BIAYA</div>' +
    '<div class="cvs">( R A B )</div>' +
    divider +
    '<div class="cvpk">PEKERJAAN</div><div class="cvn">' +
    p.name +
    '</div>' +
    p.pic('cvfill') +
    p.ci +
    '</div><div class="cvfoot">' +
    p.logo +
    by(p) +
    '<div class="cvy">' +
    p.year +
    '</div></div>',
  jalan: p =>
    '<div class="cvband">' +
    ROAD +
    '<div class="cvhead"><div class="cvk">DOKUMEN PERENCANAAN · BIDANG JALANTARA</div>' +
    '<div class="cvt">RENCANA ANGGARAN BIAYA</div>' +
    '<div class="cvsub">Berdasarkan AHSP Bidang Jalantara · Spesifikasi Umum Jalan dan Jembatan</div>' +
    '<div class="cvn">' +
    p.name +
    '</div></div></div><div class="cvhaz"></div>' +
    p.pic('cvbox') +
    '<div class="cvinfo">' +
    p.ci +
    '</div><div class="cvfoot">' +
    p.logo +
    by(p) +
    '<div class="cvy">' +
    p.year +
    '</div></div>',
  jembatan: p =>
    '<div class="cvpil"></div><div class="cvcol">' +
    (p.owner ? '<div class="cvow">' + p.owner.toUpperCase() + '</div>' : '') +
    '<div class="cvk">DOKUMEN PERENCANAAN</div><div class="cvt">RENCANA<br>ANGGARAN BIAYA</div>' +
    BRIDGE +
    '<div class="cvpk">PEKERJAAN</div><div class="cvn">' +
    p.name +
    '</div>' +
    (p.lok ? '<div class="cvlok">' + p.lok + '</div>' : '') +
    '</div>' +
    p.pic('cvbox') +
    (p.year ? '<div class="cvy">TAHUN ANGGARAN ' + p.year + '</div>' : '') +
    '<div class="cvfoot">' +
    p.logo +
    by(p) +
    '</div>',
  modern: p =>
    '<div class="cvband">' +
    (p.photo ? '<img src="' + esc(p.photo) + '" alt="">' : '<span class="cvph">Foto / gambar proyek</span>') +
    '<div class="cvshade"></div><div class="cvhead"><div class="cvk">DOKUMEN PERENCANAAN</div>' +
    '<div class="cvt">RENCANA ANGGARAN BIAYA</div><div class="cvn">' +
    p.name +
    '</div></div></div><div class="cvbar"></div><div class="cvinfo">' +
    p.ci +
    '</div><div class="cvfoot">' +
    p.logo +
    by(p) +
    '<div class="cvy">' +
    p.year +
    '</div></div>',
  minimalis: p =>
    '<div class="cvline"></div><div class="cvcol"><div class="cvk">RAB · DOKUMEN PERENCANAAN</div>' +
    '<div class="cvt">RENCANA<br>ANGGARAN<br>BIAYA</div><div class="cvacc"></div>' +
    '<div class="cvpk">PEKERJAAN</div><div class="cvn">' +
    p.name +
    '</div>' +
    p.pic('cvbox') +
    p.ci +
    '</div><div class="cvfoot">' +
    p.logo +
    by(p) +
    '<div class="cvy">' +
    p.year +
    '</div></div>',
  formal: p =>
    '<div class="cvf1"></div><div class="cvf2"></div><div class="cvcol">' +
    (p.owner ? '<div class="cvow">' + p.owner.toUpperCase() + '</div>' : '') +
    divider +
    '<div class="cvt">RENCANA ANGGARAN BIAYA</div><div class="cvs">( RAB )</div>' +
    '<div class="cvpk">PEKERJAAN</div><div class="cvn">' +
    p.name +
    '</div>' +
    (p.lok ? '<div class="cvlok">' + p.lok + '</div>' : '') +
    p.pic('cvbox') +
    (p.year ? '<div class="cvy">TAHUN ANGGARAN ' + p.year + '</div>' : '') +
    '</div><div class="cvfoot">' +
    p.logo +
    by(p) +
    '</div>',
}

// The layout key drawn: the given one, else the stored choice, else "jalan"; unknown → klasik.
export function layoutOf(key) {
  const k = key || S.set?.cvl || DEFAULT_CVL
  return Object.hasOwn(LAYOUTS, k) ? k : 'klasik'
}

export const layoutKeys = () => Object.keys(CVL)

export function coverHTML(key, st = S, paper = ppr()) {
  const set = st.set || {}
  const k = layoutOf(key || set.cvl)
  const [cv, cva] = theme(set.cvt)
  const { ch, cvd } = coverGeom(paper)
  return (
    '<div class="cover" style="--cvh:' +
    ch +
    ';--cvd:' +
    cvd +
    ';--cv:' +
    cv +
    ';--cva:' +
    cva +
    '"><div class="cvp cv-' +
    k +
    '">' +
    LAYOUTS[k](pieces(set, st.img || {})) +
    '</div></div>'
  )
}
