// The daily field-report dialog: weather, labour, work, materials, obstacles and photos.
// The form is read back into the draft before every rebuild and before saving.

import { esc, options } from '../../shared/text.js'
import { S, hsdOf } from '../core/state.js'
import { calc, typ } from '../core/calc.js'
import { numID, fmtIn } from '../../shared/format.js'
import { planOf } from '../sched/plan-memo.js'
import { save, saveNow } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { redraw } from '../kit/drawn.js'
import { imgFile } from '../page/image.js'
import { openDialog } from '../kit/overlay.js'
import { CUACA, newLogId, newFotoId, labourNames, planCrew, keptMoves, periodAfterSave } from '../exec/log.js'
import { todayIso, isoShort, fromIso } from '../exec/dates.js'
import { FOTO, putFoto, delFoto, dropCached } from '../exec/photos.js'
import { ownOf, ownSet } from '../core/own.js'

const FOTO_PX = 1000

// The bill's materials: [code, "{name} ({unit})"] sorted by name.
function materials(c) {
  return Object.keys(c.need)
    .filter(k => typ(k) === 'B' && c.need[k] > 0)
    .map(k => {
      const h = hsdOf(k)
      return [k, (h?.n || k) + ' (' + (h?.s || '') + ')', h?.n || k]
    })
    .sort((a, b) => a[2].localeCompare(b[2], 'id'))
}

const amt = v => (v === '' || v == null ? '' : fmtIn(v))

function form(r, ctx) {
  const names = labourNames(ctx.P, r)
  const mats = ctx.mats
  const moves = r.m
    .map(
      (m, i) =>
        '<div class="lgmt" data-mi="' +
        i +
        '"><select data-mk>' +
        options(mats, m.k) +
        '</select><label>Masuk <input data-mi-i inputmode="decimal" placeholder="0" value="' +
        esc(amt(m.i)) +
        '"></label><label>Terpakai <input data-mi-u inputmode="decimal" placeholder="0" value="' +
        esc(amt(m.u)) +
        '"></label><span>' +
        esc(hsdOf(m.k)?.s || '') +
        '</span><button type="button" class="b g sm" data-mx="' +
        i +
        '" aria-label="Hapus bahan">×</button></div>',
    )
    .join('')
  const photos = r.f
    .map(
      (f, i) =>
        '<div class="lgf" data-fi="' +
        i +
        '">' +
        (FOTO[f.id] ? '<img src="' + esc(FOTO[f.id]) + '" alt="">' : '<div class="lfm">foto</div>') +
        '<input data-fc placeholder="keterangan foto" value="' +
        esc(f.c) +
        '"><button type="button" class="b g sm" data-fx="' +
        i +
        '" aria-label="Hapus foto">×</button></div>',
    )
    .join('')
  return (
    '<div class="lgform"><div class="fgrid"><label>Tanggal<input type="date" id="lgd" value="' +
    esc(r.d) +
    '"></label><label>Cuaca<select id="lgc">' +
    options(CUACA, r.cu) +
    '</select></label><label>Lama hujan (jam)<input id="lgj" inputmode="decimal" placeholder="0" value="' +
    esc(r.jh) +
    '"></label></div><h4>Tenaga kerja di lapangan (orang)</h4><div class="fgrid lgtk">' +
    names
      .map(
        n =>
          '<label>' +
          esc(n) +
          '<input data-tk="' +
          esc(n) +
          '" inputmode="numeric" value="' +
          esc(ownOf(r.tk, n) || '') +
          '"></label>',
      )
      .join('') +
    '</div>' +
    (ctx.P?.cal
      ? '<button type="button" class="b g" id="lgplan">Isi sesuai rencana jadwal tanggal ini</button>'
      : '') +
    '<label class="lgw">Pekerjaan yang dilaksanakan<textarea id="lgk" rows="3">' +
    esc(r.kj) +
    '</textarea></label><div class="fgrid"><label>Material masuk<input id="lgmt" placeholder="mis. semen 50 sak, besi Ø10 40 batang" value="' +
    esc(r.mt) +
    '"></label><label>Alat di lapangan<input id="lgal" placeholder="mis. molen 1 unit" value="' +
    esc(r.al) +
    '"></label></div><h4>Bahan masuk dan terpakai hari ini <small class="comp">(satuan sama dengan Kebutuhan material)</small></h4>' +
    moves +
    '<button type="button" class="b g" id="lgadd">+ Tambah bahan</button>' +
    '<label class="lgw">Kendala dan catatan<textarea id="lgkd" rows="3">' +
    esc(r.kd) +
    '</textarea></label><h4>Foto progres</h4><div class="lfe">' +
    photos +
    '</div><label class="b g lgpick">Tambah foto<input type="file" id="lgfile" accept="image/*" multiple hidden></label></div>'
  )
}

