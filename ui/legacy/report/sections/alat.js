// Equipment needs: the schedule's equipment resources with their cost and daily units.

import { esc, NUM, raw, row } from '../../../shared/text.js'
import { SEC } from '../registry.js'
import { money, qty, table, note } from '../markup.js'

const byName = new Intl.Collator('id', { numeric: true }).compare

export function secAlat(c, P) {
  const list = Object.values(P?.res || {})
    .filter(r => r.t === 'C')
    .sort((x, y) => byName(x.n, y.n))
  const jk = P?.J?.jk > 0 ? P.J.jk : 7
  const text =
    'Unit per hari = kebutuhan jam ÷ (durasi × ' +
    jk +
    " jam kerja), atau kebutuhan hari ÷ durasi, dibulatkan ke atas. Alat bersatuan lain (buah, m') tidak dihitung unitnya."
  if (!list.length) return '<p class="empty">Belum ada kebutuhan peralatan.</p>' + note(text)
  let all = 0
  const body = list
    .map((r, i) => {
      const cost = r.q * r.h
      all += cost
      return row([
        i + 1,
        r.k,
        r.n,
        r.s,
        [qty(r.q), NUM],
        [money(r.h), NUM],
        [money(cost), NUM],
        [raw(r.peak > 0 ? esc(r.peak + ' unit') : '-'), NUM],
      ])
    })
    .join('')
  return (
    table(
      [
        ['No', false, '5%'],
        ['Kode', false, '10%'],
        ['Uraian peralatan'],
        ['Sat.', false, '7%'],
        ['Total kebutuhan', true],
        ['Harga satuan', true],
        ['Total biaya', true],
        ['Unit maks. per hari', true],
      ],
      body + row(['', ['Total biaya peralatan', { colspan: 5 }], [money(all), NUM], ''], { class: 'tt' }),
      'alt',
    ) + note(text)
  )
}

SEC.alat = secAlat
