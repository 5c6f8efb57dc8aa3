// The basic-price tab ("Harga dasar"): labour, material and equipment prices with their
// sources, the custom items, CSV in and out, and the automatic-price panel on top.

import { esc, raw, NUM, row, options } from '../../shared/text.js'
import { S, DBK, isKost, kostUse } from '../core/state.js'
import { calc, hsSrc } from '../core/calc.js'
import { fq, fmtRp } from '../../shared/format.js'
import { parseCSV } from '../core/csv.js'
import { save } from '../persist/autosave.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { download, readFile } from '../kit/files.js'
import { redraw as render, redrawKeep } from '../kit/drawn.js'
import { openKost } from '../dialogs/kost.js'
import { openHlok } from '../dialogs/hlok.js'
import { openSSH } from '../dialogs/price-import.js'
import { hsdShown, HSD_MAX } from '../price/lists.js'
import { renameItem, setItemField, setOwnNote, deleteItem } from '../price/items.js'
import { importPrices, pricesCsv } from '../price/import.js'
import { isAutoP } from '../price/auto.js'
import { autoPanel, bindAutoPanel } from './hsd-auto.js'
import { scopeButtons } from './scope-bar.js'
import { ownOf } from '../core/own.js'

const SCOPES = [
  ['used', 'hvu', 'Terpakai di RAB'],
  ['all', 'hva', 'Semua database'],
  ['kost', 'hvk', 'Material kustom'],
]
const TYPES = [
  ['B', 'Bahan'],
  ['A', 'Upah'],
  ['C', 'Alat'],
]

function codeField(r, i) {
  const lock = DBK.has(r.k)
    ? 'Kode bawaan database AHSP tidak bisa diubah agar hubungan dengan analisa tidak putus'
    : isKost(r.k)
      ? 'Kode material kustom dibuat otomatis dan tidak bisa diubah'
      : ''
  return (
    '<input class="hk" data-hi="' +
    i +
    '" data-f="k" value="' +
    esc(r.k) +
    '"' +
    (lock ? ' readonly title="' + esc(lock) + '"' : '') +
    '>'
  )
}

function srcCell(r) {
  const own = ownOf(S.set.src, r.k)
  const text = hsSrc(r)
  const cls = !own && isAutoP(r) ? 'au' : text === 'Estimasi' ? 'es' : 'us'
  return (
    '<span class="hss ' +
    cls +
    '">' +
    esc(text || '–') +
    '</span><input class="hn" data-hsrc="' +
    esc(r.k) +
    '" placeholder="keterangan sendiri (opsional)" value="' +
    esc(own || '') +
    '">'
  )
}

function item({ r, i }, need) {
  const kost = isKost(r.k)
  const users = kost ? kostUse(r.k) : []
  return row([
    raw(
      codeField(r, i) +
        (kost
          ? '<select data-hi="' +
            i +
            '" data-f="t">' +
            options(
              TYPES.map(([v, t]) => [v, 'kustom · ' + t]),
              r.t || 'B',
            ) +
            '</select>'
          : ''),
    ),
    raw(
      '<input class="hu" data-hi="' +
        i +
        '" data-f="n" value="' +
        esc(r.n) +
        '">' +
        (kost
          ? '<div class="comp">' +
            esc(users.length ? 'Dipakai di AHSP: ' + users.join(', ') : 'Belum dipakai di AHSP manual') +
            '</div>'
          : ''),
    ),
    raw('<input class="hs" data-hi="' + i + '" data-f="s" value="' + esc(r.s) + '">'),
    [
      raw(
        '<input class="hp" data-hi="' +
          i +
          '" data-f="h" data-rpf inputmode="decimal" value="' +
          esc(fmtRp(r.h)) +
          '">' +
          (r.a === 1
            ? ' <span class="tag au" title="Diisi otomatis dari harga acuan × IKK">otomatis</span>'
            : ''),
      ),
      NUM,
    ],
    raw(srcCell(r)),
    [r.k in need ? fq(need[r.k]) : '', NUM],
    raw('<button type="button" class="x" data-delh="' + i + '" title="Hapus">×</button>'),
  ])
}

function emptyText(v, shown) {
  if (!shown.filtered) return esc('Belum ada komponen.')
  let t = esc('Tidak ada komponen yang cocok dengan saringan. ')
  if (shown.scope === 'used')
    t +=
      esc('Komponen yang belum dipakai di RAB (mis. material kustom baru) ada di ') +
      '<a href="#" data-hv="all">Semua database</a>. '
  return t + esc('Atau klik “× Hapus saringan”.')
}

