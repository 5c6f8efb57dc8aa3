// The daily site report form: weather, labour, equipment, materials, work by
// pay item and station, tests and the supervisor's instructions.

import { html } from '../../shared/text.js'
import { tr } from '../format.js'
import { fieldNumber, lines, weekOf } from '../shared.js'

const WEATHER = ['Cerah', 'Berawan', 'Gerimis', 'Hujan', 'Hujan lebat']

export default {
  id: 'lh_jt',
  desc: 'Laporan harian pelaksanaan: cuaca, tenaga, peralatan (jam kerja/rusak), bahan masuk, kegiatan per mata pembayaran & STA, uji mutu, dan instruksi Pengawas.',
  fields: [
    { k: 'tanggal', l: 'Tanggal', type: 'date', def: D => D?.log?.[0]?.d || '' },
    { k: 'c1', l: 'Cuaca 07.00–12.00', type: 'sel', opt: WEATHER, def: () => 'Cerah' },
    { k: 'c2', l: 'Cuaca 12.00–17.00', type: 'sel', opt: WEATHER, def: () => 'Cerah' },
    { k: 'jam', l: 'Jam kerja efektif', def: D => (D?.plan?.jk ? D.plan.jk + ' jam' : '8 jam') },
    {
      k: 'tk',
      l: 'Tenaga kerja (satu per baris: jabatan = jumlah)',
      type: 'area',
      def: () => 'Pelaksana = 1\nMandor = 1\nOperator = \nPekerja = ',
    },
    {
      k: 'alat',
      l: 'Peralatan (satu per baris: alat = jumlah; jam kerja; jam rusak)',
      type: 'area',
      def: D =>
        (D?.plan?.res || [])
          .filter(r => r.t === 'C')
          .slice(0, 12)
          .map(r => `${r.n} = ${Math.max(1, Math.round(Number(r.peak) || 0))}; ; 0`)
          .join('\n'),
    },
    {
      k: 'bahan',
      l: 'Bahan masuk (satu per baris)',
      type: 'area',
      ph: 'mis. Agregat kelas A = 120 m³ (5 rit)',
    },
    {
      k: 'kg',
      l: 'Kegiatan (satu per baris: mata pembayaran; lokasi STA; volume)',
      type: 'area',
      def: (D, F) => {
        const w = weekOf(D, F.tanggal)
        return (D?.rows || [])
          .filter(r => r.w0 && r.w0 <= w && w <= r.w1)
          .slice(0, 10)
          .map(r => `${r.k} ${r.u}; STA ; `)
          .join('\n')
      },
    },
    {
      k: 'uji',
      l: 'Pengujian mutu hari ini',
      type: 'area',
      ph: 'mis. Sand cone LPA STA 0+150 = 101,2% (syarat ≥ 100%)',
    },
    { k: 'ins', l: 'Instruksi / catatan Pengawas', type: 'area' },
  ],
  render(D, F, H) {
    const set = D?.set || {}
    const split = (s, at) => {
      const i = s.indexOf(at)
      return i < 0 ? [s.trim(), ''] : [s.slice(0, i).trim(), s.slice(i + 1).trim()]
    }
    const labour = lines(F.tk).map(l => split(l, '='))
    const total = labour.reduce((s, [, n]) => s + fieldNumber(n), 0)
    const equipment = lines(F.alat).map(l => {
      const [name, rest] = split(l, '=')
      const [n = '', jk = '', jr = ''] = rest ? rest.split(';').map(x => x.trim()) : []
      return [name, n, jk, jr]
    })
    const work = lines(F.kg).map((l, i) => {
      const [item = '', loc = '', vol = ''] = l.split(';').map(x => x.trim())
      return [String(i + 1), item, loc, vol]
    })
    const text = t =>
      String(t ?? '').trim()
        ? html`<p><span class="dv">${H.br(t)}</span></p>`
        : html`<p><span class="dv">–</span></p>`
    return html`<div class="pg">${[
      H.kop(D, 'LAPORAN HARIAN', F.nomor, F.tanggal),
      html`<table class="kv">${[
        tr(['Hari / tanggal', html`${H.hari(F.tanggal)}, ${H.tgl(F.tanggal)}`]),
        tr(['Cuaca', html`<span class="dv">07.00–12.00: ${F.c1} · 12.00–17.00: ${F.c2}</span>`]),
        tr(['Jam kerja efektif', H.v(F.jam)]),
      ]}</table>`,
      html`<div class="two"><div><h4>Tenaga kerja</h4>${H.table(['Jabatan', 'Jumlah'], labour, {
        n: [1],
        tot: ['Jumlah', H.num(total, 0)],
      })}</div><div><h4>Bahan masuk</h4>${H.table(
        ['Bahan / volume'],
        lines(F.bahan).map(l => [l]),
      )}</div></div>`,
      html`<h4>Peralatan</h4>`,
      H.table(['Alat', 'Jumlah', 'Jam kerja', 'Jam rusak/siaga'], equipment, { n: [1, 2, 3] }),
      html`<h4>Kegiatan pelaksanaan</h4>`,
      H.table(['No', 'Mata pembayaran / uraian', 'Lokasi (STA)', 'Volume'], work),
      html`<h4>Pengujian mutu</h4>`,
      text(F.uji),
      html`<h4>Instruksi / catatan Pengawas</h4>`,
      text(F.ins),
      H.ttd([
        { r: 'Dibuat oleh', s: set.pembuat || '', n: set.pj || '', j: 'Pelaksana' },
        { r: 'Diperiksa', s: 'Konsultan Pengawas', n: '', j: 'Inspector / Site Engineer' },
      ]),
    ]}</div>`
  },
}
