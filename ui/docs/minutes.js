// The blocks of every minute: parties, contract basis, signatures and the
// opening, framed by the letterhead. No DOM here.

import { spell } from './format.js'
import { contractValue } from './shared.js'

const filled = x => x != null && String(x).trim() !== ''

export function partyBlock(H) {
  const F = H.F
  const e = H.esc
  return (
    '<table class="pk">' +
    `<tr><td class="nw">I.</td><td class="nw">Nama</td><td>: <b>${H.v(F.pkNama)}</b></td></tr>` +
    `<tr><td></td><td class="nw">Jabatan</td><td>: ${H.v(F.pkJab)}${filled(F.pkInst) ? ', ' + e(F.pkInst) : ''}</td></tr>` +
    '<tr><td></td><td colspan="2">selanjutnya disebut <b>PIHAK PERTAMA</b>;</td></tr>' +
    `<tr><td class="nw">II.</td><td class="nw">Nama</td><td>: <b>${H.v(F.pyNama)}</b></td></tr>` +
    `<tr><td></td><td class="nw">Jabatan</td><td>: ${H.v(F.pyJab)}${filled(F.pyPt) ? ' ' + e(F.pyPt) : ''}</td></tr>` +
    '<tr><td></td><td colspan="2">selanjutnya disebut <b>PIHAK KEDUA</b>.</td></tr>' +
    '</table>'
  )
}

export function basisBlock(D, H) {
  const F = H.F
  const set = D?.set || {}
  const row = (k, v) => `<tr><td class="nw">${k}</td><td>: ${v}</td></tr>`
  return (
    '<table class="pk">' +
    row('Pekerjaan', H.v(set.proyek)) +
    row('Lokasi', H.v(set.lok || set.loc)) +
    row('Nomor kontrak', H.v(F.noKontrak) + (filled(F.tglKontrak) ? ' tanggal ' + H.tgl(F.tglKontrak) : '')) +
    row('Nilai kontrak', H.rp(contractValue(D))) +
    (filled(F.waktu)
      ? row(
          'Waktu pelaksanaan',
          `${H.v(F.waktu)} (${H.esc(spell(Number(String(F.waktu).replace(',', '.'))))}) hari kalender`,
        )
      : '') +
    '</table>'
  )
}

export function signatures(H, withSupervisor = true) {
  const F = H.F
  const list = [{ r: 'PIHAK KEDUA', s: F.pyPt || 'Penyedia', n: F.pyNama, j: F.pyJab }]
  if (withSupervisor && (filled(F.pwNama) || filled(F.pwPt)))
    list.push({ r: 'Diperiksa oleh', s: F.pwPt || 'Pengawas', n: F.pwNama, j: F.pwJab })
  list.push({ r: 'PIHAK PERTAMA', s: F.pkInst || 'Pemilik', n: F.pkNama, j: F.pkJab })
  return H.ttd(list)
}

export const opening = (H, iso) =>
  `<p>Pada hari ini <b>${H.hari(iso)}</b> tanggal <b>${H.tglKata(iso)}</b>, kami yang bertanda tangan di bawah ini:</p>` +
  partyBlock(H) +
  '<p>sehubungan dengan:</p>'

// One minute page: letterhead with title and number, opening, contract basis,
// body, closing sentence and signatures.
export function minutes(D, H, { title, body, closing, withSupervisor = true, cls = 'pg' }) {
  return (
    `<div class="${cls}">` +
    H.kop(D, title, H.F.nomor, '') +
    opening(H, H.F.tanggal) +
    basisBlock(D, H) +
    body +
    (closing ? `<p>${closing}</p>` : '') +
    signatures(H, withSupervisor) +
    '</div>'
  )
}
