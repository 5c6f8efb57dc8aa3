// Change order: the current estimate against a revision, with a landscape
// list of the added and reduced work.

import { html, NUM } from '../../shared/text.js'
import { roman, tr } from '../format.js'
import { minutes } from '../minutes.js'
import { fix2, groupRows } from '../shared.js'
import { isModelKey } from '../../shared/model-key.js'

const EPS = 1e-9

export function baseRevision(D, chosen) {
  const revs = D?.revs || []
  return revs.find(r => r.id === chosen) || revs.find(r => r.id === D?.krev) || revs[revs.length - 1] || null
}

// The listed lines and their sums against revision `rev`.
export function changeLines(D, rev) {
  const old = new Map((rev.d || []).map(d => [d[0], d]))
  const lines = []
  const seen = new Set()
  for (const r of D?.rows || []) {
    seen.add(r.id)
    const o = old.get(r.id)
    const v0 = o ? Number(o[4]) || 0 : 0
    const hs = o ? Number(o[5]) || 0 : Number(r.hs) || 0
    const d = (Number(r.v) || 0) - v0
    if (Math.abs(d) > EPS || !o)
      lines.push({
        id: r.id,
        u: r.u,
        s: r.s,
        g: r.g,
        v0,
        v1: Number(r.v) || 0,
        d,
        hs,
        tag: o ? '' : 'new',
        model: isModelKey(r.ifk),
      })
  }
  for (const o of rev.d || [])
    if (!seen.has(o[0])) {
      const v0 = Number(o[4]) || 0
      lines.push({
        id: o[0],
        u: o[2],
        s: o[3],
        g: o[6],
        v0,
        v1: 0,
        d: -v0,
        hs: Number(o[5]) || 0,
        tag: 'del',
        model: false,
      })
    }
  let tambah = 0,
    kurang = 0
  for (const l of lines) {
    l.nv = l.d * l.hs
    if (l.nv > 0) tambah += l.nv
    else kurang += l.nv
  }
  const factor = 1 + (Number(D?.ppn) || 0) / 100
  const base = Number(rev.total) || 0
  const net = (tambah + kurang) * factor
  return { lines, tambah, kurang, factor, base, net, pct: base ? (net / base) * 100 : 0 }
}

export default {
  id: 'cco',
  desc: 'Daftar pekerjaan tambah/kurang dengan membandingkan RAB kontrak (atau revisi lain) dengan RAB saat ini, termasuk perubahan dari model IFC.',
  fields: [
    { k: 'tanggal', l: 'Tanggal', type: 'date' },
    { k: 'rev', l: 'Dibandingkan dengan revisi', type: 'rev' },
    {
      k: 'alasan',
      l: 'Alasan perubahan',
      type: 'area',
      def: () => 'Penyesuaian volume pekerjaan berdasarkan revisi gambar/model BIM dan kondisi lapangan.',
    },
  ],
  render(D, F, H) {
    const rev = baseRevision(D, F.rev)
    if (!rev)
      return H.empty(
        'Belum ada revisi pembanding. Simpan RAB kontrak sebagai revisi di tab Revisi & CCO (tombol “Simpan RAB saat ini sebagai revisi baru”), lalu tetapkan sebagai kontrak.',
      )
    const c = changeLines(D, rev)
    if (!c.lines.length) return H.empty(`Tidak ada perubahan volume antara ${rev.n} dan RAB saat ini.`)
    const kv = (k, v) => tr([k, [v, NUM]])
    const summary = html`<table class="kv" style="max-width:560px">${[
      kv(`Nilai dasar (${rev.n})`, H.rp(c.base)),
      kv('Pekerjaan tambah (termasuk PPN)', H.rp(c.tambah * c.factor)),
      kv('Pekerjaan kurang (termasuk PPN)', html`– ${H.rp(-c.kurang * c.factor)}`),
      kv(html`<b>Nilai setelah perubahan</b>`, html`<b>${H.rp(c.base + c.net)}</b>`),
      kv('Perubahan', html`<span class="dv">${fix2(c.pct, true)}%</span>`),
    ]}</table>`
    const warn =
      c.pct > 10
        ? html`<div class="warn">Penambahan nilai melebihi 10% dari nilai kontrak awal. Pada pengadaan pemerintah, perubahan kontrak yang menambah nilai dibatasi paling tinggi 10% (Perpres 16/2018 jo. Perpres 12/2021); periksa ketentuan kontrak Anda.</div>`
        : ''
    const page1 = minutes(D, H, {
      title: 'BERITA ACARA PERUBAHAN PEKERJAAN (CONTRACT CHANGE ORDER)',
      body: html`<p>telah sepakat melakukan perubahan pekerjaan dengan alasan: <span class="dv">${H.br(F.alasan)}</span></p>${summary}${warn}<p>Item baru memakai harga satuan yang disepakati para pihak melalui negosiasi. Rincian perubahan terdapat pada lampiran.</p>`,
      closing: '',
    })
    const TAGS = {
      new: html` <i class="tg">item baru</i>`,
      del: html` <i class="tg">dihapus</i>`,
    }
    const body = []
    groupRows(c.lines).forEach((g, gi) => {
      body.push({ cls: 'gh', cells: [roman(gi + 1), g.n, '', '', '', '', '', '', ''] })
      g.rows.forEach((l, i) =>
        body.push([
          String(i + 1),
          html`${l.u}${TAGS[l.tag] || ''}${l.model ? html` <i class="tg m">model IFC</i>` : ''}`,
          l.s,
          H.num(l.v0),
          H.num(l.v1),
          l.d > 0 ? H.num(l.d) : '',
          l.d < 0 ? H.num(-l.d) : '',
          H.rp0(l.hs),
          H.rp0(l.nv),
        ]),
      )
    })
    const table = H.table(
      [
        'No',
        'Uraian pekerjaan',
        'Sat.',
        'Vol. awal',
        'Vol. baru',
        'Tambah',
        'Kurang',
        'Harga satuan',
        'Nilai (Rp)',
      ],
      body,
      {
        n: [3, 4, 5, 6, 7, 8],
        tots: [
          ['Jumlah tambah', H.rp0(c.tambah)],
          ['Jumlah kurang', H.rp0(c.kurang)],
          ['Selisih (sebelum PPN)', H.rp0(c.tambah + c.kurang)],
        ],
      },
    )
    const page2 = html`<div class="pg ls"><h2 class="c">LAMPIRAN – DAFTAR PEKERJAAN TAMBAH DAN KURANG</h2><p class="c">${H.v(rev.n)} → RAB saat ini · ${H.v(D?.set?.proyek)}</p>${table}</div>`
    return html`${page1}${page2}`
  },
}
