// "Kunci versi database": the project's analyses frozen at the database
// version of their day, and what the application's newer database would change.

import { dmy, fmtWhole as nf } from '../shared/format.js'
import { head } from '../shared/module-markup.js'
import { NUM, cell, html, raw, row } from '../shared/text.js'
import { card } from './hrg-markup.js'
import { lockChange } from './sources.js'

// A dearer analysis is marked.
const diffRow = d =>
  row([
    d.k,
    d.n,
    [nf(d.hsLock), NUM],
    [d.gone ? 'dihapus dari database' : nf(d.hsNew), NUM],
    cell(lockChange(d), { num: true, cls: !d.gone && d.hsNew > d.hsLock ? 'bad' : '' }),
  ])

function locked(diff) {
  const rows = diff.length
    ? raw(diff.map(diffRow).join(''))
    : html`<tr><td colspan="5">Tidak ada perbedaan: semua analisa yang dikunci sama dengan database terbaru.</td></tr>`
  return html`<div class="kn-bar"><button class="btn" data-act="unlock">Buka kunci &amp; pakai database terbaru</button></div><div class="kn-st">Perbedaan dengan database aplikasi</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>Kode</th><th>Uraian</th><th class="n">HSP terkunci</th><th class="n">HSP database terbaru</th><th class="n">Selisih</th></tr></thead><tbody>${rows}</tbody></table></div><p class="kn-note">HSP dihitung dengan harga dasar proyek saat ini (termasuk BU&amp;K). Pekerjaan yang ditambahkan setelah dikunci ikut dikunci pada versi saat ditambahkan.</p>`
}

const unlocked = () =>
  html`<div class="kn-bar"><button class="btn primary" data-act="lock">Kunci analisa proyek ini</button></div><p class="kn-note">Saran: kunci setelah HPS/kontrak ditetapkan, agar nilai kontrak tidak berubah saat aplikasi diperbarui.</p>`

const HEAD = head(
  'Kunci versi database AHSP',
  'Database AHSP diperbarui bersama aplikasi. Tanpa kunci, proyek lama ikut memakai koefisien terbaru dan nilainya bisa berubah. Kunci membekukan analisa yang dipakai RAB pada versi saat ini dan menyimpannya di file proyek.',
)

// c: {T} of one draw.
export function viewLock({ T }) {
  const li = T.lockInfo()
  const diff = li.on ? T.lockDiff() : []
  const status = li.on
    ? card('Status', 'Terkunci', 'versi ' + li.v + ' sejak ' + dmy(li.t) + ' · ' + li.n + ' analisa', 'ok')
    : card('Status', 'Tidak dikunci', 'mengikuti database aplikasi')
  const db = card(
    'Database aplikasi',
    li.dbv,
    li.on && li.v !== li.dbv ? 'lebih baru dari versi terkunci' : '',
  )
  const count = card(
    'Analisa yang berbeda dengan database aplikasi',
    li.on ? nf(diff.length) : '–',
    li.on ? 'lihat tabel di bawah' : '',
    li.on && diff.length > 0 ? 'warn' : '',
  )
  return html`${HEAD}<div class="kn-fb"><div class="kn-kps">${status}${db}${count}</div>${li.on ? locked(diff) : unlocked()}</div>`
}
