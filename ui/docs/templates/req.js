// The request for work: one pay item, where and when, and the check list of its work type.

import { html } from '../../shared/text.js'
import { tr } from '../format.js'
import { readNumber } from '../text.js'
import { workOfRow, sectionWord } from '../tech.js'

export const FIXED_CHECKS = ['Bahan sudah disetujui dan tersedia di lokasi', 'Tenaga, alat, dan APD siap']

export const checkItems = w => [...w.uji, ...w.lak.slice(0, 3), ...FIXED_CHECKS]

export const decision = () =>
  html`<p><b>Keputusan Pengawas:</b> &nbsp; ☐ Disetujui &nbsp; ☐ Disetujui dengan catatan &nbsp; ☐ Ditolak</p><p>Catatan: ${'.'.repeat(110)}</p>`

export const rowOf = (D, id) => (id ? (D?.rows || []).find(r => r.id === id) || null : null)

export default {
  id: 'req',
  desc: 'Permohonan izin melaksanakan satu pekerjaan kepada Pengawas, lengkap dengan daftar periksa sesuai jenis pekerjaan.',
  fields: [
    { k: 'tanggal', l: 'Tanggal pengajuan', type: 'date' },
    { k: 'row', l: 'Pekerjaan', type: 'row' },
    {
      k: 'lokasi',
      l: 'Lokasi (STA / lajur / bagian jembatan)',
      ph: 'mis. STA 0+100 – 0+250 lajur kiri, atau Abutment A1',
    },
    { k: 'lapis', l: 'Lapis / elevasi (opsional)', ph: 'mis. lapis ke-2 LPA, elevasi +12,35' },
    { k: 'vol', l: 'Volume rencana', type: 'num' },
    { k: 'mulai', l: 'Rencana mulai', type: 'date' },
  ],
  render(D, F, H) {
    const r = rowOf(D, F.row)
    if (!r) return H.empty('Pilih pekerjaan yang akan dimintakan izin.')
    const w = workOfRow(r)
    const sek = sectionWord(w)
    const vol = readNumber(F.vol)
    const lapis = String(F.lapis ?? '').trim()
    const items = checkItems(w)
    return html`<div class="pg">${[
      H.kop(D, 'PERMOHONAN IZIN MEMULAI PEKERJAAN (REQUEST FOR WORK)', F.nomor, F.tanggal),
      html`<table class="kv da">${[
        tr(['Mata pembayaran', html`${H.v(r.k || r.no)} — ${H.v(r.u)}`]),
        tr(['Jenis pekerjaan', html`${w.t}${sek ? ' (' + sek + ')' : ''}`]),
        tr(['Lokasi', H.v(F.lokasi)]),
        lapis && tr(['Lapis / elevasi', H.v(lapis)]),
        tr(['Volume rencana', html`${H.num(vol ?? r.v)} ${r.s || ''}`]),
        tr(['Rencana mulai', H.tgl(F.mulai)]),
      ]}</table>`,
      html`<h3>Daftar periksa sebelum pelaksanaan</h3>`,
      H.table(
        ['No', 'Butir pemeriksaan', 'Sesuai', 'Tidak', 'Catatan'],
        items.map((t, i) => [String(i + 1), t, '', '', '']),
      ),
      decision(),
      H.ttd([
        { r: 'Diajukan oleh', s: D.set?.pembuat || '', n: D.set?.pj || '', j: 'Pelaksana' },
        { r: 'Diperiksa / disetujui', s: 'Pengawas' },
      ]),
    ]}</div>`
  },
}