// The form's values into the draft.
function readBack(box, r) {
  const v = sel => box.querySelector(sel)?.value ?? ''
  const d = v('#lgd')
  if (fromIso(d)) r.d = d
  r.cu = CUACA.includes(v('#lgc')) ? v('#lgc') : CUACA[0]
  r.jh = v('#lgj').trim()
  r.kj = v('#lgk')
  r.mt = v('#lgmt')
  r.al = v('#lgal')
  r.kd = v('#lgkd')
  for (const el of box.querySelectorAll('[data-tk]')) {
    const n = Math.max(0, Math.round(numID(el.value)))
    const name = el.getAttribute('data-tk')
    if (n) ownSet(r.tk, name, n)
    else delete r.tk[name]
  }
  for (const el of box.querySelectorAll('[data-fi]')) {
    const f = r.f[+el.getAttribute('data-fi')]
    if (f) f.c = el.querySelector('[data-fc]').value
  }
  for (const el of box.querySelectorAll('[data-mi]')) {
    const m = r.m[+el.getAttribute('data-mi')]
    if (!m) continue
    m.k = el.querySelector('[data-mk]').value
    const i = el.querySelector('[data-mi-i]').value.trim(),
      u = el.querySelector('[data-mi-u]').value.trim()
    m.i = i ? numID(i) : ''
    m.u = u ? numID(u) : ''
  }
}

const copyOf = r => JSON.parse(JSON.stringify(r))

export function openLog(id) {
  const had = id ? (S.log || []).find(x => x.id === id) : null
  const r = had
    ? copyOf(had)
    : {
        id: newLogId(),
        d: todayIso(),
        cu: 'Cerah',
        jh: '',
        tk: {},
        kj: '',
        mt: '',
        al: '',
        kd: '',
        f: [],
        m: [],
      }
  for (const k of ['tk']) if (!r[k] || typeof r[k] !== 'object') r[k] = {}
  for (const k of ['f', 'm']) if (!Array.isArray(r[k])) r[k] = []
  const c = calc()
  const ctx = { P: planOf(c), mats: materials(c) }
  const fresh = new Set()
  const removed = new Set()
  let saved = false
  const d = openDialog({
    title: (had ? 'Ubah' : 'Tambah') + ' laporan harian',
    body: '<div id="lgbody"></div>',
    foot: '<button type="button" class="b g" data-lg="x">Batal</button><button type="button" class="b" data-lg="ok">Simpan</button>',
    wide: true,
    onClose: () => {
      if (!saved) for (const fid of fresh) dropCached(fid)
    },
  })
  const body = d.box.querySelector('#lgbody')
  const draw = () => {
    body.innerHTML = form(r, ctx)
  }
  const rebuild = () => {
    readBack(body, r)
    draw()
  }
  draw()
  body.addEventListener('click', e => {
    const b = e.target.closest?.('button')
    if (!b) return
    if (b.id === 'lgadd') {
      if (!ctx.mats.length) return toast('Isi RAB dulu agar daftar bahan tersedia.')
      readBack(body, r)
      const listed = new Set(r.m.map(m => m.k))
      const next = ctx.mats.find(([k]) => !listed.has(k)) || ctx.mats[0]
      r.m.push({ k: next[0], i: '', u: '' })
      draw()
    } else if (b.hasAttribute('data-mx')) {
      readBack(body, r)
      r.m.splice(+b.getAttribute('data-mx'), 1)
      draw()
    } else if (b.hasAttribute('data-fx')) {
      readBack(body, r)
      const [f] = r.f.splice(+b.getAttribute('data-fx'), 1)
      if (f) removed.add(f.id)
      draw()
    } else if (b.id === 'lgplan') {
      readBack(body, r)
      const crew = planCrew(ctx.P, r.d)
      if (!crew) return toast('Tidak ada pekerjaan terjadwal pada tanggal ini.')
      r.tk = crew.tk
      if (!r.kj.trim()) r.kj = crew.work.map(x => x.o.no + ' ' + x.o.u).join('; ')
      draw()
    }
  })
  body.addEventListener('change', async e => {
    if (e.target.id !== 'lgfile') return
    const files = [...(e.target.files || [])]
    readBack(body, r)
    for (const file of files)
      await imgFile(
        file,
        FOTO_PX,
        url => {
          const fid = newFotoId()
          FOTO[fid] = url
          fresh.add(fid)
          r.f.push({ id: fid, c: '' })
        },
        toast,
      )
    rebuild()
  })
  d.box.querySelector('[data-lg="x"]').addEventListener('click', () => d.close())
  d.box.querySelector('[data-lg="ok"]').addEventListener('click', async () => {
    readBack(body, r)
    r.m = keptMoves(r.m)
    let lost = 0
    for (const f of r.f) if (fresh.has(f.id) && !(await putFoto(f.id, FOTO[f.id]))) lost++
    const fromBefore = had ? new Set((had.f || []).map(f => f.id)) : new Set()
    for (const fid of removed) if (fromBefore.has(fid)) await delFoto(fid)
    if (!Array.isArray(S.log)) S.log = []
    const at = S.log.findIndex(x => x.id === r.id)
    if (at >= 0) S.log[at] = r
    else S.log.push(r)
    periodAfterSave(
      S.set,
      S.log.filter(x => x.id !== r.id),
      r.d,
    )
    save()
    const ok = saveNow()
    saved = true
    d.close()
    redraw()
    if (!ok)
      toast(
        'Laporan ' +
          isoShort(r.d) +
          ' belum tersimpan: penyimpanan browser menolak. Simpan file cadangan sekarang.',
      )
    else if (lost)
      toast(
        'Laporan ' +
          isoShort(r.d) +
          ' disimpan, tetapi ' +
          lost +
          ' foto gagal disimpan dan hilang saat halaman dimuat ulang.',
      )
    else toast('Laporan ' + isoShort(r.d) + ' disimpan.')
  })
  return d
}
