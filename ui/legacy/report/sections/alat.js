// Equipment needs: the schedule's equipment resources with their cost and daily units.

import { esc } from '../../../text.js'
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
      return (
        '<tr><td>' +
        (i + 1) +
        '</td><td>' +
        esc(r.k) +
        '</td><td>' +
        esc(r.n) +
        '</td><td>' +
        esc(r.s) +
        '</td><td class="n">' +
        qty(r.q) +
        '</td><td class="n">' +
        money(r.h) +
        '</td><td class="n">' +
        money(cost) +
        '</td><td class="n">' +
        (r.peak > 0 ? esc(r.peak + ' unit') : '-') +
        '</td></tr>'
      )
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
      body +
        '<tr class="tt"><td></td><td colspan="5">Total biaya peralatan</td><td class="n">' +
        money(all) +
        '</td><td></td></tr>',
      'alt',
    ) + note(text)
  )
}

SEC.alat = secAlat
