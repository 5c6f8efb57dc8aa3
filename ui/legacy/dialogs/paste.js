// "Tempel volume dari software model 3D / Excel": a pasted or chosen table becomes
// detail lines of one bill row.

import { esc, msg, row, options } from '../../shared/text.js'
import { S, ahspOf } from '../core/state.js'
import { num, fq } from '../../shared/format.js'
import { splitRows, pasteCols, pastePick, pasteApply } from '../core/sections.js'
import { save } from '../persist/autosave.js'
import { readFile } from '../kit/files.js'
import { toast } from '../kit/toast.js'
import { redraw as render } from '../kit/drawn.js'
import { vs } from '../kit/view-state.js'
import { openDialog } from '../kit/overlay.js'
import { btn } from './form.js'

const HELP =
  'Ekspor tabel kuantitas (schedule) dari software model 3D Anda ke file teks (.txt/.csv), atau salin tabel dari Excel. Tempel di kotak bawah, atau pilih filenya.'
const SHOW_MAX = 200
const HEAD_MAX = 24

// Options of a column select: "Kolom N – header".
export function colOptions(width, heads, cur, none) {
  const cols = Array.from({ length: width }, (_, c) => {
    const h = String(heads[c] ?? '').slice(0, HEAD_MAX)
    return [c, 'Kolom ' + (c + 1) + (h ? ' – ' + h : '')]
  })
  return (none ? options([[-1, '(tidak ada)']], () => cur < 0) : '') + options(cols, cur)
}

// The preview table and status line for the picked lines.
export function pastePreview(picked, pasted, unit) {
  if (!picked.length)
    return {
      table:
        '<p class="empty">' +
        (pasted ? 'Tidak ada angka volume di kolom yang dipilih.' : 'Belum ada data yang ditempel.') +
        '</p>',
      status: '',
    }
  const rows = picked
    .slice(0, SHOW_MAX)
    .map((p, j) => row([j + 1, p.d, [fq(num(p.c)), { cls: 'num' }]]))
    .join('')
  const sum = picked.reduce((s, p) => s + num(p.c), 0)
  return {
    table:
      '<div class="wrap"><table class="vtab"><thead><tr><th>No</th><th>Keterangan</th><th>Volume</th></tr></thead><tbody>' +
      rows +
      '</tbody></table></div>' +
      (picked.length > SHOW_MAX
        ? '<p class="note">Menampilkan 200 dari ' + picked.length + ' baris.</p>'
        : ''),
    status:
      picked.length + ' baris, total ' + fq(sum) + ' ' + (unit || '') + '. Baris berjudul total diabaikan.',
  }
}

export function openPaste(i) {
  const r = S.rab[i]
  if (!r) return null
  const a = ahspOf(r.a)
  const d = openDialog({
    title: 'Tempel volume dari software model 3D / Excel',
    wide: true,
    body:
      '<p><b>' +
      esc(r.u || a?.n || r.a || '') +
      '</b></p><p class="note">' +
      esc(HELP) +
      '</p><textarea id="pxt" class="pxt" rows="8" aria-label="Tabel volume yang ditempel"></textarea>' +
      '<div class="bar"><label class="b g">Pilih file (.txt / .csv)<input type="file" id="pxf" accept=".txt,.csv,.tsv,text/plain,text/csv"></label>' +
      '<label>Kolom keterangan <select id="pxd"></select></label><label>Kolom volume <select id="pxv"></select></label>' +
      '<label><input type="checkbox" id="pxr"> Ganti baris yang sudah ada</label></div>' +
      '<div id="pxp"></div><p class="note" id="pxs"></p>',
    foot: btn('Batal', 'id="pxx"', 'g') + btn('Tambahkan ke rincian', 'id="pxok"'),
  })
  const box = d.box
  const $ = id => box.querySelector('#' + id)
  let rows = [],
    picked = []
  const preview = () => {
    picked = rows.length ? pastePick(rows, +$('pxd').value, +$('pxv').value) : []
    const p = pastePreview(picked, $('pxt').value.trim() !== '', a?.s)
    $('pxp').innerHTML = p.table
    $('pxs').textContent = p.status
  }
  const guess = () => {
    rows = splitRows($('pxt').value)
    const cols = pasteCols(rows)
    const width = Math.max(0, ...rows.map(x => x.length))
    $('pxd').innerHTML = colOptions(width, cols.heads, cols.desc, true)
    $('pxv').innerHTML = colOptions(width, cols.heads, cols.vol, false)
    preview()
  }
  $('pxt').addEventListener('input', guess)
  $('pxd').addEventListener('change', preview)
  $('pxv').addEventListener('change', preview)
  $('pxf').addEventListener('change', async () => {
    const f = $('pxf').files?.[0]
    $('pxf').value = ''
    if (!f) return
    try {
      $('pxt').value = await readFile(f)
      guess()
    } catch (e) {
      toast('File tidak bisa dibaca: ' + msg(e))
    }
  })
  $('pxx').addEventListener('click', () => d.close())
  $('pxok').addEventListener('click', () => {
    const res = pasteApply(r, picked, $('pxr').checked)
    if (res.err) return toast(res.err)
    vs.vOpen.add(i)
    save()
    d.close()
    render()
    toast(res.msg)
  })
  guess()
  $('pxt').focus()
  return d
}
