// The two printable back-ups as standalone HTML: the volume back-up per work
// group and the quantity back-up per station. DOM-free: every text from the
// model or the estimate is escaped here; the pictures come in as data URLs.
import { sectionOf } from '../model/divisions.js'
import { groupQty, infoOf, isDetailed, linesOf, rebarResult } from '../model/mapping.js'
import { qValue } from '../model/quantities.js'
import { fmtSta, staRange } from '../model/stations.js'
import { estimateLines } from '../transfer/transfer.js'
import { factorText, fixed, kindLabel, kindUnit, partShort, sourcesText } from '../view/fmt.js'

export const VOLUME_FILE = 'backup-volume-bim.html'
export const STA_FILE = 'backup-kuantitas-per-sta.html'

const ESC = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }
export const esc = v => String(v ?? '').replace(/[&<>"']/g, c => ESC[c])

const VOLUME_NOTE =
  'Kuantitas diambil dari base quantities model bila ada, selain itu dari geometri 3D. Berat isi & kadar aspal (ton/kg), takaran lapis resap pengikat/perekat, galian/timbunan turunan, dan tulangan rasio adalah asumsi/estimasi. Telusuri setiap elemen ke software model melalui GlobalId. Periksa terhadap gambar kerja sebelum dipakai untuk kontrak.'
const STA_NOTE =
  'STA tiap elemen = proyeksi kotak denahnya ke sumbu trase (IfcAlignment). Kuantitas per elemen memakai jenis kuantitas & faktor yang sama dengan BOQ (mis. ton = volume × berat isi). Elemen yang membentang lebih dari satu segmen ditampilkan dengan rentang STA penuh.'
export const ELEMENT_ROWS = 400

const cmpRo = (a, b) => {
  for (let k = 0; k < 3; k++) if (a[k] !== b[k]) return a[k] - b[k]
  return 0
}

// The groups of a volume back-up in print order, each with its sent lines.
export function backupGroups(st, groups, rows = []) {
  const lines = estimateLines(st, groups, rows)
  const by = new Map()
  for (const l of lines) {
    if (!by.has(l.g.key)) by.set(l.g.key, { g: l.g, lines: [] })
    by.get(l.g.key).lines.push(l)
  }
  return [...by.values()].sort((a, b) => cmpRo(a.lines[0].item.ro, b.lines[0].item.ro))
}

function style(landscape, head) {
  return `<style>
@page { size: A4${landscape ? ' landscape' : ''}; margin: 12mm; }
body { font: 12px Arial, "Liberation Sans", Helvetica, sans-serif; margin: 18mm 14mm; color: #1d232b; }
@media print { body { margin: 0; } }
h1 { font-size: 18px; margin: 0 0 8px; }
h2 { background: #7a3510; color: #fff; font-size: 13px; padding: 4px 8px; margin: 16px 0 8px; }
h3 { font-size: 13px; margin: 10px 0 6px; }
table { border-collapse: collapse; width: 100%; margin: 4px 0 8px; }
th, td { border: 1px solid #b8bec7; padding: 3px 5px; vertical-align: top; text-align: left; }
th { background: #${head}; }
td.n { text-align: right; white-space: nowrap; }
table.meta td { border: none; padding: 1px 8px 1px 0; }
.note { border: 1px solid #c9a227; background: #fff8e1; padding: 6px 8px; margin: 8px 0; }
.group { break-inside: avoid; page-break-inside: avoid; }
.pic { max-width: 62%; display: block; margin: 4px 0; }
.gid { color: #5b6778; font-size: 10px; }
table.sign { margin-top: 28px; }
table.sign td { border: none; text-align: center; width: 33%; padding-top: 50px; }
</style>`
}

const page = (title, landscape, head, body) =>
  `<!DOCTYPE html>\n<html lang="id"><head><meta charset="utf-8"><title>${esc(title)}</title>` +
  `${style(landscape, head)}</head><body>${body}</body></html>\n`

const metaTable = rows =>
  '<table class="meta">' +
  rows
    .map(([k, v]) => `<tr><td>${esc(k)}</td><td>${k === 'Proyek' ? `<b>${esc(v)}</b>` : esc(v)}</td></tr>`)
    .join('') +
  '</table>'

const SIGN =
  '<table class="sign"><tr>' +
  ['Dibuat oleh,', 'Diperiksa oleh,', 'Disetujui oleh,']
    .map(t => `<td>${t}<br><br><br>(..............................)</td>`)
    .join('') +
  '</tr></table>'

const printed = now => new Date(now).toLocaleString('id-ID', { dateStyle: 'long', timeStyle: 'short' })

// info: {proyek, lok, now}; pictures: Map group key -> JPEG data URL ('' drops it).
export function volumeBackup(st, list, pictures, info) {
  const m = st.model
  let body = '<h1>Back-up Kuantitas dari Model BIM Jalan &amp; Jembatan</h1>'
  body += metaTable([
    ['Proyek', info.proyek || '–'],
    ['Lokasi', info.lok || '–'],
    ['File model', `${m.file} (${m.schema}, ${st.elements.length} elemen)`],
    ['Dicetak', printed(info.now)],
  ])
  body += `<div class="note">${esc(VOLUME_NOTE)}</div>`
  let last = null
  list.forEach(({ g, lines }, i) => {
    const first = lines[0].line
    const section = st.plan.place(g, first.sec).bag
    if (section !== last) body += `<h2>${esc(section)}</h2>`
    last = section
    let h = `<div class="group"><h3>${i + 1}. ${esc(g.kat)}${g.type ? ' — ' + esc(g.type) : ''} `
    h += g.derived
      ? `· ${esc(partShort(g.storey))} · dihitung dari geometri model</h3>`
      : `· ${esc(partShort(g.storey))} · ${g.ids.length} elemen</h3>`
    const pic = pictures.get(g.key)
    if (!g.derived && pic)
      h += `<img class="pic" src="${esc(pic)}" alt="${esc('Elemen ' + g.kat + ' di model 3D')}">`
    h +=
      '<table><tr><th>Mata pemb.</th><th>Uraian</th><th>Kuantitas dari model</th><th>Nilai</th><th>Faktor</th><th>Volume RAB</th><th>Sat.</th><th>Sumber</th></tr>'
    for (const { item, line } of lines) {
      const inf = infoOf(st, line.a)
      const q = groupQty(st, g, line)
      h +=
        `<tr><td>${esc(item.a)}</td><td>${esc(inf ? inf.n : '')}${line.note ? '<br><span class="gid">' + esc(line.note) + '</span>' : ''}</td>` +
        `<td>${esc(kindLabel(line.q))}</td><td class="n">${esc(fixed(q.v, 3))}</td><td class="n">${esc(factorText(line.f))}</td>` +
        `<td class="n"><b>${esc(fixed(item.v, 3))}</b></td><td>${esc((inf && inf.s) || kindUnit(line.q))}</td><td>${esc(sourcesText(q.src))}</td></tr>`
    }
    h += '</table>'
    if (!g.derived) {
      const els = g.ids.map(id => st.byId.get(id)).filter(e => e && !e.skip)
      const kinds = [...new Set(linesOf(st, g).map(l => l.q))].filter(k => k && !isDetailed(k))
      const shown = els.slice(0, ELEMENT_ROWS)
      h += `<h3>Rincian elemen${els.length > ELEMENT_ROWS ? ` (${ELEMENT_ROWS} pertama dari ${els.length})` : ''}</h3>`
      h += '<table><tr><th>No</th><th>GlobalId</th><th>Nama elemen</th>'
      for (const k of kinds) h += `<th>${esc(kindLabel(k) + ' (' + kindUnit(k) + ')')}</th>`
      h += '</tr>'
      shown.forEach((e, n) => {
        h += `<tr><td class="n">${n + 1}</td><td class="gid">${esc(e.gid)}</td><td>${esc(e.name || '–')}</td>`
        for (const k of kinds) {
          const q = qValue(e, k)
          h += `<td class="n">${q ? esc(fixed(q.v, 3)) : '–'}</td>`
        }
        h += '</tr>'
      })
      h += '</table>'
      const r = rebarResult(st, g)
      if (r && r.cut.length) {
        h +=
          '<h3>Daftar potong tulangan</h3><table><tr><th>Posisi</th><th>Ø/D (mm)</th><th>Panjang potong (m)</th><th>Jumlah</th><th>Berat (kg)</th></tr>'
        for (const c of r.cut)
          h += `<tr><td>${esc(c.pos)}</td><td class="n">${c.d}</td><td class="n">${esc(fixed(c.len, 2))}</td><td class="n">${c.n}</td><td class="n">${esc(fixed(c.kg, 2))}</td></tr>`
        h += '</table>'
      }
    }
    body += h + '</div>'
  })
  body += SIGN
  return page('Back-up volume — ' + (info.proyek || m.file), false, 'eef1f5', body)
}

const STA_DIVS = new Set(['div2', 'div3', 'div5', 'div6', 'div9'])
const byCode = new Intl.Collator('id', { numeric: true })

// The station rows; [] when no element lies along the axis.
export function staRows(st) {
  const align = st.model && st.model.align
  const out = []
  for (const g of st.groups) {
    if (g.derived || !STA_DIVS.has(sectionOf(g.kat))) continue
    const lines = linesOf(st, g).filter(l => l.a && infoOf(st, l.a))
    for (const id of g.ids) {
      const el = st.byId.get(id)
      if (!el || el.sx) continue
      const range = staRange(el, align)
      if (!range) continue
      const q = []
      for (const l of lines) {
        if (isDetailed(l.q)) continue
        const v = qValue(el, l.q)
        const f = Number(l.f)
        const value = v && Number.isFinite(f) ? v.v * f : 0
        if (value > 0) q.push({ a: l.a, s: infoOf(st, l.a).s || kindUnit(l.q), v: value })
      }
      out.push({ el, g, range, q, div: sectionOf(g.kat) })
    }
  }
  const divN = d => Number(d.replace('div', ''))
  return out.sort(
    (a, b) => a.range.s0 - b.range.s0 || divN(a.div) - divN(b.div) || byCode.compare(a.g.kat, b.g.kat),
  )
}

export function staBackup(st, rows, info) {
  const m = st.model
  const a = m.align
  const start = Number(a.sta0) || 0
  const len = a.len > 0 ? a.len : a.plen
  let body = '<h1>Back-up Kuantitas per STA (Model BIM)</h1>'
  body += metaTable([
    ['Proyek', info.proyek || '–'],
    ['Lokasi', info.lok || '–'],
    ['File model', `${m.file} (${m.schema})`],
    ['Trase', `${a.name || '–'} · STA ${fmtSta(start)} – ${fmtSta(start + len)} · ${fixed(len, 1)} m`],
    ['Dicetak', printed(info.now)],
  ])
  body += `<div class="note">${esc(STA_NOTE)}</div>`
  body +=
    '<h2>Rincian per STA</h2><table><tr><th>No</th><th>STA awal</th><th>STA akhir</th><th>Panjang (m)</th><th>Pekerjaan</th><th>Tipe / GlobalId</th><th>Kuantitas (mata pembayaran)</th></tr>'
  const sum = new Map()
  rows.forEach((r, i) => {
    const qty = r.q
      .map(x => {
        const t = sum.get(x.a) || { v: 0, s: x.s }
        t.v += x.v
        sum.set(x.a, t)
        return `${esc(x.a)}: <b>${esc(fixed(x.v, 3))}</b> ${esc(x.s)}`
      })
      .join('<br>')
    body +=
      `<tr><td class="n">${i + 1}</td><td>${esc(fmtSta(r.range.s0))}</td><td>${esc(fmtSta(r.range.s1))}</td>` +
      `<td class="n">${esc(fixed(r.range.s1 - r.range.s0, 1))}</td><td>${esc(r.g.kat)}</td>` +
      `<td>${esc(r.g.type || r.el.name || '')}<br><span class="gid">${esc(r.el.gid)}</span></td><td>${qty}</td></tr>`
  })
  body +=
    '</table><h2>Rekapitulasi</h2><table><tr><th>Mata pembayaran</th><th>Uraian</th><th>Kuantitas</th><th>Sat.</th></tr>'
  for (const [code, t] of [...sum].sort((x, y) => byCode.compare(x[0], y[0]))) {
    const inf = infoOf(st, code)
    body += `<tr><td>${esc(code)}</td><td>${esc(inf ? inf.n : '')}</td><td class="n">${esc(fixed(t.v, 3))}</td><td>${esc(t.s)}</td></tr>`
  }
  body += '</table>' + SIGN
  return page('Back-up kuantitas per STA — ' + (info.proyek || m.file), true, 'f6ece4', body)
}
