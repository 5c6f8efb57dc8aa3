// The time–location chart of the schedule: one line per scheduled bill row,
// from its start week to its end week over the stations it works on.

import { cell, html } from '../shared/text.js'
import { fmtSta } from '../shared/format.js'
import { sectionColour, tlSvg } from './kal-draw.js'
import { field, head, printBar } from './kal-markup.js'

const TITLE = 'Jadwal waktu–lokasi (time–location)'

// The bill's scheduled rows (of the estimator's document data) with the
// stations each works on: its own, else the road's.
export function scheduledRows(tl, dd) {
  return (dd?.rows || [])
    .filter(r => Number(r.w0) > 0)
    .map(r => {
      const own = tl.r[r.id] || {}
      return {
        id: r.id,
        no: r.no,
        u: r.u || r.n || '',
        g: r.g || '',
        w0: Number(r.w0),
        w1: Number(r.w1) || Number(r.w0),
        a: typeof own.a === 'number' ? own.a : Number(tl.a) || 0,
        b: typeof own.b === 'number' ? own.b : Number(tl.b) || 0,
      }
    })
}

const staIn = (r, k) =>
  html`<input data-tl="${r.id}" data-end="${k}" value="${fmtSta(r[k])}" aria-label="STA ${k === 'a' ? 'dari' : 'sampai'}">`

// dd: the estimator's document data, or null.
export function tlView(D, dd) {
  const tl = D.tl
  const rows = scheduledRows(tl, dd)
  if (!rows.length)
    return head(
      TITLE,
      html`Belum ada jadwal. Susun <b>Jadwal &amp; Kurva S</b> terlebih dulu; diagram waktu–lokasi memakai minggu mulai–selesai setiap pekerjaan.`,
    )
  const groups = []
  for (const r of rows) if (!groups.includes(r.g)) groups.push(r.g)
  const legend = groups.map((g, i) => html`<span><i style="background:${sectionColour(i)}"></i> ${g}</span>`)
  const lines = rows.map(
    r =>
      html`<tr>${[cell(r.no), cell(r.u), cell(`M${r.w0}–M${r.w1}`), cell(staIn(r, 'a')), cell(staIn(r, 'b'))]}</tr>`,
  )
  return html`${head(TITLE, html`Sumbu mendatar STA, sumbu tegak minggu; garis yang bersilangan berarti dua regu di tempat yang sama pada waktu yang sama. Diagram hanya menggambar garis, tidak memeriksa persilangan.`)}<div class="kn-fb"><div class="uk-set"><label>STA awal ruas${field(D, 'tl.a', 'sta')}</label><label>STA akhir ruas${field(D, 'tl.b', 'sta')}</label></div>${tlSvg(Number(tl.a) || 0, Number(tl.b) || 0, rows, groups)}<div class="kl-leg">${legend}</div><div class="kn-tw"><table class="kn-t"><thead><tr><th>No</th><th>Pekerjaan</th><th>Minggu</th><th>STA dari</th><th>STA sampai</th></tr></thead><tbody>${lines}</tbody></table></div>${printBar('')}</div>`
}
