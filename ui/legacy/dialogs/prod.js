// "Hitung produktivitas alat berat": a machine's hourly output from site values, turned into
// a manual analysis through the analysis editor; the calculation is kept for the report.

import { esc } from '../../shared/text.js'
import { S, ahspOf } from '../core/state.js'
import { typ } from '../core/calc.js'
import { fq, fmtIn, num, rp, roundDp } from '../../shared/format.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import {
  PTYPES,
  PPARAMS,
  ptype,
  prdSet,
  prodParams,
  prodCalc,
  prodCoefs,
  prodComps,
  prodRefusal,
  readValue,
  keepProdRecord,
} from '../cost/prod.js'
import { openDialog } from '../kit/overlay.js'
import { openAhspEditor } from './ahsp-editor.js'
import { btn, options, resultRow } from './form.js'

const NOTE =
  'Contoh analisa pada lampiran bersifat informatif. Koefisien dihitung ulang dari kondisi lapangan dengan rumus lampiran V: ' +
  'koefisien alat = 1 ÷ Q (jam), koefisien tenaga = orang per alat ÷ Q (orang-jam), karena upah pada lampiran dihitung per jam.'
const SOURCE = 'AHSP manual – produktivitas alat'
const WAIT = 500

const five = x => new Intl.NumberFormat('id-ID', { maximumFractionDigits: 5 }).format(roundDp(x, 5))
const fixed = (x, dp) =>
  new Intl.NumberFormat('id-ID', { minimumFractionDigits: dp, maximumFractionDigits: dp }).format(x)

export const equipment = () =>
  (S.hsd || [])
    .filter(
      r =>
        typ(r.k) === 'C' &&
        String(r.s || '')
          .toLowerCase()
          .includes('jam'),
    )
    .sort((a, b) => String(a.n).localeCompare(String(b.n), 'id'))

const chosen = s => (s.k != null ? s.k : ptype(s.t)[3])

function fieldRow(label, id, value, bad) {
  return (
    '<label><span>' +
    esc(label) +
    '</span><input type="text" inputmode="decimal" autocomplete="off" id="' +
    esc(id) +
    '" value="' +
    esc(value) +
    '"' +
    (bad ? ' class="vbad" title="Isi angka, mis. 0,83"' : '') +
    '></label>'
  )
}

// The body from the settings; `raw` holds texts typed in this dialog, by input id.
function body(s, raw) {
  const [t, , unit] = ptype(s.t)
  const p = prodParams(t, s.p[t])
  const r = prodCalc(t, p)
  const k = prodCoefs(r.Q, num(s.P), num(s.M), s.Tk)
  const shown = (id, v) => (id in raw ? raw[id] : fmtIn(v))
  const bad = id => id in raw && readValue(raw[id]) == null
  const list = equipment()
  const al = chosen(s)
  const eq =
    '<option value="">(pilih alat)</option>' +
    options(
      list.map(h => [h.k, h.k + ' ' + h.n + (num(h.h) > 0 ? ' · ' + rp(h.h) : '')]),
      al,
    )
  const coef = (label, n) =>
    resultRow(label, k ? five(n / r.Q) + ' jam = ' + five(n / r.Q / k.tk) + ' OH per ' + unit : '-')
  return (
    '<p class="note">' +
    esc(NOTE) +
    '</p><div class="fgrid"><label><span>Jenis alat</span><select id="prdt">' +
    options(
      PTYPES.map(x => [x[0], x[1]]),
      t,
    ) +
    '</select></label>' +
    PPARAMS[t]
      .map(([key, label]) => fieldRow(label, 'prp-' + key, shown('prp-' + key, p[key]), bad('prp-' + key)))
      .join('') +
    fieldRow('Jam kerja efektif Tk (jam/hari)', 'prdk', shown('prdk', s.Tk), bad('prdk')) +
    fieldRow('Pekerja per kelompok alat (P)', 'prdp', shown('prdp', s.P), bad('prdp')) +
    fieldRow('Mandor per alat (M)', 'prdm', shown('prdm', s.M), bad('prdm')) +
    '</div><div class="wrap"><table class="prt"><tbody>' +
    resultRow('Rumus', r.f) +
    (r.d ? resultRow('Perhitungan', r.d) : '') +
    resultRow(
      'Kapasitas produksi Q',
      fixed(r.Q, 3) + ' ' + unit + '/jam (' + fixed(r.Q * (k ? k.tk : 7), 2) + ' ' + unit + '/hari)',
    ) +
    resultRow('Koefisien alat (1 ÷ Q)', k ? five(k.al) + ' jam per ' + unit : '-') +
    coef('Koefisien pekerja (P ÷ Q)', num(s.P)) +
    coef('Koefisien mandor (M ÷ Q)', num(s.M)) +
    '</tbody></table></div><div class="fgrid"><label><span>Alat (harga per jam, dari Harga dasar)</span><select id="prda">' +
    eq +
    '</select></label><label><span>Uraian AHSP manual</span><input type="text" id="prdn" autocomplete="off" value="' +
    esc(s.n ?? ptype(t)[4]) +
    '"></label></div>'
  )
}

