// "Ambil dari DXF": measure the layers of a drawing and add chosen layers as volume lines.

import { esc } from '../../shared/text.js'
import { S, ahspOf } from '../core/state.js'
import { fq } from '../../shared/format.js'
import { save } from '../persist/autosave.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { DXU, dxfParse, dxfText } from '../takeoff/dxf.js'
import { dxfApply, dxfDefault, dxfResult } from '../takeoff/dxf-lines.js'
import { layerTable } from './dxf-table.js'
import { openDialog } from '../kit/overlay.js'

const HELP =
  'Dari AutoCAD: <b>Save As → DXF</b> (file DWG tidak bisa dibaca langsung). Gambar tiap jenis elemen di layer tersendiri, mis. AS-JALAN, MARKA, SALURAN, GORONG-GORONG, RAMBU. Dibaca: LINE, POLYLINE/LWPOLYLINE (termasuk busur), ARC, CIRCLE, dan blok (INSERT) di model space.'
const EXAMPLES =
  "Contoh: marka (m²) = panjang polyline garis marka × lebar marka (isi “Dikali” 0,12). Saluran samping (m') = panjang polyline as saluran. Galian selokan (m³) = panjang as × luas penampang galian. Hamparan AC-WC (ton) = luas tertutup (hatch) × tebal × berat isi (isi “Dikali” 0,0926). Jumlah rambu/patok/deck drain = jumlah blok. Objek di dalam blok tidak dijumlahkan panjangnya."

export function openDxf(i) {
  const r = S.rab[i]
  if (!r) return null
  const a = ahspOf(r.a)
  let res = null,
    f = 0.001,
    name = ''
  const picks = new Map()
  const d = openDialog({
    title: 'Ambil dari DXF',
    wide: true,
    top:
      '<h3>Ambil volume dari gambar DXF</h3><p><b>' +
      esc(r.u || a?.n || '') +
      '</b>' +
      esc(' (' + (a?.s || '') + ')') +
      '</p><p class="note">' +
      HELP +
      '</p><div class="bar"><label class="b g">Pilih file DXF<input type="file" accept=".dxf" data-dxf-file hidden></label><span data-dxf-name></span></div>',
    body: '<div data-dxf-out></div><p class="note">' + esc(EXAMPLES) + '</p>',
    foot: '<button type="button" class="b g" data-dxf-no>Batal</button><button type="button" class="b" data-dxf-ok disabled>Tambahkan ke rincian volume</button>',
  })
  d.box.style.maxWidth = '980px'
  d.box.setAttribute('aria-label', 'Ambil dari DXF')
  const q = s => d.box.querySelector(s)
  const out = q('[data-dxf-out]')
  const okBtn = q('[data-dxf-ok]')

  const pickOf = L => picks.get(L.n) || { m: dxfDefault(L, a?.s), f: '' }
  const draw = () => {
    okBtn.disabled = !picks.size
    if (!res) return (out.innerHTML = '')
    if (res.err) return (out.innerHTML = '<p class="note bad">' + esc(res.err) + '</p>')
    out.innerHTML = layerTable(res, f, pickOf, picks)
  }
  const result = j => {
    const L = res.L[j]
    const cell = q('[data-dr="' + j + '"]')
    if (cell) cell.textContent = picks.has(L.n) ? dxfResult(L, picks.get(L.n), f) : ''
    okBtn.disabled = !picks.size
  }

  q('[data-dxf-file]').addEventListener('change', async e => {
    const file = e.target.files?.[0]
    if (!file) return
    name = file.name
    q('[data-dxf-name]').textContent = name
    picks.clear()
    res = null
    okBtn.disabled = true
    // A big drawing takes a moment; say so before the page is busy.
    out.innerHTML = '<p class="note" role="status">Membaca file DXF…</p>'
    const text = dxfText(await file.arrayBuffer())
    await new Promise(ok => setTimeout(ok, 30))
    res = dxfParse(text)
    f = DXU[res.ins]?.[0] ?? 0.001
    draw()
  })
  out.addEventListener('change', e => {
    const el = e.target
    if (el.hasAttribute('data-du')) {
      f = DXU[+el.value][0]
      draw()
    } else if (el.hasAttribute('data-dl')) {
      const L = res.L[+el.getAttribute('data-dl')]
      if (el.checked) picks.set(L.n, pickOf(L))
      else picks.delete(L.n)
      result(+el.getAttribute('data-dl'))
    } else if (el.hasAttribute('data-dm')) {
      const j = +el.getAttribute('data-dm')
      const L = res.L[j]
      picks.set(L.n, { ...pickOf(L), m: el.value })
      out.querySelector('[data-dl="' + j + '"]').checked = true
      result(j)
    }
  })
  out.addEventListener('input', e => {
    const el = e.target
    if (!el.hasAttribute('data-df')) return
    const j = +el.getAttribute('data-df')
    const L = res.L[j]
    picks.set(L.n, { ...pickOf(L), f: el.value })
    out.querySelector('[data-dl="' + j + '"]').checked = true
    result(j)
  })
  q('[data-dxf-no]').addEventListener('click', () => d.close())
  okBtn.addEventListener('click', () => {
    if (!res || res.err || !picks.size) return
    const n = dxfApply(r, res.L, picks, f)
    vs.vOpen.add(i)
    save()
    d.close()
    redraw()
    toast(n + ' baris dari DXF ditambahkan. Volume sekarang ' + fq(r.v) + '.')
  })
  return d
}
