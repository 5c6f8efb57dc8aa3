// "Analisa biaya sewa alat per jam": the panel under the equipment needs, its inputs and
// the button that writes the rate into the chosen hourly equipment item.

import { esc, options, row, NUM } from '../../shared/text.js'
import { S } from '../core/state.js'
import { typ } from '../core/calc.js'
import { fq, fmtRp, fmtIn, rp, roundStep } from '../../shared/format.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { redraw, redrawKeep } from '../kit/drawn.js'
import {
  ALP,
  HIRE_KEYS,
  HIRE_MONEY,
  applyHire,
  hireCandidates,
  hireParams,
  setHireParam,
  sewaCalc,
  shownCode,
} from './hire.js'

const LABELS = {
  B: 'Harga alat (B), Rp',
  A: 'Umur ekonomis (A), tahun',
  W: 'Jam kerja per tahun (W)',
  C: 'Nilai sisa, % dari B',
  i: 'Suku bunga, % per tahun',
  Pw: 'Tenaga mesin (Pw), HP',
  Ms: 'Harga bahan bakar, Rp/liter',
  Mp: 'Harga minyak pelumas, Rp/liter',
  U1: 'Upah operator, Rp/jam',
  U2: 'Upah pembantu operator, Rp/jam',
  fh: 'Faktor bahan bakar, % × Pw (10–12)',
  fi: 'Faktor pelumas, % × Pw (0,25–0,35)',
  fj: 'Biaya bengkel, % × B ÷ W (2,2–2,8)',
  fk: 'Perawatan & perbaikan, % × B ÷ W (6,4–9)',
  no: 'Jumlah operator/sopir',
  nm: 'Jumlah pembantu operator',
}

const shown = (key, v) => (HIRE_MONEY.has(key) ? fmtRp(v) : fmtIn(v))

function input(key, v) {
  return (
    '<label><span>' +
    esc(LABELS[key]) +
    '</span><input type="text" inputmode="decimal" id="sw-' +
    key +
    '" data-sw="' +
    key +
    '" value="' +
    esc(shown(key, v)) +
    '"' +
    (HIRE_MONEY.has(key) ? ' data-rpf' : '') +
    '></label>'
  )
}

const line = (text, formula, v, bold) => row([text, formula, [rp(v), NUM]], { class: bold ? 'tt' : null })

export function viewSewa(c) {
  const list = hireCandidates(c?.need || {}, S.hsd, typ)
  if (!list.length) return ''
  const code = shownCode(list)
  const item = list.find(x => x.r.k === code).r
  const p = hireParams(code)
  const r = sewaCalc(p)
  const menu = options(
    list.map(x => [x.r.k, x.r.k + ' ' + x.r.n + (x.used ? ' (dipakai)' : '')]),
    code,
  )
  const table =
    '<div class="wrap"><table class="swt"><thead>' +
    '<tr><th>Uraian</th><th>Rumus</th><th class="n">Biaya per jam</th></tr>' +
    '</thead><tbody>' +
    line('Pengembalian modal (E)', '(B − C) × D ÷ W, D = i(1+i)^A ÷ ((1+i)^A − 1) = ' + fq(r.D), r.E) +
    line('Asuransi (F)', '0,002 × B ÷ W', r.F) +
    line('Biaya pasti (G)', 'E + F', r.G, true) +
    line('Bahan bakar (H)', 'faktor × Pw × harga BBM', r.H) +
    line('Pelumas (I)', 'faktor × Pw × harga pelumas', r.I) +
    line('Bengkel (J)', 'faktor × B ÷ W', r.J) +
    line('Perawatan dan perbaikan (K)', 'faktor × B ÷ W', r.K) +
    line('Operator (L)', fq(p.no ?? 1) + ' orang × upah per jam', r.L) +
    line('Pembantu operator (M)', fq(p.nm ?? 1) + ' orang × upah per jam', r.M) +
    line('Biaya operasi (P)', 'H + I + J + K + L + M', r.P, true) +
    line('Biaya sewa alat per jam (S)', 'G + P', r.S, true) +
    '</tbody></table></div>'
  return (
    '<section class="card" id="swv"><h2>Analisa biaya sewa alat per jam</h2>' +
    '<div class="fgrid"><label><span>Alat</span><select id="swk">' +
    menu +
    '</select></label>' +
    HIRE_KEYS.map(k => input(k, p[k])).join('') +
    '</div>' +
    table +
    (r.why && +p.B > 0 ? '<p class="comp swbad">' + esc(r.why) + '</p>' : '') +
    '<div class="bar"><button type="button" class="b" id="swok"' +
    (r.ok ? '' : ' disabled') +
    '>' +
    esc('Pakai ' + rp(roundStep(r.S, 1)) + ' sebagai harga ' + item.n) +
    '</button><span class="comp">' +
    esc('Harga saat ini: ' + rp(item.h) + ' per ' + (item.s || '')) +
    '</span></div>' +
    '<p class="note">' +
    esc(
      'Rumus mengikuti analisa biaya sewa alat pada lampiran I AHSP Bidang Jalantara (SE 47/2026): D = i(1+i)^A ÷ ((1+i)^A − 1), nilai sisa 10% × B, asuransi 0,002 × B ÷ W. Parameter ' +
        Object.keys(ALP).length +
        ' jenis alat (harga alat, tenaga mesin, jam kerja per tahun, faktor BBM/pelumas/bengkel/perawatan) sudah terisi dari lampiran; ubah sesuai harga alat, harga BBM, dan upah operator di lokasi.',
    ) +
    '</p></section>'
  )
}

export function bindSewa(root) {
  const box = root.querySelector('#swv')
  if (!box) return
  const code = () => box.querySelector('#swk').value
  box.addEventListener('change', e => {
    const el = e.target
    if (el.id === 'swk') {
      S.set.sewaK = el.value
      save()
      redraw()
    } else if (el.hasAttribute('data-sw')) {
      const err = setHireParam(code(), el.getAttribute('data-sw'), el.value)
      if (err) toast(err)
      else save()
      // After the focus has moved on: the field the user went to keeps it.
      redrawKeep(null, { caret: false, later: true })
    }
  })
  box.addEventListener('click', e => {
    if (!e.target.closest('#swok')) return
    const res = applyHire(code())
    if (res.err) return toast(res.err)
    save()
    redraw()
    toast(res.msg)
  })
}
