// The mapping editor under an expanded BOQ row: category, rebar, lines.
import { money } from '../../shared/format.js'
import { cell, html, raw } from '../../shared/text.js'
import { IGNORED } from '../model/classify.js'
import { hasOverride } from '../model/edits.js'
import { KINDS, KIND_DIM, dimOfUnit } from '../model/kinds.js'
import {
  groupQty,
  infoOf,
  isDetailed,
  lineValue,
  linesOf,
  rebarResult,
  rebarDetail,
} from '../model/mapping.js'
import { categoryChoices } from '../model/overrides.js'
import { rebarType } from '../model/rebar.js'
import { RECIPES } from '../model/recipes.js'
import { factorText, fixed, kindUnit, num, sourcesText } from './fmt.js'

export const FACTOR_NOTE =
  'Faktor = berat isi (t/m³), aspal (kg/m³ = berat isi × kadar × 10), takaran (l/m²), rasio besi (kg/m³), atau tebal (m). Bekisting sudah termasuk di analisa beton Jalantara.'

const NUMC = { cls: 'c-num' }
const typeText = g => g.type || g.kat
const selected = on => (on ? raw(' selected') : '')
const checked = on => (on ? raw(' checked') : '')

function categoryBox(st, g) {
  if (g.derived)
    return html`<div class="bim-ed-cat">Kategori <b>${g.kat}</b> <span class="muted">(dihitung dari geometri model)</span></div>`
  const choices = categoryChoices()
  if (g.kat !== IGNORED && !choices.includes(g.kat)) choices.unshift(g.kat)
  const opts = html`${choices.map(k => html`<option value="${k}"${selected(k === g.kat)}>${k}</option>`)}<option value="${IGNORED}"${selected(g.kat === IGNORED)}>— Abaikan (tidak dihitung) —</option>`
  return html`<div class="bim-ed-cat"><label>Kategori <select data-a="kat">${opts}</select></label> <span class="muted">${`Berlaku untuk semua elemen tipe “${typeText(g)}” di semua bagian.`}</span>${hasOverride(st, g) ? raw(' <button type="button" class="btn small" data-a="katReset">Kembalikan kategori otomatis</button>') : ''}</div>`
}

const LINEAR_IN = [
  ['n', 'Jumlah batang pokok'],
  ['D', 'D (mm)'],
  ['ds', 'Sengkang Ø (mm)'],
  ['s', 'jarak (mm)'],
  ['c', 'selimut (mm)'],
]
const MESH_IN = [
  ['D', 'D (mm)'],
  ['s', 'jarak (mm)'],
  ['ly', 'lapis'],
  ['c', 'selimut (mm)'],
]

export function rebarSummary(st, g) {
  const r = rebarResult(st, g)
  if (!r) return ''
  const linear = rebarType(g.kat) === 'linear'
  const total = linear ? r.main.kg + r.stir.kg : r.mesh.kg
  let t = fixed(total, 1) + ' kg'
  if (linear) t += ` (pokok ${fixed(r.main.kg, 1)} + sengkang ${fixed(r.stir.kg, 1)})`
  t += ' · setara ' + (r.vol > 0 ? num(Math.round(total / r.vol), 0) + ' kg/m³' : '–')
  if (r.missing > 0) t += ` · ${r.missing} elemen tanpa ukuran`
  return t
}

function rebarBox(st, g) {
  const type = rebarType(g.kat)
  if (!type) return ''
  const detail = rebarDetail(st, g)
  const radio = (v, label, on) =>
    html`<label class="bim-chk"><input type="radio" name="rb-${g.key}" data-a="rbMode" value="${v}"${checked(on)}> ${label}</label>`
  const inputs = detail
    ? html`<div class="bim-rb-in">${(type === 'linear' ? LINEAR_IN : MESH_IN).map(
        ([f, label]) =>
          html`<label>${label} <input type="text" inputmode="decimal" data-a="rb" data-f="${f}" value="${String(detail[f] ?? '').replace('.', ',')}"></label>`,
      )}</div><div class="bim-rb-sum">${rebarSummary(st, g)}</div>`
    : ''
  return html`<div class="bim-ed-rebar"><b>Tulangan</b> ${radio('ratio', 'Rasio kg/m³ (estimasi)', !detail)}${radio('detail', 'Detail tulangan (jumlah, diameter, jarak)', !!detail)}${inputs}</div>`
}

