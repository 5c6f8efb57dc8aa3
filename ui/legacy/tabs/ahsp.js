// The AHSP tab: the project's analyses by scope, search and division, each with its
// components; coefficients of manual analyses are edited in place.

import { esc, raw, NUM, row, options } from '../../shared/text.js'
import { S, hsdOf } from '../core/state.js'
import { base, unit } from '../core/calc.js'
import { num, fq, fmtCoef, rp, money } from '../../shared/format.js'
import { divs } from '../core/search.js'
import { parseCSV } from '../core/csv.js'
import { save } from '../persist/autosave.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { download, readFile } from '../kit/files.js'
import { redraw as render, redrawKeep } from '../kit/drawn.js'
import { openAhspEditor } from '../dialogs/ahsp-editor.js'
import { openProd } from '../dialogs/prod.js'
import { ahspShown, AHSP_MAX } from '../price/lists.js'
import { importAhsp, ahspToast, AHSP_TEMPLATE } from '../price/import.js'
import { scopeButtons } from './scope-bar.js'

const CENTS = { cents: true }

const TAGS = {
  man: ['[Manual]', 'AHSP buatan sendiri, bukan dari SE 47/2026'],
  norm: ['[Normatif]', 'Mata pembayaran normatif Divisi 9 (pekerjaan harian): upah atau sewa alat per jam'],
  info: [
    '[Informatif]',
    'Contoh analisa informatif lampiran V: koefisien dari asumsi contoh, sesuaikan dengan kondisi lapangan',
  ],
  ls: ['[Lump sum]', 'Pekerjaan lump sum / harga paket, harga diisi sendiri'],
}

function tags(a) {
  const out = []
  if (a.u) out.push('man')
  else if (a.w === 1) out.push('norm')
  else if (a.w === 2 && a.sr !== 4) out.push('info')
  if (a.sr === 4) out.push('ls')
  return out
    .map(t => ' <span class="tag" title="' + esc(TAGS[t][1]) + '">' + esc(TAGS[t][0]) + '</span>')
    .join('')
}

const SCOPES = [
  ['used', 'avu', 'Terpakai di RAB'],
  ['all', 'ava', 'Semua database'],
  ['man', 'avm', 'AHSP manual'],
]

function component(a, ai, c, cj) {
  const item = hsdOf(c.k)
  const name = c.n || item?.n
  const q = num(c.q),
    h = num(item?.h)
  return row([
    c.k,
    raw(name ? esc(name) : '<i>tidak ditemukan</i>'),
    item?.s || '',
    [
      raw(
        '<input class="cf" inputmode="decimal" data-ai="' +
          ai +
          '" data-cj="' +
          cj +
          '" value="' +
          esc(fmtCoef(c.q)) +
          '"' +
          (a.u ? '' : ' readonly') +
          '>',
      ),
      NUM,
    ],
    [money(h, CENTS), NUM],
    [money(q * h, CENTS), NUM],
  ])
}

function entry(a) {
  const ai = S.ahsp.indexOf(a)
  const oh = num(S.set?.oh ?? 10)
  const b = base(a)
  const sub = [a.d, a.g].filter(Boolean).join(' · ')
  const btn = a.u
    ? '<button type="button" class="b g" data-edahsp="' +
      ai +
      '">Edit AHSP</button><button type="button" class="b g" data-delahsp="' +
      ai +
      '">Hapus AHSP ini</button>'
    : '<button type="button" class="b g" data-cpahsp="' + ai + '">Salin jadi AHSP manual</button>'
  return (
    '<details class="ab"><summary><span class="abh"><b>' +
    esc(a.k) +
    '</b> ' +
    esc(a.n) +
    ' <span class="comp">(per ' +
    esc(a.s) +
    ')</span>' +
    tags(a) +
    (sub ? '<br><span class="comp">' + esc(sub) + '</span>' : '') +
    '</span><span class="abp">' +
    rp(unit(a)) +
    '</span></summary><div class="wrap"><table class="abt"><thead>' +
    '<tr><th>Kode</th><th>Komponen</th><th>Sat.</th><th class="n">Koefisien</th><th class="n">Harga</th><th class="n">Jumlah</th></tr>' +
    '</thead><tbody>' +
    (a.c || []).map((c, cj) => component(a, ai, c, cj)).join('') +
    '</tbody></table></div><div class="tot"><div><span>Jumlah komponen</span><span>' +
    money(b, CENTS) +
    '</span></div><div><span>Overhead dan profit ' +
    esc(fq(oh)) +
    '%</span><span>' +
    money((b * oh) / 100, CENTS) +
    '</span></div><div class="grand"><span>Harga satuan pekerjaan</span><span>' +
    money(unit(a), CENTS) +
    '</span></div></div>' +
    (a.nt ? '<p class="comp">Catatan: ' + esc(a.nt) + '</p>' : '') +
    '<div class="bar">' +
    btn +
    '</div></details>'
  )
}

