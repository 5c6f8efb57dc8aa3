// Road condition from the roughness (IRI) of surveyed segments: the class and
// treatment of each, the steady share of the road and the non-structural
// overlay the fair segments need.

import { NUM, cell, html } from '../shared/text.js'
import { moreRow, shownOf } from '../shared/module-markup.js'
import { KONDISI_JALAN, jalanRes } from './nil-core.js'
import { BADGE, BLOCK, bar, card, field, fmt, head } from './nil-markup.js'

const km = (v, d) => fmt(v / 1000, d, d)

function segmentRow(D, x, i) {
  const c = KONDISI_JALAN[x.k]
  const ov = x.k === 1 ? (x.ov == null ? 'desain' : fmt(x.ov) + ' mm') : '–'
  const width = html` placeholder="${fmt(Number(D.lebar))}"`
  return html`<tr>${[
    cell(field(D, `jl.${i}.a`, 'sta')),
    cell(field(D, `jl.${i}.b`, 'sta')),
    cell(field(D, `jl.${i}.w`, 'opt', width)),
    cell(field(D, `jl.${i}.iri`)),
    cell(c.n, { cls: c.mark }),
    cell(c.h),
    cell(ov, NUM),
    cell(x.ton ? fmt(x.ton, 1, 1) : '–', NUM),
    cell(html`<button type="button" class="x" data-del="jl.${i}" aria-label="Hapus segmen">×</button>`),
  ]}</tr>`
}

// st: the module's state; whole: every row (for print and workbook), else the
// rows of the blocks shown.
export function jalanView(st, whole = false) {
  const D = st.D
  const r = jalanRes(D)
  const n = whole ? r.rows.length : shownOf(st, 'jl', r.rows.length, BLOCK)
  const rows = r.rows.slice(0, n).map((x, i) => segmentRow(D, x, i))
  const cards = [
    card('Panjang disurvei', km(r.len, 3) + ' km', fmt(D.jl.length) + ' segmen'),
    card(
      'Kemantapan (baik + sedang)',
      fmt(r.mantap, 1, 1) + '%',
      KONDISI_JALAN.map((c, i) => c.n + ' ' + km(r.byClass[i], 2) + ' km').join(' · '),
      r.mantap >= 60 ? 'ok' : 'warn',
    ),
    card('Lapis tambah nonstruktural', fmt(r.ton, 1, 1) + ' ton', fmt(r.area, 0) + ' m² · BJ ' + fmt(r.bj)),
  ]
  const body = rows.length
    ? html`${rows}${moreRow('jl', n, r.rows.length, 9, BLOCK)}`
    : html`<tr><td colspan="9">Belum ada segmen.</td></tr>`
  return html`${head('Penilaian kondisi jalan berdasarkan IRI', html`Masukkan kekasaran hasil survei per segmen; modul memberi kondisi, penanganan, dan lapis tambah nonstruktural minimum untuk segmen sedang (MDP 2024 Tabel 6.2: IRI 4 → 40 mm, 5 → 45 mm, 6 → 50 mm, untuk mencapai IRI 3).`)}<div class="kn-fb"><div class="kn-kps">${cards}</div><div class="uk-set"><label>Lebar perkerasan bawaan (m)${field(D, 'lebar')}</label><label><span>Berat isi campuran (t/m³) ${BADGE}</span>${field(D, 'bj')}</label><label><span>Batas IRI baik/sedang/rusak ringan ${BADGE}</span>${field(D, 'iriB', 'list')}</label></div><details class="dc-com"${D.jl.length ? '' : html` open`}><summary>Tempel data survei (STA awal; STA akhir; IRI; lebar opsional)</summary><textarea class="uk-txt nl-paste" rows="5" spellcheck="false" aria-label="Data survei IRI" placeholder="0+000;0+100;3,2;6\n0+100;0+200;5,4"></textarea><button type="button" class="btn sm" data-act="paste">Baca data</button></details><div class="kn-tw"><table class="kn-t"><thead><tr><th>STA awal</th><th>STA akhir</th><th>Lebar (m)</th><th>IRI</th><th>Kondisi</th><th>Penanganan</th><th class="n">Lapis tambah</th><th class="n">Ton</th><th></th></tr></thead><tbody>${body}</tbody></table></div>${bar(['addseg', 'Tambah segmen'])}<p class="kn-note">IRI di atas 6 pada kondisi sedang dan semua kondisi rusak memerlukan desain struktural (desain lendutan atau desain perkerasan), bukan lapis tambah nonstruktural. Batas kelas IRI adalah parameter umum yang perlu disesuaikan dengan pedoman survei instansi.</p></div>`
}
