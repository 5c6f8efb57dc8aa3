// Lump sums and the price links of the cost helpers.

import { hsdOf, ahspOf } from '../../core/state.js'
import { fq, num, roundDp, money } from '../../../shared/format.js'
import { rnd } from '../../price/auto.js'
import { sumRows } from '../../cost/basis.js'
import { finding } from '../rules-data.js'
import { WHOLE, siteCalc } from './common.js'

const LUMP = 'Pekerjaan lump sum',
  LINK = 'Keterkaitan harga'

export function lumpAndLinks(I, c, state) {
  const set = state.set || {}
  let mob = 0,
    hasMob = false
  for (const row of c.rows)
    if (row.a && row.r.a === '1.2') {
      hasMob = true
      mob += row.j
    }
  if (c.sub > 0 && mob > 0 && mob > 0.05 * c.sub)
    I.push(
      finding(
        1,
        'p',
        LUMP,
        'Biaya mobilisasi ' +
          fq(roundDp((mob / c.sub) * 100, 1)) +
          '% dari jumlah harga pekerjaan. Dokumen pemilihan pekerjaan jalan dan jembatan umumnya membatasi nilai mobilisasi (mis. maksimal 5%); periksa ketentuan pada dokumen pemilihan.',
        'rab',
      ),
    )
  if (c.sub > 0 && c.rows.length > 5 && !hasMob)
    I.push(
      finding(
        2,
        'p',
        LUMP,
        'Belum ada mata pembayaran 1.2 Mobilisasi. Pekerjaan jalan/jembatan dengan alat berat umumnya mencantumkan mobilisasi dan demobilisasi.',
        'rab',
      ),
    )
  const mobRows = set.mob && Array.isArray(set.mob.rows) ? set.mob.rows : []
  const ls = hsdOf('LS.1.2')
  if (mobRows.length && ls) {
    const total = rnd(sumRows(mobRows.filter(Array.isArray))),
      price = num(ls.h)
    if (Math.abs(price - total) > Math.max(100, 0.005 * total))
      I.push(
        finding(
          1,
          'p',
          LINK,
          'Harga LS.1.2 Mobilisasi di Harga dasar (' +
            money(price, WHOLE) +
            ') tidak sama dengan total Rincian mobilisasi (' +
            money(total, WHOLE) +
            '). Buka tab RAB → Rincian mobilisasi lalu klik Terapkan.',
          'hsd',
          { hk: 'LS.1.2' },
        ),
      )
  }
  const examples = c.used.filter(a => +a.w === 2 && !a.u && +a.sr !== 4)
  if (examples.length)
    I.push(
      finding(
        2,
        'p',
        'Sumber data',
        examples.length +
          ' analisa yang dipakai adalah contoh analisa informatif lampiran V (mis. ' +
          examples
            .slice(0, 3)
            .map(a => a.k)
            .join(', ') +
          '). Koefisien alat dihitung dari asumsi jarak base camp, tebal lapisan, dan produktivitas contoh; sesuaikan dengan kondisi lapangan (tombol “Hitung produktivitas alat berat” di tab AHSP) dan cantumkan dasar perhitungannya pada dokumen HPS.',
        'ahsp',
      ),
    )
  const sites = set.hlok && typeof set.hlok === 'object' ? set.hlok : null
  if (sites && siteCalc)
    for (const code of Object.keys(sites)) {
      const h = hsdOf(code)
      if (!h) continue
      let out
      try {
        out = siteCalc(sites[code], code)
      } catch {
        continue
      }
      if (!out || !out.ok) continue
      const total = rnd(num(out.tot)),
        price = num(h.h)
      if (Math.abs(total - price) > Math.max(100, 0.005 * price))
        I.push(
          finding(
            1,
            'p',
            LINK,
            'Harga ' +
              (h.n ?? code) +
              ' di Harga dasar (' +
              money(price, WHOLE) +
              ') tidak sama dengan analisa harga bahan di lokasi (' +
              money(total, WHOLE) +
              '); harga sewa alat atau harga di sumber telah berubah. Buka “Harga bahan di lokasi (biaya angkut)” lalu klik Terapkan untuk memperbarui.',
            'hsd',
            { hk: code },
          ),
        )
    }
  for (const rec of Array.isArray(set.prdL) ? set.prdL : []) {
    if (!rec || !ahspOf(rec.k)) continue
    const eq = rec.al ? hsdOf(rec.al) : null
    if (eq && num(eq.h) > 0) continue
    I.push(
      finding(
        1,
        'p',
        LINK,
        'AHSP manual ' +
          rec.k +
          ' (produktivitas alat) memakai alat ' +
          (rec.al ?? '') +
          ' yang belum berharga di Harga dasar.',
        'hsd',
        rec.al ? { hk: rec.al } : undefined,
      ),
    )
  }
  const unpriced = []
  for (const row of c.rows)
    if (row.a && +row.a.sr === 4 && !(row.hs > 0) && !unpriced.includes(row.a.k)) unpriced.push(row.a.k)
  if (unpriced.length)
    I.push(
      finding(
        1,
        'p',
        LUMP,
        'Pekerjaan lump sum/harga paket (' +
          unpriced.slice(0, 3).join(', ') +
          ') belum diberi harga. Isi harga komponen LS.… di tab Harga dasar (untuk mobilisasi pakai tombol Rincian mobilisasi di tab RAB).',
        'hsd',
      ),
    )
}
