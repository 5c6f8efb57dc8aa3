// The two printable back-ups as standalone HTML: the volume back-up per work
// group and the quantity back-up per station. DOM-free: every text from the
// model or the estimate is escaped here; the pictures come in as data URLs.
import { NUM, html, raw, row } from '../../shared/text.js'
import { sectionOf } from '../model/divisions.js'
import { groupQty, infoOf, isDetailed, linesOf, rebarResult } from '../model/mapping.js'
import { qValue } from '../model/quantities.js'
import { fmtSta, staRange } from '../model/stations.js'
import { estimateLines } from '../transfer/transfer.js'
import { factorText, fixed, kindLabel, kindUnit, partShort, sourcesText } from '../view/fmt.js'

export const VOLUME_FILE = 'backup-volume-bim.html'
export const STA_FILE = 'backup-kuantitas-per-sta.html'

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
  return html`<style>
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

// The file's whole text.
const page = (title, landscape, head, body) =>
  String(
    html`<!DOCTYPE html>\n<html lang="id"><head><meta charset="utf-8"><title>${title}</title>${style(landscape, head)}</head><body>${body}</body></html>\n`,
  )

// A table row of values, [value, cell options] pairs or markup (`row` answers text).
const tr = cells => raw(row(cells))

const metaTable = rows =>
  html`<table class="meta">${rows.map(([k, v]) => tr([k, k === 'Proyek' ? html`<b>${v}</b>` : v]))}</table>`

const SIGN = html`<table class="sign"><tr>${['Dibuat oleh,', 'Diperiksa oleh,', 'Disetujui oleh,'].map(
  t => html`<td>${t}<br><br><br>(..............................)</td>`,
)}</tr></table>`

const printed = now => new Date(now).toLocaleString('id-ID', { dateStyle: 'long', timeStyle: 'short' })

function lineRows(st, g, lines) {
  return lines.map(({ item, line }) => {
    const inf = infoOf(st, line.a)
    const q = groupQty(st, g, line)
    return tr([
      item.a,
      html`${inf ? inf.n : ''}${line.note ? html`<br><span class="gid">${line.note}</span>` : ''}`,
      kindLabel(line.q),
      [fixed(q.v, 3), NUM],
      [factorText(line.f), NUM],
      [html`<b>${fixed(item.v, 3)}</b>`, NUM],
      (inf && inf.s) || kindUnit(line.q),
      sourcesText(q.src),
    ])
  })
}

// The group's elements (the first ELEMENT_ROWS) with their quantities of the
// kinds its lines use, and the cutting list of a detailed rebar.
function elementTables(st, g) {
  const els = g.ids.map(id => st.byId.get(id)).filter(e => e && !e.skip)
  const kinds = [...new Set(linesOf(st, g).map(l => l.q))].filter(k => k && !isDetailed(k))
  const shown = els.slice(0, ELEMENT_ROWS)
  const more = els.length > ELEMENT_ROWS ? ` (${ELEMENT_ROWS} pertama dari ${els.length})` : ''
  const rows = shown.map((e, n) =>
    tr([
      [n + 1, NUM],
      [e.gid, { cls: 'gid' }],
      e.name || '–',
      ...kinds.map(k => {
        const q = qValue(e, k)
        return [q ? fixed(q.v, 3) : '–', NUM]
      }),
    ]),
  )
  const r = rebarResult(st, g)
  const cut =
    r && r.cut.length
      ? html`<h3>Daftar potong tulangan</h3><table><tr><th>Posisi</th><th>Ø/D (mm)</th><th>Panjang potong (m)</th><th>Jumlah</th><th>Berat (kg)</th></tr>${r.cut.map(
          c => tr([c.pos, [c.d, NUM], [fixed(c.len, 2), NUM], [c.n, NUM], [fixed(c.kg, 2), NUM]]),
        )}</table>`
      : ''
  return html`<h3>Rincian elemen${more}</h3><table><tr><th>No</th><th>GlobalId</th><th>Nama elemen</th>${kinds.map(k => html`<th>${kindLabel(k) + ' (' + kindUnit(k) + ')'}</th>`)}</tr>${rows}</table>${cut}`
}

function groupSection(st, g, lines, i, pictures) {
  const pic = pictures.get(g.key)
  const where = g.derived
    ? html`· ${partShort(g.storey)} · dihitung dari geometri model`
    : html`· ${partShort(g.storey)} · ${g.ids.length} elemen`
  return html`<div class="group"><h3>${i + 1}. ${g.kat}${g.type ? html` — ${g.type}` : ''} ${where}</h3>${!g.derived && pic ? html`<img class="pic" src="${pic}" alt="${'Elemen ' + g.kat + ' di model 3D'}">` : ''}<table><tr><th>Mata pemb.</th><th>Uraian</th><th>Kuantitas dari model</th><th>Nilai</th><th>Faktor</th><th>Volume RAB</th><th>Sat.</th><th>Sumber</th></tr>${lineRows(st, g, lines)}</table>${g.derived ? '' : elementTables(st, g)}</div>`
}

// info: {proyek, lok, now}; pictures: Map group key -> JPEG data URL ('' drops it).
export function volumeBackup(st, list, pictures, info) {
  const m = st.model
  const body = [
    raw('<h1>Back-up Kuantitas dari Model BIM Jalan &amp; Jembatan</h1>'),
    metaTable([
      ['Proyek', info.proyek || '–'],
      ['Lokasi', info.lok || '–'],
      ['File model', `${m.file} (${m.schema}, ${st.elements.length} elemen)`],
      ['Dicetak', printed(info.now)],
    ]),
    html`<div class="note">${VOLUME_NOTE}</div>`,
  ]
  let last = null
  list.forEach(({ g, lines }, i) => {
    const section = st.plan.place(g, lines[0].line.sec).bag
    if (section !== last) body.push(html`<h2>${section}</h2>`)
    last = section
    body.push(groupSection(st, g, lines, i, pictures))
  })
  body.push(SIGN)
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
  const sum = new Map()
  const staLines = rows.map((r, i) => {
    const qty = r.q.map((x, k) => {
      const t = sum.get(x.a) || { v: 0, s: x.s }
      t.v += x.v
      sum.set(x.a, t)
      return html`${k ? raw('<br>') : ''}${x.a}: <b>${fixed(x.v, 3)}</b> ${x.s}`
    })
    return tr([
      [i + 1, NUM],
      fmtSta(r.range.s0),
      fmtSta(r.range.s1),
      [fixed(r.range.s1 - r.range.s0, 1), NUM],
      r.g.kat,
      html`${r.g.type || r.el.name || ''}<br><span class="gid">${r.el.gid}</span>`,
      html`${qty}`,
    ])
  })
  const totals = [...sum]
    .sort((x, y) => byCode.compare(x[0], y[0]))
    .map(([code, t]) => {
      const inf = infoOf(st, code)
      return tr([code, inf ? inf.n : '', [fixed(t.v, 3), NUM], t.s])
    })
  const body = html`<h1>Back-up Kuantitas per STA (Model BIM)</h1>${metaTable([
    ['Proyek', info.proyek || '–'],
    ['Lokasi', info.lok || '–'],
    ['File model', `${m.file} (${m.schema})`],
    ['Trase', `${a.name || '–'} · STA ${fmtSta(start)} – ${fmtSta(start + len)} · ${fixed(len, 1)} m`],
    ['Dicetak', printed(info.now)],
  ])}<div class="note">${STA_NOTE}</div><h2>Rincian per STA</h2><table><tr><th>No</th><th>STA awal</th><th>STA akhir</th><th>Panjang (m)</th><th>Pekerjaan</th><th>Tipe / GlobalId</th><th>Kuantitas (mata pembayaran)</th></tr>${staLines}</table><h2>Rekapitulasi</h2><table><tr><th>Mata pembayaran</th><th>Uraian</th><th>Kuantitas</th><th>Sat.</th></tr>${totals}</table>${SIGN}`
  return page('Back-up kuantitas per STA — ' + (info.proyek || m.file), true, 'f6ece4', body)
}
