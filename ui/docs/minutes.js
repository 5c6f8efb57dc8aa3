// The blocks of every minute: parties, contract basis, signatures and the
// opening, framed by the letterhead. No DOM here.

import { html } from '../shared/text.js'
import { spell, tr } from './format.js'
import { contractValue } from './shared.js'

const filled = x => x != null && String(x).trim() !== ''

const NW = { cls: 'nw' }

export function partyBlock(H) {
  const F = H.F
  return html`<table class="pk">${[
    tr([['I.', NW], ['Nama', NW], html`: <b>${H.v(F.pkNama)}</b>`]),
    tr(['', ['Jabatan', NW], html`: ${H.v(F.pkJab)}${filled(F.pkInst) ? ', ' + F.pkInst : ''}`]),
    tr(['', [html`selanjutnya disebut <b>PIHAK PERTAMA</b>;`, { colspan: 2 }]]),
    tr([['II.', NW], ['Nama', NW], html`: <b>${H.v(F.pyNama)}</b>`]),
    tr(['', ['Jabatan', NW], html`: ${H.v(F.pyJab)}${filled(F.pyPt) ? ' ' + F.pyPt : ''}`]),
    tr(['', [html`selanjutnya disebut <b>PIHAK KEDUA</b>.`, { colspan: 2 }]]),
  ]}</table>`
}

export function basisBlock(D, H) {
  const F = H.F
  const set = D?.set || {}
  const line = (k, v) => tr([[k, NW], html`: ${v}`])
  return html`<table class="pk">${[
    line('Pekerjaan', H.v(set.proyek)),
    line('Lokasi', H.v(set.lok || set.loc)),
    line(
      'Nomor kontrak',
      html`${H.v(F.noKontrak)}${filled(F.tglKontrak) ? html` tanggal ${H.tgl(F.tglKontrak)}` : ''}`,
    ),
    line('Nilai kontrak', H.rp(contractValue(D))),
    filled(F.waktu) &&
      line(
        'Waktu pelaksanaan',
        html`${H.v(F.waktu)} (${spell(Number(String(F.waktu).replace(',', '.')))}) hari kalender`,
      ),
  ]}</table>`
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
  html`<p>Pada hari ini <b>${H.hari(iso)}</b> tanggal <b>${H.tglKata(iso)}</b>, kami yang bertanda tangan di bawah ini:</p>${partyBlock(H)}<p>sehubungan dengan:</p>`

// One minute page: letterhead with title and number, opening, contract basis,
// body, closing sentence and signatures. `title` is text, `body` and `closing` markup.
export function minutes(D, H, { title, body, closing, withSupervisor = true, cls = 'pg' }) {
  return html`<div class="${cls}">${[
    H.kop(D, title, H.F.nomor, ''),
    opening(H, H.F.tanggal),
    basisBlock(D, H),
    body,
    closing && html`<p>${closing}</p>`,
    signatures(H, withSupervisor),
  ]}</div>`
}
