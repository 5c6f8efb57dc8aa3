// The tab "Cadangan & versi": save status, backups, the version history and the trash.

import { esc, msg, raw, NUM, row } from '../../shared/text.js'
import { S } from '../core/state.js'
import { rp, fmtDT } from '../../shared/format.js'
import { SV, verManual } from '../persist/autosave.js'
import { KINDS, kindLabel, verList, verRestore, trashRestore, vDo } from '../persist/versions.js'
import { bkInfo, backupAll, saveProjectFile, restoreFile, restoreChosen } from '../persist/files.js'
import { projects } from '../page/projects.js'
import { toast } from '../kit/toast.js'
import { readFile, download, fname } from '../kit/files.js'
import { ask } from '../kit/ask.js'
import { chooseFromBackup } from '../dialogs/restore.js'

// The version list is read once and again after every change made here; null while loading.
let list = null
let loading = null
let est = null
let redraw = () => {} // the draw cycle, handed over by every bind

function load() {
  if (loading) return loading
  loading = verList().then(l => {
    list = l
    loading = null
    redraw()
  })
  return loading
}
const reload = () => {
  list = null
  return load()
}

function estimate() {
  const st = globalThis.navigator?.storage
  if (est || !st?.estimate) return
  est = {}
  st.estimate()
    .then(e => {
      est = e
      if (list) redraw()
    })
    .catch(() => {})
}

const MB = 1048576
const ID1 = new Intl.NumberFormat('id-ID', { minimumFractionDigits: 1, maximumFractionDigits: 1 })
const ID0 = new Intl.NumberFormat('id-ID', { maximumFractionDigits: 0 })
export const sizeText = n =>
  n > 1000000 ? ID1.format(n / MB) + ' MB' : ID0.format(Math.round(n / 1024)) + ' KB'

const btn = (attr, label, cls = 'b g') =>
  '<button type="button" class="' + cls + '" ' + attr + '>' + esc(label) + '</button>'

function summary(m) {
  const bk = m.bk
  const cls = m.sv.st === 'err' ? 'bad' : bk.warn ? 'warn' : 'ok'
  const head =
    m.sv.st === 'err'
      ? '<b>⚠ Penyimpanan terakhir gagal</b><div>' +
        esc((m.sv.err || 'kesalahan tidak diketahui') + '. Segera simpan file cadangan di bawah.') +
        '</div>'
      : '<b>✓ Semua perubahan tersimpan otomatis</b><div>' +
        'Disimpan ke file proyek sesaat setelah Anda selesai mengedit. Versi otomatis dibuat paling cepat setiap 10 menit bila ada perubahan.</div>'
  let last = 'Cadangan file terakhir: ' + (bk.t ? fmtDT(bk.t) : 'belum pernah')
  if (bk.t && bk.days > 7) last += ' (' + bk.days + ' hari lalu, sebaiknya buat cadangan baru)'
  if (m.est?.quota)
    last +=
      ' · Ruang browser terpakai ' +
      ID1.format((m.est.usage || 0) / MB) +
      ' MB dari ±' +
      ID0.format(m.est.quota / MB) +
      ' MB'
  return '<div class="vsum ' + cls + '">' + head + '<p class="comp">' + esc(last) + '</p></div>'
}

function verRow(r) {
  const broken = r.kind === 'rusak'
  const acts = broken
    ? btn('data-vdl="' + esc(r.id) + '"', 'Unduh')
    : btn('data-vres="' + esc(r.id) + '"', 'Kembalikan') +
      btn('data-vas="' + esc(r.id) + '"', 'Sebagai proyek baru') +
      btn('data-vdl="' + esc(r.id) + '"', 'Unduh')
  return row([
    fmtDT(r.t),
    kindLabel(r.kind),
    raw(esc(r.label || r.n || '') + ' <small class="comp">' + esc(sizeText(r.size || 0)) + '</small>'),
    [rp(r.tot), NUM],
    [String(r.ni || 0), NUM],
    [raw(acts + btn('data-vdel="' + esc(r.id) + '" title="Hapus versi"', '×', 'x')), { cls: 'vact' }],
  ])
}

function trashRow(r) {
  return row([
    fmtDT(r.t),
    r.n || '(tanpa nama)',
    [rp(r.tot), NUM],
    [
      raw(
        btn('data-trs="' + esc(r.id) + '"', 'Pulihkan') +
          btn('data-vdel="' + esc(r.id) + '" title="Hapus permanen"', '×', 'x'),
      ),
      { cls: 'vact' },
    ],
  ])
}

