// "Pemeriksaan keterkaitan data": the consistency pairs as a collapsed table.

import { row, NUM, raw } from '../../shared/text.js'
import { rp } from '../../shared/format.js'
import { linkData, holds } from '../core/link-data.js'

const OK = '#2e8b57',
  BAD = '#c0392b'

const NOTE =
  '<div class="ctn"><b>Catatan:</b><ol>' +
  '<li>Semua kebutuhan tenaga kerja, bahan, dan peralatan dihitung dari <b>koefisien AHSP × volume pekerjaan</b>.</li>' +
  '<li>Harga satuan pekerjaan = (koefisien × harga dasar) dijumlahkan, lalu ditambah BU&amp;K.</li>' +
  '<li>Jadwal dan Kurva S membagi nilai pekerjaan yang sama ke dalam minggu pelaksanaannya.</li>' +
  '</ol></div>'

export function linkCheck(c, P) {
  const pairs = linkData(c, P)
  const all = pairs.every(holds)
  const mark = ok => '<b style="color:' + (ok ? OK : BAD) + '">' + (ok ? '✓' : '✗') + '</b>'
  return (
    '<details class="card lnk"><summary><b>Pemeriksaan keterkaitan data</b> <span style="color:' +
    (all ? OK : BAD) +
    '">' +
    (all ? '✓ semua cocok' : '✗ ada yang tidak cocok') +
    '</span></summary>' +
    NOTE +
    '<table><thead>' +
    '<tr><th>Pemeriksaan</th><th class="n">Nilai</th><th class="n">Pembanding</th><th></th></tr>' +
    '</thead><tbody>' +
    pairs
      .map(p =>
        row([p[0], [rp(p[1]), NUM], [rp(p[2]), NUM], raw(mark(holds(p)))], { 'data-ok': holds(p) ? 1 : 0 }),
      )
      .join('') +
    '</tbody></table></details>'
  )
}