function kindOptions(st, g, line, info) {
  if (isDetailed(line.q)) {
    const v = groupQty(st, g, line).v
    return [[line.q, `${KINDS[line.q].label} — ${num(v)} kg`]]
  }
  const dim = info ? dimOfUnit(info.s) : null
  const out = []
  for (const [k, def] of Object.entries(KINDS)) {
    if (isDetailed(k)) continue
    if (dim && KIND_DIM[k] !== dim && k !== line.q) continue
    const q = groupQty(st, g, { q: k })
    out.push([k, q.v > 0 ? `${def.label} — ${num(q.v)} ${def.unit}` : `${def.label} — tidak tersedia`])
  }
  return out
}

function lineRow(st, g, line, i) {
  const info = infoOf(st, line.a)
  const q = groupQty(st, g, line)
  const value = lineValue(st, g, line)
  const unit = info?.s || kindUnit(line.q)
  const mismatch = info && KIND_DIM[line.q] !== dimOfUnit(info.s)
  const code = line.a
    ? html`<button type="button" class="bim-code" data-a="code">${line.a}</button>`
    : raw('<button type="button" class="chip warn" data-a="code">pilih</button>')
  const name = info ? info.n : line.a ? raw('<span class="chip bad">kode tidak ada di database</span>') : ''
  const kinds = kindOptions(st, g, line, info)
  const opts = kinds.map(
    ([k, label]) => html`<option value="${k}"${selected(k === line.q)}>${label}</option>`,
  )
  // a long kind's label leaves its value out of sight in a narrow view: it stands below too
  const chosen = kinds.find(([k]) => k === line.q)?.[1] || ''
  const amount = isDetailed(line.q) || q.v > 0 ? `${num(q.v)} ${kindUnit(line.q)}` : 'tidak tersedia'
  const cells = [
    cell(code),
    cell(html`${name}${line.note ? html`<div class="small muted">${line.note}</div>` : ''}`),
    cell(
      html`<select data-a="kind" title="${chosen}">${opts}</select><div class="small muted bim-kq">${amount}</div>${mismatch ? html`<div class="small warn-text">${`satuan AHSP ${info.s} tidak cocok`}</div>` : ''}`,
    ),
    cell(
      html`<input type="text" class="bim-f" inputmode="decimal" data-a="factor" value="${factorText(line.f)}" aria-label="Faktor">`,
    ),
    cell(
      html`${num(value) + ' ' + unit}${q.missing > 0 ? html`<div class="small warn-text">${q.missing + ' elemen tanpa nilai'}</div>` : ''}`,
      NUMC,
    ),
    cell(info ? money(info.hs) : '–', NUMC),
    cell(info ? money(value * (Number(info.hs) || 0)) : '–', NUMC),
    cell(sourcesText(q.src), { cls: 'small' }),
    cell(
      raw(
        '<button type="button" class="bim-x" data-a="del" title="Hapus baris" aria-label="Hapus baris">✕</button>',
      ),
    ),
  ]
  return html`<tr data-i="${i}">${cells}</tr>`
}

export function editorMarkup(st, g) {
  const lines = linesOf(st, g)
  const table = lines.length
    ? html`<table class="bim-table bim-lines"><thead><tr><th>No. mata pemb.</th><th>Uraian</th><th>Kuantitas dari model</th><th>Faktor</th><th class="c-num">Volume RAB</th><th class="c-num">Harga satuan</th><th class="c-num">Jumlah</th><th>Sumber</th><th></th></tr></thead><tbody>${lines.map((l, i) => lineRow(st, g, l, i))}</tbody></table>`
    : raw('<p class="muted">Belum ada pemetaan AHSP untuk grup ini.</p>')
  return html`<div class="bim-editor" data-g="${g.key}">${categoryBox(st, g)}${rebarBox(st, g)}${table}<div class="bim-ed-foot"><button type="button" class="btn small" data-a="add">Tambah AHSP</button>${Object.hasOwn(RECIPES, g.kat) ? raw('<button type="button" class="btn small" data-a="recipe">Kembalikan resep awal</button>') : ''}<button type="button" class="btn small" data-a="show3d">Tunjukkan di 3D</button></div><p class="small muted">${FACTOR_NOTE}</p></div>`
}
