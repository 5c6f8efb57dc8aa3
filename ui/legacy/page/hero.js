// The project summary panel at the top of the page: the project, key figures that lead to
// their tabs, the validation strip and the work-flow steps.

import { esc } from '../../shared/text.js'
import { S, hsdOf } from '../core/state.js'
import { calc, bulat } from '../core/calc.js'
import { num, rp } from '../../shared/format.js'
import { planOf } from '../sched/plan-memo.js'

// Filled in by the areas that own them; without them the panel leaves their parts out.
export const heroHooks = {
  // (c, P) → {crit, warn, locked} of validation levels 1 and 2, run on every draw; may throw
  check: null,
  // () → {real, dev} percentages of the monitored progress, or null without monitoring data
  progress: null,
}

const pct1 = x => (Math.round(x * 10) / 10).toFixed(1).replace('.', ',')

const runCheck = (c, P) => {
  if (!heroHooks.check) return null
  try {
    return heroHooks.check(c, P)
  } catch {
    return null
  }
}

// Every figure the panel shows, or null when the bill or the schedule cannot be computed.
// The validation runs on every draw, also when there is nothing to show.
export function heroData(state = S) {
  let c, P
  try {
    c = calc()
    P = planOf(c, state)
  } catch {
    runCheck()
    return null
  }
  const set = state.set || {}
  const loc = set.lok || (set.loc && set.loc !== '_lain' ? set.loc : '')
  const codes = Object.keys(c.need)
  const unpriced = codes.filter(k => !(num(hsdOf(k)?.h) > 0)).length
  const check = runCheck(c, P)
  let prog = null
  try {
    prog = heroHooks.progress ? heroHooks.progress() : null
  } catch {
    prog = null
  }
  const rows = c.rows.length
  return {
    name: String(set.proyek || '').trim(),
    meta: [loc, set.client, set.ta].map(v => String(v ?? '').trim()).filter(Boolean),
    total: c.total,
    rows,
    groups: c.gs.length,
    kal: P ? P.kal : 0,
    T: P ? P.T : 0,
    W: P ? P.W : 0,
    peak: P ? Math.max(0, ...P.wkTk) : 0,
    prog,
    unpriced,
    check,
    steps: {
      set: !!String(set.proyek || '').trim(),
      hsd: rows > 0 && unpriced === 0,
      rab: rows > 0,
      vol: rows > 0 && c.rows.every(r => num(r.r.v) > 0),
      jad: !!(P && P.cal),
      lap: false,
    },
  }
}

const STEPS = [
  ['set', 'Proyek'],
  ['hsd', 'Harga dasar'],
  ['rab', 'RAB'],
  ['vol', 'Volume'],
  ['jad', 'Jadwal'],
  ['lap', 'Cetak'],
]

const fig = (tab, label, value, sub, cls = '') =>
  '<button type="button" class="hk' +
  (cls ? ' ' + cls : '') +
  '" data-go="' +
  tab +
  '"><span class="hkl">' +
  esc(label) +
  '</span><b>' +
  esc(value) +
  '</b><span class="hks">' +
  esc(sub) +
  '</span></button>'

export function heroHtml(d, tab) {
  if (!d) return ''
  const figs = [
    fig(
      'rek',
      'Nilai RAB (termasuk PPN)',
      rp(d.total),
      d.rows ? 'dibulatkan ' + rp(bulat(d.total)) : 'belum ada pekerjaan',
    ),
    fig('rab', 'Item pekerjaan', String(d.rows), d.groups + ' kelompok'),
    fig('jad', 'Waktu pelaksanaan', d.kal + ' hari', d.T + ' hari kerja · ' + d.W + ' minggu'),
    fig('tk', 'Tenaga puncak', d.peak + ' orang', 'per hari'),
    d.prog
      ? fig(
          'mon',
          'Progres realisasi',
          pct1(d.prog.real) + '%',
          'deviasi ' + (d.prog.dev > 0 ? '+' : d.prog.dev < 0 ? '−' : '') + pct1(Math.abs(d.prog.dev)) + '%',
          d.prog.dev < -5 ? 'bad' : '',
        )
      : d.unpriced
        ? fig('hsd', 'Harga dasar', d.unpriced + ' belum diisi', 'komponen terpakai', 'bad')
        : fig('hsd', 'Harga dasar', 'lengkap', 'semua komponen berharga', 'good'),
  ]
  const ch = d.check
  const strip =
    ch && d.rows
      ? '<div class="hval"><span>Validasi otomatis:</span>' +
        (ch.crit
          ? '<span class="bad">⛔ ' + ch.crit + ' kesalahan kritis</span>'
          : '<span class="good">✓ tidak ada kesalahan kritis</span>') +
        (ch.warn ? '<span class="warn">⚠ ' + ch.warn + ' peringatan</span>' : '') +
        '<span>' +
        (ch.crit || ch.locked ? 'dokumen final dikunci, hanya draf' : 'siap diterbitkan') +
        '</span><button type="button" class="hlink" data-go="val">Lihat detail</button></div>'
      : ''
  const flow =
    '<div class="hflow"><span>Alur kerja:</span>' +
    STEPS.map(
      ([id, label], i) =>
        '<button type="button" class="hst' +
        (d.steps[id] ? ' done' : '') +
        (id === tab ? ' cur' : '') +
        '" data-go="' +
        id +
        '"' +
        (id === tab ? ' aria-current="step"' : '') +
        '><span class="hno">' +
        (d.steps[id] ? '✓' : i + 1) +
        '</span>' +
        esc(label) +
        '</button>',
    ).join('<span class="hsep" aria-hidden="true">›</span>') +
    '</div>'
  return (
    '<div class="hproj"><span class="hkl">Proyek yang dibuka</span><b>' +
    esc(d.name || 'Belum diberi nama') +
    '</b><span class="comp">' +
    esc(d.meta.length ? d.meta.join(' · ') : 'Isi data proyek di tab Proyek & pengaturan') +
    '</span></div><div class="hkg">' +
    figs.join('') +
    '</div>' +
    strip +
    flow
  )
}

export const drawHero = tab => heroHtml(heroData(), tab)
