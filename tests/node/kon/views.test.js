// The finance views' markup from a ledger and a bill: marks, dashes and texts
// a contractor reads the figures by.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import { emptyK, resources, stock, summary, today, weekStart } from '../../../ui/kon/kon-core.js'
import { addExpense } from '../../../ui/kon/kon-edit.js'
import { viewExp, viewKas, viewRing } from '../../../ui/kon/kon-view-money.js'
import { viewAlat, viewMat, viewUpah } from '../../../ui/kon/kon-view-site.js'
import { reportHtml } from '../../../ui/kon/kon-report.js'
import { html } from '../../../ui/shared/text.js'

const row = (id, cost, j, mon = []) => ({
  id,
  no: id,
  u: 'Item ' + id,
  v: 1,
  j,
  up: cost.up ?? 0,
  bh: cost.bh ?? 0,
  al: cost.al ?? 0,
  comp: [],
  mon,
})
const bill = (rows, sub) => ({
  rows,
  sub,
  ppnV: 0,
  total: sub,
  ter: { um: 20, ret: 5, tl: '25, 50, 75, 100' },
  set: {},
})

function ctx(L, D, st = {}) {
  return {
    L,
    D,
    S: summary(L, D),
    needs: resources(D),
    lines: stock(L, D),
    rowsById: new Map(D.rows.map(r => [r.id, r])),
    st: { view: 'ring', week: weekStart(today()), filter: '', shown: {}, ...st },
  }
}

// The card with this label: its class list and its text.
function cardOf(markup, label) {
  const html = String(markup)
  const at = html.indexOf(`<small>${label}</small>`)
  assert.ok(at > 0, label)
  const open = html.lastIndexOf('<div class="kn-kp', at)
  return {
    cls: /class="([^"]*)"/.exec(html.slice(open))[1],
    text: html.slice(at, html.indexOf('</div>', at)),
  }
}

describe('summary view', () => {
  test('a bill whose prices are still 0 shows dashes, never NaN% or ∞%', () => {
    const L = emptyK()
    addExpense(L, { jml: '5000', kat: 'Material' })
    const html = String(viewRing(ctx(L, bill([row('r1', {}, 0)], 0))))
    assert.doesNotMatch(html, /NaN|∞|Infinity/)
    const foot = html.slice(html.indexOf('<tfoot>'), html.indexOf('</tfoot>'))
    assert.match(foot, /Jumlah<\/td>.*<td class="n">–<\/td><\/tr>$/)
  })

  test('CPI marks: exactly 0.95 is fair, just below is wasteful', () => {
    const D = bill([row('r1', { bh: 950 }, 2000, [100])], 2000)
    for (const [actual, text, mark] of [
      ['1000', ' – sesuai', 'ok'],
      ['1000,1053', ' – boros', 'bad'],
      ['900', ' – hemat', 'ok'],
    ]) {
      const L = emptyK()
      addExpense(L, { jml: actual, kat: 'Material' })
      const c = cardOf(viewRing(ctx(L, D)), 'Biaya aktual')
      assert.ok(c.text.includes(text), actual + ': ' + c.text)
      assert.equal(c.cls, 'kn-kp ' + mark, actual)
    }
  })

  test('a CPI of nothing done yet reads with its two decimals', () => {
    const L = emptyK()
    addExpense(L, { jml: '1000', kat: 'Material' })
    const c = cardOf(viewRing(ctx(L, bill([row('r1', { bh: 950 }, 2000)], 2000))), 'Biaya aktual')
    assert.ok(c.text.includes('kinerja biaya (CPI) 0,00 – boros'), c.text)
  })

  test('overspent categories without progress are red; Subkon and Lain-lain never', () => {
    const D = bill([row('r1', { up: 100, bh: 100, al: 100 }, 1000)], 1000)
    const L = emptyK()
    for (const kat of ['Material', 'Upah', 'Alat', 'Subkon', 'Lain-lain']) addExpense(L, { jml: '10', kat })
    const html = String(viewRing(ctx(L, D)))
    const table = html.slice(html.indexOf('Per kategori biaya'), html.indexOf('Per item pekerjaan'))
    const red = [
      ...table.matchAll(/<tr><td>([^<]+)<\/td>(?:<td[^>]*>[^<]*<\/td>){2}<td class="n bad">/g),
    ].map(m => m[1])
    assert.deepEqual(red, ['Material', 'Upah', 'Alat'])
  })

  test('a negative projected profit shows the en dash before Rp', () => {
    const L = emptyK()
    addExpense(L, { jml: '5.000', kat: 'Lain-lain' })
    const c = cardOf(viewRing(ctx(L, bill([row('r1', { bh: 100 }, 1000)], 1000))), 'Proyeksi laba akhir')
    assert.match(c.text, /<b title="–Rp 4\.100">–Rp 4\.100<\/b>/)
    assert.equal(c.cls, 'kn-kp bad')
  })

  test('an empty bill shows only the note', () => {
    const html = String(viewRing(ctx(emptyK(), bill([], 0))))
    assert.match(html, /RAB masih kosong\. Susun RAB dulu, lalu catat biaya aktual di modul ini\./)
    assert.doesNotMatch(html, /kn-kps/)
  })
})

