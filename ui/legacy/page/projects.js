// The open project's content and its entry in the project list: a new blank or template
// project, switching the state to other project parts, the question before content is replaced.

import { S, ahspOf } from '../core/state.js'
import { num, rp } from '../../shared/format.js'
import { calc } from '../core/calc.js'
import { templates, isTemplate, tplParts } from '../plan/templates.js'
import { smkkDef, smkkApply } from '../cost/smkk.js'
import { mobDef, mobApply } from '../cost/mob.js'
import { parts, clearContent, applyCloud, metaOf } from '../persist/parts.js'
import { verSave } from '../persist/versions.js'
import { plGet, plSet, readProj } from '../persist/files.js'
import { K } from '../persist/autosave.js'
import { env } from '../persist/env.js'
import { damagedParts, partsProblem } from '../persist/shape.js'

// Settings a new project inherits from the open one.
const KEEP = ['pembuat', 'pj', 'jab', 'oh', 'ppn', 'loc', 'ikk', 'cvt', 'cvl', 'jd', 'ori', 'pnm', 'pdir']

const copy = o => JSON.parse(JSON.stringify(o))

export const newPid = (now = Date.now()) => 'p' + now.toString(36)

// The parts of a new project derived from `pt`: prices, manual analyses, the
// recent list and the logo stay; the bill and everything made of it go.
export function blankParts(pt) {
  const from = (pt.main && pt.main.set) || {}
  const set = { proyek: 'Proyek baru' }
  for (const k of KEEP) if (from[k] !== undefined) set[k] = copy(from[k])
  return {
    ...pt,
    main: { ...pt.main, set },
    rab: { r: [], b: [], mon: {}, buy: (pt.rab && pt.rab.buy) || {}, sewa: (pt.rab && pt.rab.sewa) || {} },
    rev: { L: [] },
    log: { L: [] },
    aud: { L: [] },
    foto: { u: '' },
  }
}

// The open project's list entry.
export function metaNow(now = Date.now()) {
  const set = S.set || {}
  return {
    id: S.pid,
    n: set.proyek || '(tanpa nama)',
    lok: set.lok || '',
    ta: set.ta || '',
    tot: metaOf(parts()).tot,
    ni: (S.rab || []).length,
    up: now,
  }
}

export function updMeta() {
  const meta = metaNow()
  const list = plGet()
  const i = list.findIndex(m => m.id === meta.id)
  if (i >= 0) list[i] = meta
  else list.unshift(meta)
  plSet(list)
}

export const REPLACE_Q =
  'Isi proyek di file ini akan diganti. Versi saat ini disimpan dulu di tab Cadangan & versi. Lanjutkan?'
export const NO_SAFETY = 'Versi cadangan tidak bisa disimpan, sehingga isi proyek tidak diganti.'
export const EMPTY_PRICES_Q =
  'Harga dasar proyek ini masih kosong, sehingga RAB akan bernilai Rp 0. Isi harga otomatis berdasarkan lokasi sekarang?'

// The price question as the bill behind it stands: the lump sums of the breakdowns are priced
// before any basic item is, so the total shown is theirs and the question says so.
export function emptyPricesQ(c = calc()) {
  const priced = c.rows.filter(row => row.j > 0)
  if (!priced.length) return EMPTY_PRICES_Q
  const names = priced.map(row => '“' + row.u + '”')
  const rest = c.rows.length - priced.length
  const follow = [S.set.mob?.auto && 'mobilisasi', S.set.smkk?.auto && 'SMKK'].filter(Boolean)
  return (
    'Harga dasar proyek ini masih kosong. Total RAB ' +
    rp(c.total) +
    ' sekarang hanya berasal dari ' +
    (names.length > 1 ? names.slice(0, -1).join(', ') + ' dan ' + names.at(-1) : names[0]) +
    (rest ? '; ' + rest + ' pekerjaan lainnya masih Rp 0' : '') +
    '. Isi harga otomatis berdasarkan lokasi sekarang? Setelah harga diterapkan, semua pekerjaan berharga' +
    (follow.length ? ' dan rincian ' + follow.join(' serta ') + ' dihitung ulang menurut lokasi' : '') +
    '.'
  )
}

// A template project comes with its safety-cost and mobilisation breakdowns; without
// them it is still a whole project, so their failure is not reported.
function breakdowns() {
  try {
    S.set.smkk = { on: true, bk: false, rows: smkkDef(), auto: true }
    smkkApply()
    S.set.mob = { rows: mobDef(), add: true, auto: true }
    mobApply()
  } catch {
    /* the template stands without them */
  }
}

// What the page made with `makeProjects`, for the views that press its buttons.
export const projects = {}

// p: { render(), go(tab), toast(text), save(), ask(message, opts) → promise, desk() → in the frame,
//      openAuto() → the basic-price tab with its automatic-price panel open }.
export function makeProjects(p) {
  // Only a bill with rows in the desktop frame is asked about; the version is its safety
  // net, so without it nothing is replaced.
  async function dkReplace(kind) {
    if (!p.desk() || !(S.rab || []).length) return true
    if (!(await p.ask(REPLACE_Q, { ok: 'Ganti isi' }))) return false
    try {
      await verSave(kind, 'Otomatis sebelum isi proyek diganti')
    } catch {
      p.toast(NO_SAFETY)
      return false
    }
    return true
  }

  // Loads `given` (or the parts kept under `id`) as the open project under `id`.
  // Resolves false when there is nothing to load; the state is then unchanged.
  async function switchProj(id, given) {
    const pt = given || readProj(id)
    if (!pt) {
      p.toast('Data proyek tidak ditemukan.')
      return false
    }
    // Parts come from the project file or an imported one: outside input.
    const bad = partsProblem(pt)
    if (bad) {
      p.toast(damagedParts(bad))
      return false
    }
    try {
      env.audit()
    } catch {
      /* the trail catches up later */
    }
    if (p.desk()) plSet([])
    else {
      updMeta()
      try {
        env.ls.setItem(K.proj + S.pid, JSON.stringify(parts()))
      } catch {
        p.toast('Penyimpanan browser penuh. Hapus proyek yang tidak dipakai.')
      }
    }
    S.pid = id
    clearContent()
    await applyCloud(pt)
    try {
      env.ls.removeItem(K.proj + id)
    } catch {
      /* a leftover copy is harmless */
    }
    p.save()
    updMeta()
    p.render()
    return true
  }

  return Object.assign(projects, {
    go: p.go,
    dkReplace,
    switchProj,
    templates,
    async newProj(kind) {
      const tpl = kind !== 'blank'
      if (tpl && !isTemplate(kind)) throw new Error('Template proyek “' + kind + '” tidak dikenal.')
      if (!(await dkReplace('reset'))) return false
      let next = blankParts(copy(parts()))
      if (tpl) next = tplParts(next, kind, { known: code => !!ahspOf(code) })
      p.go(tpl ? 'rab' : 'set')
      if (!(await switchProj(newPid(), next))) return false
      if (!tpl) {
        p.toast('Proyek baru dibuat.')
        return true
      }
      // Asked before the breakdowns price their own lump sums.
      const unpriced = !(S.hsd || []).some(h => num(h.h) > 0)
      breakdowns()
      p.save()
      p.render()
      if (unpriced) {
        if (await p.ask(emptyPricesQ(), { ok: 'Isi harga' })) p.openAuto()
        return true
      }
      p.toast(
        'Template “' + S.set.proyek + '” dibuat. Volume adalah contoh, sesuaikan dengan gambar kerja Anda.',
      )
      return true
    },
  })
}