export function viewHsd() {
  const need = calc().need
  const shown = hsdShown(vs, need)
  const { scope, list, counts } = shown
  const scopes = scopeButtons(SCOPES, scope, counts, 'hv')
  const filterNote = shown.filtered
    ? '<p class="note">Daftar sedang disaring' +
      (vs.hsq ? esc(' dengan pencarian “' + vs.hsq + '”') : '') +
      (vs.hz ? ' (hanya yang belum berharga)' : '') +
      ': ' +
      list.length +
      ' komponen tampil. <button type="button" id="hqx" class="b g">× Hapus saringan</button></p>'
    : ''
  const kostNote =
    scope === 'kost'
      ? '<p class="note">Setiap material kustom (kode Kost-…) bisa diberi nama, satuan, jenis, harga, dan sumber harga baru ' +
        'di sini; perubahan langsung berlaku di semua AHSP manual dan laporan yang memakainya.' +
        (counts.kost ? '' : ' Belum ada material kustom – klik “+ Material kustom”.') +
        '</p>'
      : ''
  return (
    '<div id="hsdv">' +
    autoPanel() +
    '<section class="card"><h2>Harga dasar</h2><div class="bar">' +
    '<button type="button" id="addh" class="b">+ Material kustom</button>' +
    '<button type="button" id="hlok" class="b g" title="Harga bahan dari quarry/borrow area + biaya muat dan angkut ke lokasi pekerjaan">Harga bahan di lokasi (biaya angkut)</button>' +
    '<button type="button" id="sshb" class="b g">Impor HSPK/SSH (Excel)</button>' +
    '<label class="b g">Impor harga (CSV)<input type="file" id="fh" accept=".csv,.txt"></label>' +
    '<button type="button" id="eh" class="b g">Ekspor daftar harga (CSV)</button></div>' +
    '<div class="bar">' +
    scopes +
    '</div>' +
    kostNote +
    '<div class="bar"><input id="hq" class="sq" type="search" placeholder="Cari upah, bahan, atau alat" value="' +
    esc(vs.hsq) +
    '"><label class="chk"><input type="checkbox" id="hz"' +
    (vs.hz ? ' checked' : '') +
    '> Hanya yang belum berharga</label></div>' +
    '<p class="comp">' +
    shown.open +
    ' dari ' +
    shown.total +
    ' komponen belum berharga' +
    (list.length > HSD_MAX ? ' (menampilkan 150 pertama)' : '') +
    '</p>' +
    filterNote +
    '<p class="comp">Upah, bahan, dan alat. Format CSV: kode, uraian, satuan, harga. ' +
    'Gunakan harga dasar daerah proyek (HSD kabupaten/kota).</p>' +
    '<label class="hsrc">Keterangan sumber harga (umum, tampil di laporan Daftar harga satuan dasar)' +
    '<input data-set="hsrc" placeholder="mis. HSPK Kabupaten Merauke Tahun 2026; survei harga pasar Oktober 2026" value="' +
    esc(S.set.hsrc || '') +
    '"></label>' +
    (list.length
      ? '<div class="wrap"><table class="hsdt"><thead>' +
        '<tr><th>Kode</th><th>Uraian</th><th>Sat.</th><th class="n">Harga (Rp)</th><th>Sumber harga</th><th class="n">Kebutuhan</th><th></th></tr>' +
        '</thead><tbody>' +
        list
          .slice(0, HSD_MAX)
          .map(e => item(e, need))
          .join('') +
        '</tbody></table></div>'
      : '<p class="empty">' + emptyText(vs, shown) + '</p>') +
    '</section></div>'
  )
}

async function importFile(input) {
  const file = input.files && input.files[0]
  input.value = ''
  if (!file) return
  try {
    const n = importPrices(parseCSV(await readFile(file)), file.name)
    if (n) save()
    render()
    toast(n + ' harga diimpor.')
  } catch {
    toast('File CSV tidak bisa dibaca.')
  }
}

function added(code) {
  toast(code + ' ditambahkan ke daftar Material kustom.')
  vs.hsq = ''
  vs.hz = false
  vs.hv = 'kost'
  render()
}

function editField(el) {
  const i = +el.getAttribute('data-hi'),
    f = el.getAttribute('data-f')
  if (f !== 'k') {
    if (setItemField(i, f, el.value)) save()
    return
  }
  const res = renameItem(i, el.value)
  if (res.err) {
    el.value = S.hsd[i]?.k ?? ''
    toast(res.err)
  } else if (res.msg) {
    save()
    render()
    toast(res.msg)
  }
}

export function bindHsd(root) {
  const box = root.querySelector('#hsdv')
  if (!box) return
  bindAutoPanel(box)
  box.addEventListener('click', e => {
    const el = e.target.closest('button, a')
    if (!el || el.closest('#hap')) return
    if (el.hasAttribute('data-hv')) {
      e.preventDefault()
      vs.hv = el.getAttribute('data-hv')
      render()
    } else if (el.id === 'addh') openKost(added)
    else if (el.id === 'hlok') openHlok()
    else if (el.id === 'sshb') openSSH()
    else if (el.id === 'eh') download('harga-dasar.csv', pricesCsv(), 'text/csv')
    else if (el.id === 'hqx') {
      vs.hsq = ''
      vs.hz = false
      render()
    } else if (el.hasAttribute('data-delh')) {
      const refused = deleteItem(+el.getAttribute('data-delh'))
      if (refused) toast(refused)
      else {
        save()
        render()
      }
    }
  })
  box.addEventListener('input', e => {
    if (e.target.id !== 'hq') return
    vs.hsq = e.target.value
    redrawKeep('hq')
  })
  box.addEventListener('change', e => {
    const el = e.target
    if (el.closest('#hap')) return
    if (el.id === 'hz') {
      vs.hz = el.checked
      render()
    } else if (el.id === 'fh') importFile(el)
    else if (el.hasAttribute('data-hsrc')) {
      setOwnNote(el.getAttribute('data-hsrc'), el.value)
      save()
      render()
    } else if (el.hasAttribute('data-hi')) editField(el)
  })
}

export const hsdView = { html: viewHsd, bind: bindHsd }