describe('expense and wage views', () => {
  test('the filter "Upah" keeps paid weeks and manual wages, with its count and total', () => {
    const L = emptyK()
    addExpense(L, { jml: '100', kat: 'Upah', u: 'Kasbon' })
    addExpense(L, { jml: '999', kat: 'Material' })
    L.tk.push({ id: 't1', n: 'Ani', upah: 50, lem: 0 })
    L.abs['2026-03-23'] = { d: { t1: [1, 1, 0, 0, 0, 0, 0] }, lj: {}, paid: '2026-03-28' }
    const html = String(viewExp(ctx(L, bill([], 0), { filter: 'Upah' })))
    assert.match(html, /2 catatan · Rp 200/)
    assert.match(html, /Kasbon/)
    assert.match(html, /dari Upah – ubah di sana/)
    assert.doesNotMatch(html, /999/)
  })

  test('every bill row is no <select> per expense: one chooser opens on demand', () => {
    const rows = Array.from({ length: 50 }, (_, i) => row('r' + i, {}, 1))
    const L = emptyK()
    for (let i = 0; i < 20; i++) addExpense(L, { jml: '1', row: 'r3' })
    const html = String(viewExp(ctx(L, bill(rows, 0))))
    // The entry form's chooser is the only list of bill rows.
    assert.equal(html.match(/<option value="r49"/g).length, 1)
    assert.equal(html.match(/data-a="pickrow"[^>]*>r3 Item r3</g).length, 20)
  })

  test('a paid week shows its grid disabled with the chip; markup is escaped', () => {
    const L = emptyK()
    L.tk.push({ id: 't1', n: '<b>Ani</b>', peran: 'Tukang', upah: 100, lem: 0 })
    const ws = '2026-03-23'
    L.abs[ws] = { d: { t1: [1, 0, 0, 0, 0, 0, 0] }, lj: {}, paid: '2026-03-28' }
    const html = String(viewUpah(ctx(L, bill([], 0), { week: ws })))
    assert.match(html, /<fieldset class="kn-grid" disabled>/)
    assert.match(html, /<span class="chip ok">Dibayar 28\/03\/2026<\/span>/)
    // The paid weeks' list reads its dates the same way.
    assert.match(html, /<tr><td>23\/03\/2026<\/td><td>28\/03\/2026<\/td><td class="n">1<\/td>/)
    assert.match(html, /&lt;b&gt;Ani&lt;\/b&gt;/)
    assert.doesNotMatch(html, /<b>Ani/)
  })
})