const SIDE = { prdk: 'Tk', prdp: 'P', prdm: 'M' }

export function openProd() {
  const s = prdSet()
  const raw = {}
  let timer = null
  const d = openDialog({
    title: 'Hitung produktivitas alat berat',
    wide: true,
    id: 'prdd',
    body: '<div id="prdb">' + body(s, raw) + '</div>',
    foot: btn('Tutup', 'id="prdx"', 'g') + btn('Buat AHSP manual dari hasil ini', 'id="prdok"'),
    onClose: () => clearTimeout(timer),
  })
  const box = d.box
  const host = box.querySelector('#prdb')
  // Redraws keep the focused input, its caret at the end.
  const draw = () => {
    const at = box.ownerDocument.activeElement
    const keep = at && host.contains(at) ? at.id : ''
    host.innerHTML = body(s, raw)
    const el = keep && host.querySelector('#' + keep)
    if (el) {
      el.focus()
      const n = el.value.length
      el.setSelectionRange?.(n, n)
    }
  }
  const typed = el => el.id.startsWith('prp-') || SIDE[el.id]
  // A readable value is stored for the type (parameters) or the settings (Tk, P, M).
  const store = el => {
    const v = readValue(el.value)
    el.classList.toggle('vbad', v == null)
    if (v == null) return false
    if (SIDE[el.id]) s[SIDE[el.id]] = Math.max(0, v)
    else s.p[s.t] = { ...(s.p[s.t] || {}), [el.id.slice(4)]: v }
    return true
  }
  host.addEventListener('input', e => {
    const el = e.target
    if (el.id === 'prdn') {
      s.n = el.value
      return save()
    }
    if (!typed(el)) return
    raw[el.id] = el.value
    store(el)
    clearTimeout(timer)
    timer = setTimeout(() => {
      save()
      draw()
    }, WAIT)
  })
  host.addEventListener('change', e => {
    const el = e.target
    if (el.id === 'prdt') {
      s.t = el.value
      // The equipment and description follow the new type's defaults.
      delete s.k
      delete s.n
      for (const id of Object.keys(raw)) delete raw[id]
      save()
      draw()
    } else if (typed(el)) {
      clearTimeout(timer)
      if (!store(el))
        toast('Isian “' + el.value.trim() + '” bukan angka. Nilai terakhir yang terbaca dipakai.')
      save()
      // After the focus has moved on, so the redraw keeps the field the user went to.
      timer = setTimeout(draw, 0)
    } else if (el.id === 'prda') {
      s.k = el.value
      save()
    }
  })
  box.querySelector('#prdx').addEventListener('click', () => d.close())
  box.querySelector('#prdok').addEventListener('click', () => make(s, d))
  return d
}

function make(s, d) {
  const [t, , unit] = ptype(s.t)
  const p = prodParams(t, s.p[t])
  const r = prodCalc(t, p)
  const al = chosen(s)
  const known = al && (S.hsd || []).some(h => h.k === al)
  const err = prodRefusal(r.Q, known ? al : '')
  if (err) return toast(err)
  const P = num(s.P),
    M = num(s.M)
  const n = String(s.n ?? ptype(t)[4]).trim() || 'AHSP produktivitas alat'
  d.close()
  openAhspEditor({ fresh: true, n, s: unit, c: prodComps(r.Q, P, M, al) }, code => {
    const a = ahspOf(code)
    if (a) a.nt = SOURCE
    keepProdRecord({
      t,
      p,
      Tk: +s.Tk > 0 ? +s.Tk : 7,
      P,
      M,
      al,
      Q: r.Q,
      f: r.f,
      d: r.d,
      n,
      dt: Date.now(),
      k: code,
    })
    save()
    toast(
      'AHSP manual ' +
        code +
        ' dibuat dari perhitungan produktivitas. Rinciannya tercetak di Laporan → Analisa produktivitas alat berat.',
    )
    redraw()
  })
}