export function viewAhsp() {
  const { scope, list, counts } = ahspShown(vs)
  const total = (S.ahsp || []).length
  const scopes = scopeButtons(SCOPES, scope, counts)
  const divOpts = '<option value="">Semua divisi</option>' + options(divs(), vs.ahd)
  const empty =
    scope === 'man'
      ? 'Belum ada AHSP manual. Klik “Buat AHSP manual”, atau buka item AHSP lalu “Salin jadi AHSP manual”.'
      : 'Tidak ada AHSP yang cocok.'
  return (
    '<section id="ahspv" class="card"><h2>Analisa harga satuan pekerjaan (AHSP)</h2><div class="bar">' +
    '<button type="button" id="na" class="b">Buat AHSP manual</button>' +
    '<button type="button" id="prdo" class="b g">Hitung produktivitas alat berat</button>' +
    '<label class="b g">Impor AHSP (CSV)<input type="file" id="fa" accept=".csv,.txt"></label>' +
    '<button type="button" id="ta" class="b g">Unduh templat CSV</button></div>' +
    '<div class="bar">' +
    scopes +
    '</div><div class="bar"><input id="aq" class="sq" type="search" placeholder="Cari di database AHSP" value="' +
    esc(vs.ahq) +
    '"><select id="ad">' +
    divOpts +
    '</select></div><p class="comp">' +
    list.length +
    ' dari ' +
    total +
    ' AHSP' +
    (list.length > AHSP_MAX ? ' (menampilkan 40 pertama)' : '') +
    '. Format CSV: kode_ahsp, uraian, satuan, kode_komponen, koefisien, divisi (opsional). Satu baris per komponen. ' +
    'Kode komponen harus ada di tab Harga dasar.</p>' +
    (list.length ? list.slice(0, AHSP_MAX).map(entry).join('') : '<p class="empty">' + esc(empty) + '</p>') +
    '</section>'
  )
}

function toMan() {
  vs.av = 'man'
  render()
}

function setCoef(box, el) {
  const a = S.ahsp[+el.getAttribute('data-ai')]
  const c = a?.u && a.c?.[+el.getAttribute('data-cj')]
  if (!c) return
  const open = [...box.querySelectorAll('details.ab')].map(d => d.open)
  c.q = num(el.value)
  save()
  render()
  const again = document.querySelectorAll('#ahspv details.ab')
  open.forEach((o, i) => {
    if (o && again[i]) again[i].open = true
  })
}

function removeAhsp(ai) {
  const a = S.ahsp[ai]
  if (!a || !a.u) return
  S.ahsp.splice(ai, 1)
  for (let i = S.rab.length - 1; i >= 0; i--) if (S.rab[i].a === a.k) S.rab.splice(i, 1)
  save()
  render()
}

async function importFile(input) {
  const file = input.files && input.files[0]
  input.value = ''
  if (!file) return
  try {
    const res = importAhsp(parseCSV(await readFile(file)))
    if (res.n) save()
    render()
    toast(ahspToast(res))
  } catch {
    toast('File CSV tidak bisa dibaca.')
  }
}

const CLICKS = {
  na: () => openAhspEditor(null, toMan),
  prdo: () => openProd(),
  ta: () => download('templat-ahsp.csv', AHSP_TEMPLATE, 'text/csv'),
  avu: () => ((vs.av = 'used'), render()),
  ava: () => ((vs.av = 'all'), render()),
  avm: () => ((vs.av = 'man'), render()),
}

export function bindAhsp(root) {
  const box = root.querySelector('#ahspv')
  if (!box) return
  box.addEventListener('click', e => {
    const el = e.target.closest('button')
    if (!el) return
    if (CLICKS[el.id]) return CLICKS[el.id]()
    const at = attr => el.hasAttribute(attr) && S.ahsp[+el.getAttribute(attr)]
    if (at('data-edahsp')) openAhspEditor(at('data-edahsp'), toMan)
    else if (at('data-cpahsp')) openAhspEditor(at('data-cpahsp'), toMan)
    else if (at('data-delahsp')) removeAhsp(+el.getAttribute('data-delahsp'))
  })
  box.addEventListener('input', e => {
    if (e.target.id !== 'aq') return
    vs.ahq = e.target.value
    redrawKeep('aq')
  })
  box.addEventListener('change', e => {
    const el = e.target
    if (el.id === 'ad') {
      vs.ahd = el.value
      render()
    } else if (el.id === 'fa') importFile(el)
    else if (el.hasAttribute('data-ai')) setCoef(box, el)
  })
}

export const ahspView = { html: viewAhsp, bind: bindAhsp }
