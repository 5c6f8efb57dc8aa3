// Quality control: the payment factor of each inspected lot from its
// thickness and density (flexural strength for concrete), and what is paid
// and cut.

import { NUM, cell, html } from '../shared/text.js'
import { moreRow, shownOf } from '../shared/module-markup.js'
import { LAPIS, bayar } from './nil-core.js'
import { BLOCK, bar, card, field, fmt, head, rp } from './nil-markup.js'

const f2 = v => (v == null ? '–' : fmt(v, 2, 2))

// bill: the bill has rows with an analysis, to take a lot's price from.
function lotRow(D, lot, r, i, bill) {
  const beton = lot.jenis === 'beton'
  const fromBill = bill
    ? html`<div class="kn-rsel"><button type="button" class="lnk" data-rab="${i}">harga dari RAB…</button></div>`
    : ''
  const kurang = beton
    ? html`<div class="kn-sub">kurang ${field(D, `lot.${i}.kl`, 'num', html` class="nl-mpa" aria-label="Kekurangan kuat lentur"`)} MPa</div>`
    : ''
  const fcls = !r.ok ? 'bad' : r.f < 1 ? 'warn' : ''
  const density = html` placeholder="${beton ? '% kuat lentur' : '%'}"`
  return html`<tr>${[
    cell(field(D, `lot.${i}.nm`, 'text')),
    cell(
      html`<span class="nl-jn">${LAPIS[lot.jenis]?.n || lot.jenis || '–'}</span> <button type="button" class="lnk" data-jenis="${i}" aria-label="Ganti jenis lapisan">ganti…</button>${fromBill}`,
    ),
    cell(field(D, `lot.${i}.tr`)),
    cell(field(D, `lot.${i}.ta`)),
    cell(html`${field(D, `lot.${i}.kp`, 'kp', density)}${kurang}`),
    cell(field(D, `lot.${i}.v`)),
    cell(field(D, `lot.${i}.h`, 'rp')),
    cell(`${f2(r.ft)} × ${f2(r.fk)}`, NUM),
    cell(r.ok ? fmt(r.f, 3, 3) : 'perbaiki', { num: true, cls: fcls }),
    cell(rp(r.dibayar), NUM),
    cell(r.potong > 0 ? rp(r.potong) : '–', { num: true, cls: r.potong > 0 ? 'bad' : '' }),
    cell(html`<button type="button" class="x" data-del="lot.${i}" aria-label="Hapus lot">×</button>`),
  ]}</tr>`
}

// st: the module's state; whole: every row (for print and workbook), else the
// rows of the blocks shown.
export function mutuView(st, bill, whole = false) {
  const D = st.D
  const res = D.lot.map(bayar)
  const nilai = res.reduce((t, r) => t + r.nilai, 0)
  const potong = res.reduce((t, r) => t + r.potong, 0)
  const bad = res.filter(r => !r.ok).length
  const n = whole ? D.lot.length : shownOf(st, 'lot', D.lot.length, BLOCK)
  const rows = D.lot.slice(0, n).map((lot, i) => lotRow(D, lot, res[i], i, bill))
  const cards = [
    card('Nilai pekerjaan diperiksa', rp(nilai), fmt(D.lot.length) + ' lot'),
    card(
      'Pengurangan pembayaran',
      rp(potong),
      nilai > 0 ? fmt((potong / nilai) * 100, 2, 2) + '% dari nilai' : '',
      potong > 0 ? 'warn' : 'ok',
    ),
    card('Lot harus diperbaiki / dibongkar', String(bad), 'di luar toleransi tabel', bad > 0 ? 'bad' : 'ok'),
  ]
  const body = rows.length
    ? html`${rows}${moreRow('lot', n, D.lot.length, 12, BLOCK)}`
    : html`<tr><td colspan="12">Belum ada lot pemeriksaan.</td></tr>`
  return html`${head('Kontrol mutu & pengurangan pembayaran', html`Faktor pembayaran per lot sesuai Spesifikasi Umum Jalantara 2018 (revisi 2): faktor tebal × faktor kepadatan (beton: faktor kuat lentur). Tebal dalam <b>mm</b>; kepadatan dalam % terhadap kepadatan rencana / laboratorium.`)}<div class="kn-fb"><div class="kn-kps">${cards}</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>Lot / STA</th><th>Jenis lapisan</th><th>Tebal rencana</th><th>Tebal rata-rata</th><th>Kepadatan</th><th>Volume</th><th>Harga satuan</th><th class="n">f tebal × f kepadatan</th><th class="n">Faktor</th><th class="n">Dibayar</th><th class="n">Potongan</th><th></th></tr></thead><tbody>${body}</tbody></table></div>${bar(['addlot', 'Tambah lot'])}<p class="kn-note">Laston/Lataston/SMA: kekurangan tebal dibandingkan toleransi lapisan (≤ 1× toleransi = 1,00; ≤ 2× = 0,75; ≤ 3× = 0,55; lebih = perbaiki). LFA/berbutir: kurang ≤ 1 cm = 1,00; ≤ 2 cm = 0,90; ≤ 3 cm = 0,80. Beton semen: kurang ≤ 5 mm = 1,00 … ≤ 12,5 mm = 0,68; kuat lentur berkurang 0,04 per 0,1 MPa.</p></div>`
}
