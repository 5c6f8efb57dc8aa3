// MC-0: contract volumes against the volumes measured on site before work
// starts, as minutes with a landscape appendix.

import { html, NUM } from '../../shared/text.js'
import { minutes, signatures } from '../minutes.js'
import { roman, tr } from '../format.js'
import { contractRows, contractValue, fix2, groupRows } from '../shared.js'

const measured = (X, r) => {
  const m = X?.mc?.[r.id]
  return typeof m === 'number' && Number.isFinite(m) ? m : r.v
}

export default {
  id: 'mc0',
  desc: 'Pengukuran bersama awal: volume kontrak dibandingkan dengan volume hasil ukur lapangan, lengkap dengan berita acara dan lampiran.',
  fields: [
    { k: 'tanggal', l: 'Tanggal pemeriksaan', type: 'date' },
    {
      k: 'catatan',
      l: 'Kesimpulan / catatan',
      type: 'area',
      def: () =>
        'Hasil pemeriksaan bersama menjadi dasar penyesuaian volume pekerjaan dan dituangkan dalam adendum kontrak bila diperlukan.',
    },
  ],
  rows: D => contractRows(D),
  render(D, F, H, X) {
    const c = contractRows(D)
    if (!c.rows.length) return H.empty('Isi RAB dulu.')
    let tambah = 0,
      kurang = 0
    const lines = c.rows.map(r => {
      const m = measured(X, r)
      const d = m - r.v
      const nv = d * r.hs
      if (nv > 0) tambah += nv
      else kurang += nv
      return { ...r, m, d, nv }
    })
    const factor = 1 + c.ppn / 100
    const net = (tambah + kurang) * factor
    const base = contractValue(D)
    const share = base ? `(${fix2((net / base) * 100, true)}%)` : '(–)'
    const kv = (k, v) => tr([k, [v, NUM]])
    const summary = html`<table class="kv">${[
      kv('Nilai kontrak', H.rp(base)),
      kv('Pekerjaan tambah (termasuk PPN)', H.rp(tambah * factor)),
      kv('Pekerjaan kurang (termasuk PPN)', H.rp(-kurang * factor)),
      kv(html`<b>Nilai setelah MC-0</b>`, html`<b>${H.rp(base + net)}</b> ${share}`),
    ]}</table>`
    const page1 = minutes(D, H, {
      title: 'BERITA ACARA PEMERIKSAAN BERSAMA (MUTUAL CHECK 0%)',
      body: html`<p>telah melakukan pemeriksaan dan pengukuran bersama di lapangan sebelum pekerjaan dimulai (MC-0), dengan hasil sebagaimana tercantum dalam lampiran berita acara ini, dengan ringkasan:</p>${summary}<p><span class="dv">${H.br(F.catatan)}</span></p>`,
      closing: 'Demikian berita acara ini dibuat untuk dipergunakan sebagaimana mestinya.',
    })
    const body = []
    groupRows(lines).forEach((g, gi) => {
      body.push({
        cls: 'gh',
        cells: [roman(gi + 1), g.n, '', '', '', '', '', '', ''],
      })
      g.rows.forEach((r, i) =>
        body.push([
          String(i + 1),
          r.u,
          r.s,
          H.num(r.v),
          H.num(r.m),
          r.d === 0 ? '–' : H.num(r.d),
          H.rp0(r.hs),
          r.nv > 0 ? H.rp0(r.nv) : '',
          r.nv < 0 ? H.rp0(-r.nv) : '',
        ]),
      )
    })
    const head = [
      'No',
      'Uraian pekerjaan',
      'Sat.',
      'Vol. kontrak',
      'Vol. MC-0',
      'Selisih',
      'Harga satuan',
      'Tambah (Rp)',
      'Kurang (Rp)',
    ]
    const page2 = html`<div class="pg ls"><h2 class="c">LAMPIRAN BERITA ACARA MC-0</h2><p class="c">${H.v(D?.set?.proyek)} · dasar volume kontrak: ${H.v(c.src)}</p>${[
      H.table(head, body, { n: [3, 4, 5, 6, 7, 8], tot: ['Jumlah', H.rp0(tambah), H.rp0(-kurang)] }),
      signatures(H),
    ]}</div>`
    return html`${page1}${page2}`
  },
}
