// The tab "Laporan lapangan": daily field reports as cards, the report period and the
// period report as it prints; merging reports from another project file.

import { esc, msg, options } from '../../shared/text.js'
import { S, hsdOf } from '../core/state.js'
import { calc } from '../core/calc.js'
import { num } from '../../shared/format.js'
import { secScreen } from '../report/body.js'
import { planOf } from '../sched/plan-memo.js'
import { printSec } from '../page/print-sec.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { readFile } from '../kit/files.js'
import { ask } from '../kit/ask.js'
import { openLog } from '../dialogs/log.js'
import { lhRange, logSort, persons } from '../exec/log.js'
import { isoShort, isoLong, toIso } from '../exec/dates.js'
import { FOTO, fotosShown, putFoto, delFoto } from '../exec/photos.js'
import { mergeLog, mergeNote } from '../exec/merge.js'
import { tgl } from '../sched/dates.js'

const EMPTY =
  'Belum ada laporan harian. Klik “Tambah laporan harian” setiap hari kerja: cuaca, jumlah tenaga, pekerjaan yang dikerjakan, material masuk, kendala, dan foto progres.'

function moves(r) {
  return (r.m || [])
    .map(m => {
      const h = hsdOf(m.k)
      return (
        (h?.n || m.k) +
        (num(m.i) > 0 ? ' masuk ' + m.i : '') +
        (num(m.u) > 0 ? ' terpakai ' + m.u : '') +
        ' ' +
        (h?.s || '')
      ).trim()
    })
    .join('; ')
}

function cardOf(r) {
  const line = (k, v) => (String(v ?? '').trim() ? '<p><b>' + esc(k) + '</b> ' + esc(v) + '</p>' : '')
  return (
    '<div class="card lhc" data-lg="' +
    esc(r.id) +
    '"><div class="lhh"><b>' +
    esc(isoLong(r.d)) +
    '</b> <span class="comp">' +
    esc(r.cu + (num(r.jh) > 0 ? ' · hujan ' + r.jh + ' jam' : '') + ' · ' + persons(r) + ' orang') +
    '</span><span class="sp"></span><button type="button" class="b g sm" data-lgp>Cetak hari ini</button>' +
    '<button type="button" class="b g sm" data-lge>Ubah</button><button type="button" class="b g sm" data-lgx aria-label="Hapus laporan">×</button></div>' +
    line('Pekerjaan:', r.kj) +
    line('Bahan:', moves(r)) +
    line('Kendala:', r.kd) +
    '<div class="lft">' +
    (r.f || [])
      .map(f =>
        FOTO[f.id]
          ? '<img src="' + esc(FOTO[f.id]) + '" alt="' + esc(f.c) + '">'
          : '<span class="lfm">foto</span>',
      )
      .join('') +
    '</div></div>'
  )
}

export function viewLh() {
  fotosShown(S.log)
  const c = calc()
  const P = planOf(c)
  const set = S.set
  const [from, to] = lhRange(set, S.log)
  const weeks = P && P.cal ? P.W : 0
  const list = logSort(S.log)
  return (
    '<div class="lhv"><div class="bar"><button type="button" class="b" id="lgnew">Tambah laporan harian</button>' +
    '<button type="button" class="b g" id="lgprn">Cetak laporan periode ini</button>' +
    '<label class="b g" title="Tambahkan laporan harian dari file proyek lain tanpa menimpa data">Gabungkan laporan dari file proyek<input type="file" id="lgmerge" accept=".json" hidden></label></div>' +
    '<section class="card"><b>Periode laporan</b> <small class="comp">(dipakai untuk cetak dan tab Laporan)</small><div class="fgrid">' +
    '<label>Dari<input type="date" data-lhp="lha" value="' +
    esc(from) +
    '"></label><label>sampai<input type="date" data-lhp="lhb" value="' +
    esc(to) +
    '"></label>' +
    (weeks
      ? '<label>atau minggu ke-<select id="lhwk"><option value="">pilih…</option>' +
        options(Array.from({ length: weeks }, (_, i) => [i + 1, i + 1 + ' (' + tgl(P.wlab(i + 1).a) + ')'])) +
        '</select></label>'
      : '') +
    '</div></section>' +
    (list.length ? list.map(cardOf).join('') : '<p class="empty">' + esc(EMPTY) + '</p>') +
    '<p class="comp">Foto diperkecil otomatis (maks. ±1000 piksel) dan disimpan di file proyek. Simpan file proyek untuk memindahkan laporan beserta fotonya ke perangkat lain.</p>' +
    (list.length && c.rows.length
      ? '<h3>' +
        esc('Pratinjau laporan periode ' + isoShort(from) + ' – ' + isoShort(to)) +
        '</h3>' +
        secScreen('lh', c, P)
      : '') +
    '</div>'
  )
}

async function mergeFrom(file, redraw) {
  const text = await readFile(file)
  const res = mergeLog(text, S.log, file.name)
  if (res.error) return toast(res.error)
  let lost = 0
  for (const [id, url] of res.photos) if (!(await putFoto(id, url))) lost++
  if (!Array.isArray(S.log)) S.log = []
  S.log.push(...res.added)
  if (res.added.length) save()
  redraw()
  toast(mergeNote(res.added.length, res.name) + (lost ? ' ' + lost + ' foto gagal disimpan.' : ''))
}

export function bindLh(root, redraw) {
  const box = root.querySelector('.lhv')
  if (!box) return
  box.addEventListener('click', async e => {
    const b = e.target.closest?.('button')
    if (!b) return
    if (b.id === 'lgnew') return openLog()
    if (b.id === 'lgprn') return printSec('lh').catch(er => toast(msg(er)))
    const id = b.closest('[data-lg]')?.getAttribute('data-lg')
    const r = (S.log || []).find(x => x.id === id)
    if (!r) return
    if (b.hasAttribute('data-lge')) return openLog(id)
    if (b.hasAttribute('data-lgp')) {
      S.set.lha = S.set.lhb = r.d
      save()
      return printSec('lh').catch(er => toast(msg(er)))
    }
    if (b.hasAttribute('data-lgx')) {
      const ok = await ask('Hapus laporan ' + isoShort(r.d) + ' beserta fotonya?', {
        ok: 'Hapus',
        danger: true,
      })
      if (!ok) return
      S.log = S.log.filter(x => x.id !== id)
      for (const f of r.f || []) await delFoto(f.id)
      save()
      redraw()
    }
  })
  box.addEventListener('change', e => {
    const t = e.target
    if (t.id === 'lgmerge') {
      const file = t.files?.[0]
      if (file) mergeFrom(file, redraw).catch(er => toast(msg(er)))
      return
    }
    const key = t.getAttribute?.('data-lhp')
    if (key) {
      if (t.value) S.set[key] = t.value
      else delete S.set[key]
    } else if (t.id === 'lhwk') {
      const P = planOf(calc())
      const wd = t.value && P?.wlab ? P.wlab(+t.value) : null
      if (!wd) return
      S.set.lha = toIso(wd.a)
      S.set.lhb = toIso(wd.b)
    } else return
    save()
    redraw()
  })
}

export const lhView = { html: viewLh, bind: bindLh }
