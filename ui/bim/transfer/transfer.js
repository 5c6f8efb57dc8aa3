// From BOQ groups to bill rows: the keyed rows a send carries, the existing
// rows it may make redundant, and the cost sanity check beside it. DOM-free;
// every function takes the module state as its first argument.
import { NO_PART, rabPlan } from '../model/divisions.js'
import { MODELLED_REBAR } from '../model/health.js'
import {
  groupQty,
  ifkOf,
  infoOf,
  lineValue,
  linesOf,
  rebarDetail,
  sendable,
  shortName,
} from '../model/mapping.js'
import { MIX } from '../model/mix.js'
import { isRebarCode } from '../model/rebar.js'
import { modelSummary } from './summary.js'
import { factorText, kindLabel, partShort, sourcesText } from '../view/fmt.js'
import { isModelKey } from '../../shared/model-key.js'

const comma = v => String(v).replace('.', ',')

export const groupKeyOf = ifk => String(ifk).slice(0, String(ifk).indexOf('::'))

const firstWord = kat =>
  String(kat)
    .split(/[\s/(]/)[0]
    .toLowerCase()

export function subTitle(g, plan) {
  if (g.derived) return ''
  const type = String(g.type || '')
    .replace(/\s*\d{5,}/g, '')
    .replace(/\s+/g, ' ')
    .trim()
  let t = !type ? g.kat : type.toLowerCase().includes(firstWord(g.kat)) ? type : g.kat + ' ' + type
  if (plan && plan.multi && g.storey && g.storey !== NO_PART) t += ' · ' + partShort(g.storey)
  return t.slice(0, 140)
}

export function sourceText(st, g, line, src) {
  const file = st.model ? st.model.file : ''
  let t = 'Model IFC ' + file + ': '
  t += g.derived
    ? 'turunan geometri'
    : `${g.ids.length} elemen ${g.kat}${g.type ? ' ' + g.type : ''}, ${g.storey}`
  t += ' · ' + kindLabel(line.q)
  if (Number(line.f) !== 1) t += ' × ' + factorText(line.f)
  if (src && src.length) t += ' (' + sourcesText(src) + ')'
  return t.slice(0, 240)
}

export function rowText(st, g, line, info) {
  if (g.derived) return g.kat.replace(' (turunan)', '').replace(' (dihitung dari model)', '')
  const detail = rebarDetail(st, g)
  if (detail && line.q === 'rb_main') return `Baja tulangan pokok ${detail.n}D${detail.D}`
  if (detail && line.q === 'rb_stir') return `Baja tulangan sengkang Ø${detail.ds}-${detail.s}`
  if (detail && line.q === 'rb_mesh')
    return `Baja tulangan D${detail.D}-${detail.s}, ${detail.ly} lapis dua arah`
  const f = factorText(line.f)
  if (isRebarCode(line.a) && line.q === 'vol') return `${shortName(info.n)} (rasio ${f} kg/m³)`
  if (line.q === 'bot_prime') return `Lapis resap pengikat (${f} l/m²)`
  if (line.q === 'bot_tack') return `Lapis perekat (${f} l/m²)`
  if (line.q === 'vol_kg') {
    const ka = MIX[g.kat] ? comma(MIX[g.kat].ka) : ''
    return `Aspal untuk ${g.kat} (kadar ${ka}%)`
  }
  return shortName(info.n).slice(0, 90)
}

// rows: the estimate's rows (rabRows). Answers [{item, hs, g, line}] in group
// order and keeps the plan as the module's current one.
export function estimateLines(st, groups, rows = []) {
  const existing = []
  for (const r of rows) if (r.bag && !existing.includes(r.bag)) existing.push(r.bag)
  const plan = rabPlan(st.groups, st.storeys, existing)
  st.plan = plan
  const out = []
  for (const g of groups) {
    const gi = st.groups.indexOf(g)
    linesOf(st, g).forEach((line, li) => {
      if (!sendable(st, g, line)) return
      const info = infoOf(st, line.a)
      const q = groupQty(st, g, line)
      const v = lineValue(st, g, line)
      const at = plan.place(g, line.sec)
      const item = {
        ifk: ifkOf(g, line),
        a: line.a,
        v,
        bag: at.bag,
        ro: [at.ro, gi, li],
        sec: at.sec,
        u: rowText(st, g, line, info),
        sg: subTitle(g, plan),
        vs: sourceText(st, g, line, q.src),
      }
      out.push({ item, hs: Number(info.hs) || 0, g, line })
    })
  }
  return out
}

// Existing rows a send may make redundant.
export function redundantRows(st, lines, sentGroups, rows) {
  const keys = new Set(lines.map(l => l.item.ifk))
  const codes = new Set(lines.map(l => l.item.a))
  const sent = new Set(sentGroups.map(g => g.key))
  const known = new Set(st.groups.map(g => g.key))
  const divs = new Set(lines.map(l => Number(String(l.item.sec).replace(/^div/, ''))))
  const divOf = bag => {
    const m = String(bag || '').match(/^Divisi\s+(\d+)/)
    return m ? Number(m[1]) : null
  }
  const obsolete = []
  const same = []
  const other = []
  for (const r of rows) {
    if (r.ifk) {
      if (!isModelKey(r.ifk) || keys.has(r.ifk)) continue
      const gk = groupKeyOf(r.ifk)
      if (sent.has(gk) || !known.has(gk)) obsolete.push(r)
    } else if (codes.has(r.a)) same.push(r)
    else if (divs.has(divOf(r.bag))) other.push(r)
  }
  return { obsolete, same, other }
}

const BRIDGE = /jembatan|bridge|abutment|pilar/i
const EARTH = /^(Galian|Timbunan|Penyiapan|Pembersihan)/
export const ROAD_RANGE = [350000, 2500000]
export const BRIDGE_RANGE = [7000000, 30000000]

// The indicative cost check. money(v) writes an amount. Answers the panel's
// sentences as [{text, bold?}] parts per paragraph, and whether it is out of range.
export function costSanity(st, lines, { ikk = 100, money, findings = 0 }) {
  const sum = modelSummary(st.elements.concat(st.derived || []), st.model)
  const factor = (Number(ikk) || 100) / 100
  const cost = new Map()
  let total = 0
  let bridge = 0
  for (const { item, hs, g } of lines) {
    const c = item.v * hs
    total += c
    cost.set(g.key, (cost.get(g.key) || 0) + c)
    if (BRIDGE.test(g.storey + ' ' + g.kat) && !EARTH.test(g.kat)) bridge += c
  }
  const road = total - bridge
  const paras = []
  let out = false
  if (sum.len > 0) {
    let t = 'Panjang trase ±' + comma((Math.round(sum.len * 10) / 10).toFixed(1)) + ' m'
    if (sum.len > 50 && total > 0) t += ' → ' + money((total / sum.len) * 1000) + '/km (seluruh kiriman)'
    paras.push([{ text: t + '.' }])
  }
  if (!(total > 0)) {
    // nothing priced yet: a judgement or a share would be made up
    paras.push([
      {
        text: 'Harga satuan pekerjaan yang dikirim masih kosong (nilai Rp 0), jadi kewajaran biaya belum bisa dinilai. Isi harga dasar dan analisa di RAB, lalu periksa lagi.',
      },
    ])
    return { paras, out: false, total, factor }
  }
  const judge = (per, [lo, hi], what) => {
    const low = money(lo * factor)
    const high = money(hi * factor)
    if (per > hi * factor) {
      out = true
      return [
        { text: '⚠ Di atas kisaran indikatif', bold: true },
        { text: ` ${low}–${high}/m² untuk ${what} di lokasi ini — periksa grup termahal.` },
      ]
    }
    if (per < lo * factor) {
      out = true
      return [
        { text: '⚠ Di bawah kisaran indikatif', bold: true },
        { text: ` ${low}–${high}/m² — mungkin ada pekerjaan yang belum dipetakan.` },
      ]
    }
    return [{ text: `✓ Dalam kisaran indikatif ${low}–${high}/m² untuk ${what}.` }]
  }
  const roadJudged = sum.road > 50
  const deckJudged = sum.deck > 10
  if (roadJudged) {
    const per = road / sum.road
    paras.push([
      {
        text: `Jalan: permukaan perkerasan ±${areaText(sum.road)} m² → ${money(per)}/m² (sebelum PPN). `,
      },
      ...judge(per, ROAD_RANGE, 'pekerjaan jalan'),
    ])
  }
  if (deckJudged) {
    const per = bridge / sum.deck
    paras.push([
      { text: `Jembatan: lantai ±${areaText(sum.deck)} m² → ${money(per)}/m². ` },
      ...judge(per, BRIDGE_RANGE, 'jembatan beton'),
    ])
  }
  if (!roadJudged && !deckJudged)
    paras.push([
      {
        text: 'Luas permukaan jalan / lantai jembatan tidak terbaca dari model; periksa kewajaran nilai secara manual.',
      },
    ])
  const byKey = new Map(st.groups.map(g => [g.key, g]))
  const top = [...cost].sort((a, b) => b[1] - a[1]).slice(0, 5)
  paras.push([
    { text: 'Grup termahal: ', bold: true },
    {
      text: top
        .map(([k, c]) => {
          const g = byKey.get(k)
          const name = (g && subTitle(g, st.plan)) || (g ? g.kat : k)
          return `${name} — ${money(c)} (${Math.round((c / total) * 100)}%)`
        })
        .join('; '),
    },
  ])
  const rebar = st.groups.filter(g => g.kat === MODELLED_REBAR).reduce((n, g) => n + g.ids.length, 0)
  if (rebar)
    paras.push([
      {
        text: `ℹ Model memuat ${rebar} batang tulangan; grup "${MODELLED_REBAR}" tidak dikirim karena besi sudah dihitung dari rasio/detail.`,
      },
    ])
  if (findings)
    paras.push([
      {
        text: `⚠ ${findings} temuan validasi model (tebal lapis, geometri terbuka, elemen kembar) — lihat tab Validasi.`,
      },
    ])
  return { paras, out, total, factor }
}

const areaText = v => (Math.round(v * 10) / 10).toLocaleString('id-ID', { maximumFractionDigits: 1 })
