// The automatic-price panel at the top of the basic-price tab: location, own index,
// adjustment, and the buttons that apply, inspect and clear automatic prices.

import { esc, options } from '../../shared/text.js'
import { S } from '../core/state.js'
import { num, fq, fmtIn } from '../../shared/format.js'
import { IKK, ACU } from '../core/ikk.js'
import { save } from '../persist/autosave.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { redraw as render } from '../kit/drawn.js'
import { ask } from '../kit/ask.js'
import { applyAuto, autoCount, clearAuto, locIkk, locName } from '../price/auto.js'
import { openAcu } from '../price/acu-dialog.js'

const LAIN = '_lain'
const ESK_TITLE =
  'Mis. 5 untuk menaikkan semua harga acuan 5% (kenaikan harga sejak tahun acuan). Isi 0 bila tidak perlu.'

const optText = (name, ikk) => name + ' – IKK ' + fq(ikk)

// The select's options for a search text. Options are left out rather than hidden: the
// native popup of some engines shows hidden options anyway. → {html, n matches, first}.
export function locOptions(query, cur) {
  const q = String(query ?? '')
    .trim()
    .toLowerCase()
  let n = 0,
    first = ''
  let html = '<option value="">Pilih lokasi</option>'
  for (const [prov, entries] of IKK) {
    const hits = entries.filter(
      ([name, ikk]) => !q || (prov.toLowerCase() + ' ' + optText(name, ikk).toLowerCase()).includes(q),
    )
    if (!hits.length) continue
    if (!first) first = hits[0][0]
    n += hits.length
    html +=
      '<optgroup label="' +
      esc(prov) +
      '">' +
      options(
        hits.map(([name, ikk]) => [name, optText(name, ikk)]),
        cur,
      ) +
      '</optgroup>'
  }
  html += options([[LAIN, 'Lokasi lain (isi IKK sendiri)']], cur)
  return { html, n, first }
}

const matchTitle = n => n + ' lokasi cocok' + (n === 1 ? ' – tekan Enter untuk memilih yang teratas' : '')

export function autoPanel() {
  const set = S.set || {}
  const loc = set.loc || ''
  const nAuto = autoCount()
  const where = loc ? (loc === LAIN ? 'Lokasi lain' : loc) + ' · IKK ' + fq(locIkk()) : 'belum dipilih'
  const esk = set.esk === '' || set.esk == null ? '' : fmtIn(num(set.esk))
  return (
    '<details id="hap" class="card hap"' +
    (vs.hsdAuto ? ' open' : '') +
    '><summary><b>Harga dasar otomatis berdasarkan lokasi</b>: ' +
    esc(where) +
    ' · ' +
    nAuto +
    ' harga otomatis</summary><div class="fgrid">' +
    '<label>Cari lokasi<input id="locq" type="search" placeholder="mis. Timika, Bontang, Labuan" autocomplete="off"></label>' +
    '<label>Lokasi proyek<select id="loc">' +
    locOptions('', loc).html +
    '</select></label>' +
    (loc === LAIN
      ? '<label>IKK lokasi<input id="ikk" inputmode="decimal" placeholder="mis. 105,2" value="' +
        esc(set.ikk == null || set.ikk === '' ? '' : fmtIn(num(set.ikk))) +
        '"></label>'
      : '') +
    '<label>Penyesuaian harga acuan (%)<input id="aesk" inputmode="decimal" placeholder="0" title="' +
    esc(ESK_TITLE) +
    '" value="' +
    esc(esk) +
    '"></label></div>' +
    '<label class="chk"><input type="checkbox" id="aov"> Timpa juga harga yang saya isi manual</label>' +
    '<div class="bar"><button type="button" id="aap" class="b"' +
    (loc ? '' : ' disabled title="Pilih lokasi proyek dulu"') +
    '>Terapkan harga otomatis</button>' +
    '<button type="button" id="aed" class="b g">Lihat / ubah harga acuan (' +
    ACU.length +
    ' jenis)</button>' +
    (nAuto ? '<button type="button" id="aclr" class="b g">Hapus ' + nAuto + ' harga otomatis</button>' : '') +
    '</div><p class="comp">Harga di lokasi = harga acuan × IKK lokasi ÷ 100 (IKK BPS 2025, Kota Surabaya = 100). ' +
    'Harga acuan diambil dari contoh analisa Lampiran V AHSP Jalantara (SE 47/2026), selebihnya dari perkiraan harga pasar. ' +
    'Isi penyesuaian bila harga sudah naik sejak tahun acuan, dan bandingkan dengan HSPK/SSH daerah sebelum harga ' +
    'dipakai untuk HPS.</p></details>'
  )
}

function redrawOpen() {
  vs.hsdAuto = true
  render()
}

function chooseLoc(value) {
  S.set.loc = value
  save()
  redrawOpen()
}

function setEsk(el) {
  const t = el.value.trim()
  const v = num(t)
  if (v < -100 || v > 100) {
    el.value = S.set.esk === '' || S.set.esk == null ? '' : fmtIn(num(S.set.esk))
    toast('Penyesuaian harga acuan harus antara −100% dan 100%.')
    return
  }
  S.set.esk = v === 0 ? '' : v
  save()
  redrawOpen()
  toast(
    v === 0
      ? 'Penyesuaian harga acuan dihapus.'
      : 'Penyesuaian ' + fq(v) + '% dipakai saat Terapkan harga otomatis berikutnya.',
  )
}

async function clearAll() {
  const ok = await ask('Hapus semua harga yang diisi otomatis? Harga manual tidak berubah.', {
    ok: 'Hapus',
    danger: true,
  })
  if (!ok) return
  clearAuto()
  save()
  redrawOpen()
}

function apply(box) {
  const r = applyAuto(!!box.querySelector('#aov')?.checked)
  save()
  redrawOpen()
  toast(
    r.n +
      ' harga diisi otomatis untuk ' +
      locName() +
      '.' +
      (r.s ? '\n' + r.s + ' harga manual tidak ditimpa.' : ''),
  )
}

export function bindAutoPanel(box) {
  const panel = box.querySelector('#hap')
  if (!panel) return
  panel.addEventListener('toggle', () => {
    vs.hsdAuto = panel.open
  })
  const q = panel.querySelector('#locq'),
    sel = panel.querySelector('#loc')
  q.addEventListener('input', () => {
    const r = locOptions(q.value, S.set.loc || '')
    sel.innerHTML = r.html
    q.title = matchTitle(r.n)
  })
  q.addEventListener('keydown', e => {
    if (e.key !== 'Enter' || e.isComposing) return
    e.preventDefault()
    const r = locOptions(q.value, '')
    if (q.value.trim() && r.first) chooseLoc(r.first)
  })
  panel.addEventListener('change', e => {
    const el = e.target
    if (el.id === 'loc') chooseLoc(el.value)
    else if (el.id === 'ikk') {
      S.set.ikk = num(el.value)
      save()
      redrawOpen()
    } else if (el.id === 'aesk') setEsk(el)
  })
  panel.addEventListener('click', e => {
    const id = e.target.closest('button')?.id
    if (id === 'aap') apply(panel)
    else if (id === 'aed') openAcu(render)
    else if (id === 'aclr') clearAll()
  })
}
