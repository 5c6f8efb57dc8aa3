// The tab "BQ & penawaran": the bill of quantities for bidders (print and workbook) and the
// contractor's offer against the owner's estimate.

import { esc, msg } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { numID, rpNum, rp, fmtIn, fq } from '../../shared/format.js'
import { secScreen } from '../report/body.js'
import { planOf } from '../sched/plan-memo.js'
import { printSec } from '../page/print-sec.js'
import { gate } from '../valid/gate.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { penWarn } from '../exec/offer.js'
import { penNow } from '../report/sections/bq.js'
import { pct } from '../exec/rev.js'

const field = (key, label, value, attrs, hint) =>
  '<label>' +
  esc(label) +
  '<input data-pen="' +
  key +
  '" value="' +
  esc(value ?? '') +
  '"' +
  attrs +
  '>' +
  (hint ? '<small class="comp">' + esc(hint) + '</small>' : '') +
  '</label>'

const fig = (k, v, ck) =>
  '<div class="reco"><div class="rk">' +
  esc(k) +
  '</div><div class="rv" data-ck="' +
  ck +
  '">' +
  esc(v) +
  '</div></div>'

export function viewBq() {
  const c = calc()
  const set = S.set
  const bar =
    '<div class="bar"><button type="button" class="b" id="bqp">Cetak daftar kuantitas (BQ)</button>' +
    '<button type="button" class="b" id="bqx">Ekspor BQ ke Excel (siap diisi)</button>' +
    '<button type="button" class="b" id="penp">Cetak penawaran</button></div>'
  if (!c.rows.length) return '<div class="bqv">' + bar + '<p class="empty">Isi RAB dulu.</p></div>'
  const P = planOf(c)
  const T = penNow(c)
  const [kind, text] = penWarn(T)
  const hv = +set.hpsv > 0 ? Math.round(+set.hpsv).toLocaleString('id-ID') : ''
  return (
    '<div class="bqv">' +
    bar +
    '<h3>Daftar kuantitas tanpa harga (Bill of Quantity)</h3>' +
    '<p class="comp">File Excel sudah berisi rumus jumlah harga = volume × harga satuan; penyedia tinggal mengisi harga satuan.</p>' +
    '<h3>Penawaran kontraktor</h3><div class="fgrid">' +
    field(
      'ohp',
      'BU&K penawaran (%)',
      set.ohp == null ? '' : fmtIn(set.ohp),
      ' inputmode="decimal"',
      'RAB/HPS memakai ' + fq(set.oh ?? 10) + '%',
    ) +
    field(
      'pf',
      'Penyesuaian harga dasar (%)',
      set.pf == null ? '' : fmtIn(set.pf),
      ' inputmode="decimal"',
      'mis. −3 bila harga beli penyedia lebih murah',
    ) +
    field(
      'hpsv',
      'Nilai HPS (Rp)',
      hv,
      ' inputmode="numeric" placeholder="' + esc(Math.round(c.total).toLocaleString('id-ID')) + '"',
      'kosongkan = total RAB ini',
    ) +
    field('pnm', 'Nama penyedia', set.pnm, set.pembuat ? ' placeholder="' + esc(set.pembuat) + '"' : '') +
    field('pdir', 'Direktur', set.pdir, '') +
    '</div><div class="kp">' +
    fig('Total penawaran', rp(T.total), 'ptot') +
    fig('HPS', rp(T.hps), 'phps') +
    fig('Terhadap HPS', pct(T.total, T.hps), 'pr') +
    fig('Selisih', rp(T.hps - T.total), 'psel') +
    '</div><p class="' +
    (kind === 'warn' ? 'warn' : 'comp') +
    '" data-ck="pwarn">' +
    esc(text) +
    '</p>' +
    secScreen('pen', c, P) +
    '</div>'
  )
}

async function exportBook() {
  const go = await gate('ekspor BQ')
  if (!go) return
  const { exportBq } = await import('../xlsx/bq.js')
  await exportBq({ draft: go === 'draft' })
}

const READ = {
  ohp: numID,
  pf: numID,
  hpsv: rpNum,
}

export function bindBq(root, redraw) {
  const box = root.querySelector('.bqv')
  if (!box) return
  const run = p => p.catch(e => toast(msg(e)))
  box.querySelector('#bqp')?.addEventListener('click', () => run(printSec('bq')))
  box.querySelector('#penp')?.addEventListener('click', () => run(printSec('pen')))
  box.querySelector('#bqx')?.addEventListener('click', () => run(exportBook()))
  box.addEventListener('change', e => {
    const key = e.target?.getAttribute?.('data-pen')
    if (!key) return
    const t = String(e.target.value ?? '').trim()
    if (!t) delete S.set[key]
    else S.set[key] = READ[key] ? READ[key](t) : t
    save()
    redraw()
  })
}

export const bqView = { html: viewBq, bind: bindBq }
