// The tab "Revisi & CCO": frozen revisions of the bill, their comparison and the change
// order against the contract revision.

import { esc, row, NUM, options, raw } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { msg } from '../../shared/text.js'
import { secScreen } from '../report/body.js'
import { planOf } from '../sched/plan-memo.js'
import { printSec } from '../page/print-sec.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { ask, promptText } from '../kit/ask.js'
import { rp } from '../../shared/format.js'
import { tgl } from '../sched/dates.js'
import { revTot, curRev, CUR } from '../exec/rev.js'
import { revAdd, revDel, setText } from '../exec/rev-edit.js'

const NOTES = ['RAB awal', 'Perubahan desain', 'Hasil review', 'Addendum 1', 'Kontrak']
const SIGNERS = [
  ['pnm', 'Nama penyedia (perusahaan)'],
  ['pdir', 'Direktur penyedia'],
  ['pws', 'Pengawas / konsultan'],
  ['ppk', 'Pejabat Pembuat Komitmen'],
]

const opt = (v, label, on) => options([[v, label]], () => on)

function list(c) {
  const set = S.set
  const revs = S.revs || []
  const rows = revs.length
    ? revs
        .map(r => {
          const k = set.krev === r.id
          return row(
            [
              raw('<b>' + esc(r.n) + '</b>' + (k ? ' (kontrak)' : '')),
              tgl(new Date(r.t)),
              raw('<input data-rnote value="' + esc(r.note) + '" placeholder="mis. RAB awal / addendum 1">'),
              [(r.d || []).length, NUM],
              [rp(revTot(r).total), NUM],
              raw(
                '<button type="button" class="b g sm" data-rk>' +
                  (k ? 'Batal kontrak' : 'Jadikan kontrak') +
                  '</button> <button type="button" class="b g sm" data-rx aria-label="Hapus revisi">×</button>',
              ),
            ],
            { class: k ? 'chg' : null, 'data-rev': r.id },
          )
        })
        .join('')
    : '<tr><td colspan="6" class="empty">Belum ada revisi. Klik “Simpan RAB saat ini sebagai revisi baru”.</td></tr>'
  const cur = curRev(c, set)
  return (
    '<table class="revl"><thead>' +
    '<tr><th>Revisi</th><th>Tanggal</th><th>Catatan</th><th class="n">Pekerjaan</th><th class="n">Total</th><th></th></tr>' +
    '</thead><tbody>' +
    rows +
    row(
      [
        'RAB saat ini',
        tgl(new Date()),
        'selalu mengikuti tab RAB',
        [cur.d.length, NUM],
        [rp(revTot(cur).total), NUM],
        '',
      ],
      { class: 'tot' },
    ) +
    '</tbody></table>'
  )
}

export function viewRev() {
  const c = calc()
  const P = planOf(c)
  const set = S.set
  const revs = S.revs || []
  if (!set.rva && revs.length) set.rva = revs[0].id
  const cmp = revs.length
    ? '<div class="bar"><label>Revisi lama <select id="rva">' +
      revs.map(r => opt(r.id, r.n, set.rva === r.id)).join('') +
      '</select></label><label>dibandingkan dengan <select id="rvb">' +
      revs.map(r => opt(r.id, r.n, set.rvb === r.id)).join('') +
      opt(CUR, 'RAB saat ini', !set.rvb || set.rvb === CUR) +
      '</select></label></div>' +
      secScreen('revc', c, P)
    : '<p class="empty">Simpan minimal satu revisi untuk membandingkan.</p>'
  return (
    '<div class="revv"><div class="bar"><button type="button" class="b" id="radd">Simpan RAB saat ini sebagai revisi baru</button>' +
    '<button type="button" class="b g" id="rpc">Cetak perbandingan</button><button type="button" class="b g" id="rpo">Cetak tambah/kurang (CCO)</button></div>' +
    '<p class="comp">Revisi adalah salinan beku (volume dan harga satuan) RAB pada saat disimpan, mis. Rev.0 untuk RAB awal, Rev.1 setelah perubahan desain. Revisi tidak ikut berubah saat RAB diedit.</p>' +
    list(c) +
    '<h3>Perbandingan revisi</h3>' +
    cmp +
    '<h3>Pekerjaan tambah/kurang (CCO)</h3><details class="card"><summary>Data penandatangan</summary><div class="fgrid">' +
    SIGNERS.map(
      ([k, l]) =>
        '<label>' +
        esc(l) +
        '<input data-sig="' +
        k +
        '" value="' +
        esc(set[k] || '') +
        '"' +
        (k === 'pnm' && set.pembuat ? ' placeholder="' + esc(set.pembuat) + '"' : '') +
        '></label>',
    ).join('') +
    '</div></details><label class="chk"><input type="checkbox" id="cco1"' +
    (+set.cco1 === 1 ? ' checked' : '') +
    '> Tampilkan hanya pekerjaan yang berubah</label>' +
    secScreen('cco', c, P) +
    '</div>'
  )
}

async function addRev(redraw) {
  const n = (S.revs || []).length
  const note = await promptText({
    title: 'Catatan revisi ini (mis. RAB awal, perubahan desain, addendum 1)',
    suggestions: NOTES,
    value: n ? 'Perubahan ke-' + n : 'RAB awal',
  })
  if (note == null) return
  const rev = revAdd(note)
  if (rev) {
    save()
    toast(rev.n + ' disimpan.')
  }
  redraw()
}

export function bindRev(root, redraw) {
  const box = root.querySelector('.revv')
  if (!box) return
  const printOne = id => printSec(id).catch(e => toast(msg(e)))
  box.addEventListener('click', async e => {
    const b = e.target.closest?.('button')
    if (!b) return
    if (b.id === 'radd') return addRev(redraw)
    if (b.id === 'rpc') return printOne('revc')
    if (b.id === 'rpo') return printOne('cco')
    const id = b.closest('[data-rev]')?.getAttribute('data-rev')
    if (!id) return
    const rev = (S.revs || []).find(r => r.id === id)
    if (!rev) return
    if (b.hasAttribute('data-rk')) {
      if (S.set.krev === id) delete S.set.krev
      else S.set.krev = id
      save()
      redraw()
    } else if (b.hasAttribute('data-rx')) {
      const ok = await ask('Hapus ' + rev.n + '? Revisi yang dihapus tidak bisa dikembalikan.', {
        ok: 'Hapus',
        danger: true,
      })
      if (!ok) return
      revDel(id)
      save()
      redraw()
    }
  })
  box.addEventListener('change', e => {
    const t = e.target
    if (t.hasAttribute?.('data-rnote')) {
      const rev = (S.revs || []).find(r => r.id === t.closest('[data-rev]')?.getAttribute('data-rev'))
      if (rev) {
        rev.note = t.value.trim()
        save()
      }
      return
    }
    if (t.id === 'rva' || t.id === 'rvb') {
      S.set[t.id] = t.value
      save()
    } else if (t.hasAttribute?.('data-sig')) {
      setText(t.getAttribute('data-sig'), t.value)
      save()
    } else if (t.id === 'cco1') {
      S.set.cco1 = t.checked ? 1 : 0
      save()
    } else return
    redraw()
  })
}

export const revView = { html: viewRev, bind: bindRev }