describe('markup', () => {
  test('every view answers markup the page puts in as it is, each text escaped once', () => {
    const X = `<i>&"x'</i>`
    const L = emptyK()
    addExpense(L, { jml: '100', kat: 'Material', u: X, nota: X, row: 'r1' })
    L.inc.push({ id: X, tg: '2026-03-03', jenis: 'Termin', u: X, jml: 500, rencana: true })
    L.po.push({ id: X, tg: '2026-03-04', mat: 'k', n: X, s: X, qty: 2, harga: 10, sup: X, terima: '' })
    L.pakai.push({ id: X, tg: '2026-03-06', mat: 'k', n: X, s: X, qty: 1, row: 'r1' })
    L.alat.push({ id: X, tg: '2026-03-07', n: X, s: X, pakai: 2, biaya: 30, bbm: 1, row: 'r1' })
    L.tk.push({ id: X, n: X, peran: X, upah: 50, lem: 0 })
    const D = bill([{ ...row('r1', { bh: 100 }, 1000), u: X }], 1000)
    const c = ctx(L, D, { week: '2026-03-23' })
    for (const view of [viewRing, viewExp, viewKas, viewUpah, viewMat, viewAlat]) {
      const text = String(view(c))
      assert.equal(String(html`<div>${view(c)}</div>`), `<div>${text}</div>`, view.name)
      assert.ok(text.includes('&lt;i&gt;&amp;&quot;x&#39;&lt;/i&gt;'), view.name)
      assert.doesNotMatch(text, /<i>|&amp;(lt|gt|amp|quot|#39);/, view.name)
    }
  })
})

describe('dates on screen', () => {
  test('every view shows dates as dd/mm/yyyy; only date fields hold ISO values', () => {
    const L = emptyK()
    addExpense(L, { jml: '100', kat: 'Material', tg: '2026-03-02' })
    L.inc.push({ id: 'i1', tg: '2026-03-03', jenis: 'Termin', u: 'Termin 1', jml: 500, rencana: false })
    L.po.push({
      id: 'p1',
      tg: '2026-03-04',
      mat: 'k',
      n: 'Semen',
      s: 'zak',
      qty: 2,
      harga: 10,
      sup: '',
      terima: '2026-03-05',
    })
    L.pakai.push({ id: 'u1', tg: '2026-03-06', mat: 'k', n: 'Semen', s: 'zak', qty: 1, row: '' })
    L.alat.push({ id: 'a1', tg: '2026-03-07', n: 'Genset', s: 'jam', pakai: 2, biaya: 30, bbm: 0, row: '' })
    L.tk.push({ id: 't1', n: 'Ani', upah: 50, lem: 0 })
    L.abs['2026-03-23'] = { d: { t1: [1, 0, 0, 0, 0, 0, 0] }, lj: {}, paid: '2026-03-28' }
    const c = ctx(L, bill([], 0), { week: '2026-03-23' })
    const shown = [viewExp, viewKas, viewUpah, viewMat, viewAlat]
      .map(v => v(c))
      .join('')
      .replace(/<input type="date"[^>]*>/g, '')
    assert.doesNotMatch(shown, /\d{4}-\d{2}-\d{2}/)
    for (const d of ['02/03/2026', '03/03/2026', '05/03/2026', '06/03/2026', '07/03/2026', '28/03/2026'])
      assert.ok(shown.includes(d), d)
    assert.match(shown, /Upah minggu 23\/03\/2026 \(1 orang, 1 HOK\)/)
  })
})

describe('printed report', () => {
  test('tables, dashes and right-aligned numbers', () => {
    const L = emptyK()
    addExpense(L, { jml: '1.500', kat: 'Lain-lain', u: 'Sewa <genset>', tg: '2026-02-02' })
    L.abs['2026-02-02'] = { d: {}, lj: {} } // attendance not paid
    const D = bill([row('r1', { bh: 100 }, 1000)], 1000)
    const html = String(
      reportHtml(
        { D, L, S: summary(L, D), lines: stock(L, D), set: { proyek: 'Jalan', lok: 'Garut' } },
        'Laporan keuangan proyek - Jalan',
      ),
    )
    assert.match(html, /<title>Laporan keuangan proyek - Jalan<\/title>/)
    assert.match(html, /Sewa &lt;genset&gt;/)
    assert.match(html, /<td>02\/02\/2026<\/td><td>belum<\/td><td class="n">0<\/td><td class="n">Rp 0<\/td>/)
    assert.match(html, /<tr><td>02\/02\/2026<\/td><td>Lain-lain<\/td><td>Sewa &lt;genset&gt;<\/td>/)
    assert.match(html, /<td>Lain-lain<\/td><td>–<\/td><td class="n">Rp 1\.500<\/td><td>–<\/td>/)
    // No material ordered or used: one row of a dash across the table.
    assert.match(html, /Material &amp; stok<\/h2><table>.*<tbody><tr><td colspan="6">–<\/td><\/tr>/)
    assert.equal(html.match(/class="card"/g).length, 9)
    assert.match(html, /size: A4; margin: 10mm/)
  })
})
