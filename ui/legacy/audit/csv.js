// "Riwayat perhitungan" as comma-separated text, oldest entry first. Every text field is
// quoted and guarded against spreadsheet formulas; numbers stay bare and whole.

import { csvCell } from '../core/csv.js'
import { roundStep } from '../../shared/format.js'
import { download, fname } from '../kit/files.js'
import { audEntries } from './record.js'

const HEAD = [
  'Waktu',
  'Jenis',
  'Parameter',
  'Sebelum',
  'Sesudah',
  'Dampak ke jumlah RAB (Rp)',
  'Jumlah RAB sebelum',
  'Jumlah RAB sesudah',
  'Total sebelum',
  'Total sesudah',
]

const whole = x => (Number.isFinite(x) ? roundStep(x, 1) + 0 : '')
const txt = v => {
  const t = csvCell(String(v ?? ''))
  return t.startsWith('"') ? t : '"' + t + '"'
}
const num = v => (v === '' || v == null ? '' : String(v))

export const csvTime = t => new Date(t).toLocaleString('id-ID')

function lines(e) {
  const t = txt(csvTime(e.t))
  if (e.init) return [[t, txt('Awal'), '', '', '', '', '', num(whole(e.s1)), '', num(whole(e.t1))]]
  const sums = [whole(e.s0), whole(e.s1), whole(e.t0), whole(e.t1)].map(num)
  const ch = e.ch.length ? e.ch : [['Lain', '', null, null, 0]]
  const out = ch.map(c => [t, txt(c[0]), txt(c[1]), txt(c[2]), txt(c[3]), num(whole(c[4])), ...sums])
  for (const r of e.ef) {
    const what = 'Item ' + r[0] + ' ' + r[1] + ' (harga satuan ' + whole(r[2]) + ' → ' + whole(r[3]) + ')'
    out.push([
      t,
      txt('Dampak'),
      txt(what),
      num(whole(r[6])),
      num(whole(r[7])),
      num(whole(r[7] - r[6])),
      '',
      '',
      '',
      '',
    ])
  }
  return out
}

export function audCsv(L) {
  const out = [HEAD.join(',')]
  for (const e of L) for (const l of lines(e)) out.push(l.join(','))
  return out.join('\n')
}

// Not gated: the trail is a record of work, not a document of the estimate.
export const audExport = () => download(fname('Riwayat perhitungan') + '.csv', audCsv(audEntries()))
