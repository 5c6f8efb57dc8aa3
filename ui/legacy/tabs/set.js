// The project data tab and the settings handler every view may use: an input whose
// `data-set` names a key of the settings writes it on change.

import { esc, msg, options } from '../../shared/text.js'
import { S, hooks } from '../core/state.js'
import { num, fmtIn } from '../../shared/format.js'
import { pctNum } from '../../shared/percent.js'
import { vs } from '../kit/view-state.js'
import { toast } from '../kit/toast.js'
import { readFile } from '../kit/files.js'
import { promptText } from '../kit/ask.js'
import { projects } from '../page/projects.js'
import { resetProject } from '../persist/reset.js'
import { saveProjectFile, importProject } from '../persist/files.js'

// [key, label, kind, placeholder]; kind: text, date, pct or rhs.
const FIELDS = [
  ['proyek', 'Nama proyek / pekerjaan', 'text'],
  ['lok', 'Lokasi', 'text'],
  ['client', 'Pemilik / client', 'text'],
  ['ta', 'Tahun anggaran', 'text', 'mis. 2026'],
  ['pembuat', 'Nama perusahaan / pembuat RAB', 'text'],
  ['pj', 'Nama penyusun (untuk tanda tangan)', 'text'],
  ['jab', 'Jabatan penyusun', 'text', 'mis. Direktur, Estimator'],
  ['ttdK', 'Tempat tanda tangan', 'text', 'mis. Merauke'],
  ['ttdT', 'Tanggal tanda tangan', 'date'],
  ['oh', 'Overhead dan profit / BU & K (%)', 'pct'],
  ['ppn', 'PPN (%)', 'pct'],
  ['rhs', 'Pembulatan harga satuan pekerjaan', 'rhs'],
]

const STEPS = [
  [0, 'Tidak dibulatkan'],
  [1, 'Ke Rp 1'],
  [10, 'Ke Rp 10'],
  [100, 'Ke Rp 100'],
  [1000, 'Ke Rp 1.000'],
]
const DEFAULTS = { oh: 10, ppn: 11, rhs: 0 }

// Tabs whose view shows settings typed elsewhere on the page.
const REDRAW_ON = ['cov', 'lap', 'rek', 'hsd']
export const PCT_HINT = 'Isi angka 0–100'

function field([key, label, kind, hint]) {
  const v = S.set?.[key] ?? DEFAULTS[key] ?? ''
  const ph = hint ? ' placeholder="' + esc(hint) + '"' : ''
  let input
  if (kind === 'rhs') {
    input = '<select data-set="rhs" data-num>' + options(STEPS, n => num(v) === n) + '</select>'
  } else if (kind === 'pct') {
    input = '<input data-set="' + key + '" data-pct inputmode="decimal" value="' + esc(fmtIn(num(v))) + '">'
  } else {
    input =
      '<input data-set="' +
      key +
      '"' +
      (kind === 'date' ? ' type="date"' : '') +
      ph +
      ' value="' +
      esc(v) +
      '">'
  }
  return '<label>' + esc(label) + input + '</label>'
}

// "Isi proyek": templates, an empty start and the import of a single-project file.
function viewProjDesk() {
  const tpl = (projects.templates ? projects.templates() : [])
    .map(
      ([k, n]) =>
        '<button type="button" class="b g" data-newp="' + esc(k) + '">' + esc('Template: ' + n) + '</button>',
    )
    .join('')
  return (
    '<section class="card"><h2>Isi proyek</h2><div class="bar">' +
    tpl +
    '<button type="button" class="b g" data-newp="blank">Kosongkan (mulai dari nol)</button>' +
    '<label class="b g">Impor file proyek versi HTML (.json)' +
    '<input type="file" id="pimp" accept=".json,application/json"></label></div>' +
    '<p class="comp">Di aplikasi desktop, satu file <b>.taksorajt</b> berisi satu proyek. Template dan impor mengganti isi proyek di file ini; versi sebelumnya disimpan di tab Cadangan &amp; versi. Untuk proyek lain gunakan <b>File › Baru</b> atau <b>File › Buka</b>.</p></section>'
  )
}

export function viewSet() {
  return (
    viewProjDesk() +
    '<section class="card"><h2>Data proyek yang sedang dibuka</h2>' +
    '<div class="fgrid">' +
    FIELDS.map(field).join('') +
    '</div>' +
    '<p class="comp">Data ini dipakai di cover, kepala setiap halaman laporan, dan tanda tangan rekapitulasi. ' +
    'Logo dan foto proyek diatur di tab Cover.</p></section>' +
    '<section class="card"><h2>File proyek</h2><div class="bar">' +
    '<button type="button" class="b" id="psave">Simpan file proyek</button></div>' +
    '<p class="comp">File proyek bisa dibuka lagi lewat “Impor file proyek” di daftar proyek, termasuk di komputer lain.</p></section>' +
    '<div class="bar"><button type="button" class="b g danger" id="reset">Kosongkan data proyek ini</button></div>'
  )
}

// One field of the project data, for other tabs that show it (the cover tab).
export const fieldOf = key => field(FIELDS.find(f => f[0] === key))

const resetPrompt = label => promptText({ title: 'Kosongkan data proyek', label, value: '', ok: 'Kosongkan' })

// The draw that follows a change, with its save first.
const saved = redraw => () => {
  hooks.save()
  redraw()
}

export function bindSet(root, redraw) {
  root.querySelector('#psave')?.addEventListener('click', () => saveProjectFile().catch(e => toast(msg(e))))
  root
    .querySelector('#reset')
    ?.addEventListener('click', () => resetProject({ prompt: resetPrompt, toast, render: saved(redraw) }))
  for (const b of root.querySelectorAll('[data-newp]'))
    b.addEventListener('click', () =>
      Promise.resolve()
        .then(() => projects.newProj(b.getAttribute('data-newp')))
        .catch(e => toast(msg(e))),
    )
  const file = root.querySelector('#pimp')
  file?.addEventListener('change', async () => {
    const f = file.files && file.files[0]
    file.value = ''
    if (!f) return
    try {
      await importProject(await readFile(f), f.name)
    } catch (e) {
      toast('File tidak bisa dibaca: ' + msg(e))
    }
  })
}

// Installed once on the page: the view is redrawn on most tabs only when needed.
export function settingsHandler(render) {
  return e => {
    const el = e.target
    const key = el && el.getAttribute && el.getAttribute('data-set')
    if (!key) return
    let value = el.value
    if (el.hasAttribute('data-pct')) {
      value = pctNum(value)
      el.classList.toggle('vbad', value == null)
      el.title = value == null ? PCT_HINT : ''
      if (value == null) return
    } else if (el.hasAttribute('data-num')) {
      value = num(value)
    }
    if (!S.set) S.set = {}
    S.set[key] = value
    hooks.save()
    if (REDRAW_ON.includes(vs.tab)) render()
  }
}