// m: { list, sv, bk, est, name } → the tab's markup.
export function amanHTML(m) {
  if (!m.list) return '<p class="empty">Memuat riwayat versi…</p>'
  const vers = m.list.filter(r => r.kind !== 'hapus')
  const trash = m.list.filter(r => r.kind === 'hapus')
  const history = vers.length
    ? '<div class="wrap"><table class="vtab"><thead>' +
      '<tr><th>Waktu</th><th>Jenis</th><th>Keterangan</th><th class="n">Total</th><th class="n">Item</th><th></th></tr>' +
      '</thead><tbody>' +
      vers.map(verRow).join('') +
      '</tbody></table></div>'
    : '<p class="empty">Belum ada versi tersimpan untuk proyek ini.</p>'
  const bin = trash.length
    ? '<div class="wrap"><table class="vtab"><thead>' +
      '<tr><th>Dihapus</th><th>Proyek</th><th class="n">Total</th><th></th></tr>' +
      '</thead><tbody>' +
      trash.map(trashRow).join('') +
      '</tbody></table></div><p class="comp">Proyek yang dihapus disimpan di sini selama 30 hari.</p>'
    : '<p class="empty">Kosong. Proyek yang dihapus disimpan di sini selama 30 hari dan bisa dipulihkan.</p>'
  return (
    summary(m) +
    '<section class="card"><h2>Cadangan &amp; pemulihan</h2><div class="bar">' +
    btn('id="bkall"', 'Cadangkan semua proyek (1 file)', 'b') +
    btn('id="psave1"', 'Simpan file proyek ini saja') +
    '<label class="b g">Pulihkan dari file cadangan<input type="file" id="rsf" accept=".json,application/json"></label>' +
    '</div></section>' +
    '<section class="card"><h2>' +
    esc('Riwayat versi proyek “' + (m.name || '(tanpa nama)') + '”') +
    '</h2><div class="bar"><input id="vlbl" class="vlbl" placeholder="Nama versi (opsional), mis. Sebelum revisi harga" aria-label="Nama versi">' +
    btn('id="vnew"', 'Simpan versi sekarang', 'b') +
    '</div>' +
    history +
    '<p class="comp">' +
    esc(
      '“Kembalikan” mengganti isi proyek ini dengan versi terpilih. Kondisi sekarang otomatis disimpan dulu sebagai versi “Sebelum pemulihan”, jadi bisa dibatalkan. Disimpan maks. ' +
        KINDS.auto.keep +
        ' versi otomatis dan ' +
        KINDS.manual.keep +
        ' versi manual, di dalam file proyek.',
    ) +
    '</p></section>' +
    '<section class="card"><h2>Tempat sampah (proyek yang dihapus)</h2>' +
    bin +
    '</section>'
  )
}

export function viewAman() {
  if (!list) load()
  estimate()
  return amanHTML({ list, sv: SV, bk: bkInfo(), est, name: S.set?.proyek })
}

const stamp = t => new Date(t).toISOString().slice(0, 16).replace(/[T:]/g, '-')

// Each action reports its own trouble and leaves the list fresh.
const run = fn => () =>
  Promise.resolve()
    .then(fn)
    .catch(e => toast(msg(e)))

async function restoreFromFile(file) {
  const res = await restoreFile(await readFile(file))
  if (!res) return
  if (res.opened) return reload()
  const chosen = await chooseFromBackup(res.backup)
  if (!chosen || !chosen.length) return
  const { tab } = await restoreChosen(res.backup, chosen)
  list = null
  if (projects.go) projects.go(tab)
  else redraw()
}

export function bindAman(root, draw) {
  redraw = draw
  const byId = id => (list || []).find(r => r.id === id)
  const on = (sel, fn) => root.querySelector(sel)?.addEventListener('click', run(fn))
  on('#bkall', async () => {
    if (await backupAll()) redraw()
  })
  on('#psave1', () => saveProjectFile())
  on('#vnew', async () => {
    await verManual(root.querySelector('#vlbl')?.value.trim() || '')
    await reload()
  })
  const file = root.querySelector('#rsf')
  file?.addEventListener('change', () => {
    const f = file.files && file.files[0]
    file.value = ''
    if (f) run(() => restoreFromFile(f))()
  })
  const each = (attr, fn) => {
    for (const b of root.querySelectorAll('[' + attr + ']'))
      b.addEventListener(
        'click',
        run(() => {
          const rec = byId(b.getAttribute(attr))
          return rec && fn(rec)
        }),
      )
  }
  each('data-vres', async rec => {
    const q =
      'Kembalikan proyek ini ke versi ' +
      fmtDT(rec.t) +
      '? Kondisi sekarang disimpan dulu sebagai versi cadangan.'
    if (!(await ask(q, { ok: 'Kembalikan' }))) return
    await verRestore(rec, false)
    await reload()
  })
  each('data-vas', async rec => {
    await verRestore(rec, true)
    await reload()
  })
  each('data-vdl', rec =>
    rec.kind === 'rusak'
      ? download(fname('Data kerja rusak') + ' ' + stamp(rec.t) + '.txt', String(rec.data?.raw ?? ''))
      : saveProjectFile(rec),
  )
  each('data-vdel', async rec => {
    if (!(await ask('Hapus permanen versi ini?', { ok: 'Hapus', danger: true }))) return
    await vDo('delete', rec.id)
    await reload()
  })
  each('data-trs', async rec => {
    await trashRestore(rec)
    await reload()
  })
}
