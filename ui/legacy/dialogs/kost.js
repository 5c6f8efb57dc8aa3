// "Tambah material / komponen kustom": a basic item that the AHSP database does not have.

import { nextKost } from '../core/state.js'
import { kostSave } from '../core/editor.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { redraw as render } from '../kit/drawn.js'
import { openDialog } from '../kit/overlay.js'
import { btn, datalist, field, options, say } from './form.js'

const UNITS = [
  'kg',
  'batang',
  'm3',
  'm2',
  "m'",
  'm',
  'buah',
  'lembar',
  'sak',
  'liter',
  'OH',
  'jam',
  'hari',
  'unit',
  'set',
  'ls',
]
const TYPES = [
  ['B', 'Bahan / material'],
  ['A', 'Upah / tenaga'],
  ['C', 'Alat'],
]
const HELP =
  'Untuk material yang tidak ada di AHSP Jalantara 2026, mis. <b>Cat marka merek tertentu</b> atau <b>Aspal modifikasi PG 76</b>. Kode dibuat otomatis berurutan dan tidak bisa bentrok dengan kode AHSP.'

// `cb(code)` runs with the new item's code (without one the page is redrawn); `preset` {n, s} fills name and unit.
export function openKost(cb, preset = {}) {
  const d = openDialog({
    title: 'Tambah material / komponen kustom',
    body:
      '<p class="note">' +
      HELP +
      '</p><div class="fgrid kfg">' +
      field('Kode', 'type="text" id="kk" readonly', nextKost()) +
      '<label><span>Jenis</span><select id="kt">' +
      options(TYPES, 'B') +
      '</select></label>' +
      field('Nama material / komponen', 'type="text" id="kn" autocomplete="off"', preset.n || '') +
      field('Satuan', 'type="text" id="ks" list="kul" autocomplete="off"', preset.s || '') +
      field('Harga satuan (Rp)', 'type="text" id="kh" data-rpf inputmode="decimal" autocomplete="off"') +
      field(
        'Satuan beli (opsional)',
        'type="text" id="kbu" placeholder="mis. sak, drum" autocomplete="off"',
      ) +
      field(
        'Isi per satuan beli (dalam satuan item)',
        'type="text" id="kz" inputmode="decimal" autocomplete="off"',
      ) +
      '</div>' +
      datalist('kul', UNITS) +
      '<p class="dmsg" role="alert"></p>',
    foot: btn('Batal', 'id="kx"', 'g') + btn('Simpan', 'id="kok"'),
  })
  const box = d.box
  const val = id => box.querySelector('#' + id).value
  let warned = false
  box.querySelector('#kn').focus()
  box.querySelector('#kx').addEventListener('click', () => d.close())
  // A changed name or unit must be checked for a same-named item again.
  for (const id of ['kn', 'ks']) box.querySelector('#' + id).addEventListener('input', () => (warned = false))
  box.querySelector('#kok').addEventListener('click', () => {
    const r = kostSave(
      { t: val('kt'), n: val('kn'), s: val('ks'), h: val('kh'), bu: val('kbu'), z: val('kz') },
      warned,
    )
    if (r.err) return say(box, r.err)
    if (r.warn) {
      warned = true
      return say(box, r.warn, 'warn')
    }
    save()
    d.close()
    toast(r.msg)
    if (cb) cb(r.k)
    else render()
  })
  return d
}
