// What the workspace's commands do: the sample, a survey file, the analysis
// search, the settings, and the survey sent, printed or exported.
// m: the module ({services, state, doc, el, render}).

import { html } from '../shared/text.js'
import { exportWorkbook, fileBase, printReport } from '../shared/module-kit.js'
import { fmtComma, nf, nf3 } from '../shared/format.js'
import { sample } from '../shared/earthwork.js'
import { fillBook } from './ukur-book.js'
import { backupHtml } from './ukur-print.js'
import { KEY_GAL, KEY_TIM, confirmMarkup, sendPlan, sentText } from './ukur-send.js'
import { current, readFactor } from './ukur-state.js'
import { openBox } from './ukur-view-page.js'

const MAX_FILE = 20 * 1024 * 1024
const MAX_PICK = 40

const api = m => m.services.TKS()

// One change of the document: saved once, then drawn.
export function edit(m, change) {
  change(m.state.U)
  m.doc.save(m.state.U)
  m.render()
}

export async function useSample(m) {
  const { state, services } = m
  if (state.U.txt.trim() && !(await services.confirm(String(html`Ganti data ukur dengan data contoh?`))))
    return
  edit(m, U => (U.txt = sample()))
}

export async function openFile(m, input) {
  const { state, services } = m
  const { toast, msg } = services
  const file = input.files?.[0]
  input.value = ''
  if (!file) return
  if (file.size > MAX_FILE) {
    toast(
      'File ' +
        file.name +
        ' terlalu besar (' +
        nf(file.size / 1048576, 1) +
        ' MB); data ukur paling besar 20 MB.',
      'err',
    )
    return
  }
  let text
  try {
    text = await file.text()
  } catch (e) {
    toast('File tidak bisa dibaca: ' + msg(e), 'err')
    return
  }
  // Module data has no undo: a file without one readable point (empty,
  // binary, another format) never replaces the survey, and a readable one
  // only after the user agrees.
  const read = state.kept(text, state.U.f)
  if (!read.pts.length) {
    toast(
      'File ' +
        file.name +
        ' tidak berisi baris data ukur yang terbaca (STA; offset; elevasi tanah asli; elevasi ' +
        'rencana); data ukur tidak diubah.',
      'err',
    )
    return
  }
  if (
    state.U.txt.trim() &&
    text !== state.U.txt &&
    !(await services.confirm(
      String(
        html`<p>Ganti data ukur dengan isi file <b>${file.name}</b>?</p><p>${nf(read.pts.length)} titik · ${nf(read.secs.length)} STA</p>`,
      ),
    ))
  )
    return
  // A text read from a file is shown in the box only when asked for.
  if (m.el) openBox(m.el, state.U.txt, false)
  edit(m, U => (U.txt = text))
  toast('Data ukur dibaca dari ' + file.name + '.')
}

export function search(m, which) {
  const $ = sel => m.el?.querySelector(sel)
  const input = $(`[data-q="${which}"]`)
  const q = String(input?.value || '').trim()
  if (!q) return
  const found = (api(m)?.ahspFind(q) || []).slice(0, MAX_PICK)
  m.state.find[which] = found
  if (!found.length) m.services.toast('Tidak ada AHSP yang cocok dengan “' + q + '”.', 'err')
  m.render()
  const again = $(`[data-q="${which}"]`)
  if (again) {
    again.value = q
    if (!found.length) again.focus()
    else $(`[data-pick="${which}"]`)?.focus()
  }
}

export function setField(m, input) {
  const U = m.state.U
  const key = input.dataset.set
  if (key === 'f') {
    const f = readFactor(input.value)
    if (f == null) {
      m.services.toast(
        'Faktor konversi harus angka di atas 0 dan di bawah 5 (mis. 1,2); faktor tetap ' + nf3(U.f) + '.',
        'err',
      )
      input.value = fmtComma(U.f)
      return
    }
    if (f !== U.f) edit(m, D => (D.f = f))
  } else if (key === 'bag') {
    const bag = input.value.trim()
    if (bag !== U.bag) edit(m, D => (D.bag = bag))
  }
}

export async function send(m) {
  const { state, services } = m
  const t = api(m)
  const s = current(state)
  if (!t || s.usable.length < 2) return
  const U = state.U
  if (!U.gal || !U.tim) return services.alertBox('Pilih AHSP', 'Pilih AHSP untuk galian dan timbunan dulu.')
  if (!(await services.confirm(confirmMarkup(s, U)))) return
  const keys = (t.ifcRows() || []).map(r => r.ifk).filter(k => k === KEY_GAL || k === KEY_TIM)
  const plan = sendPlan(s, U, keys)
  try {
    const res = await t.addRab(plan.items)
    services.toast(sentText(res, plan.zeroed))
  } catch (e) {
    services.toast('Kirim ke RAB gagal: ' + services.msg(e), 'err')
    return
  }
  services.onChange()
}

const projectName = m => {
  try {
    return String(api(m)?.project()?.proyek || '').trim()
  } catch {
    return ''
  }
}

export function print(m) {
  const { toast, msg } = m.services
  const s = current(m.state)
  if (s.usable.length < 2) return
  const project = projectName(m)
  const title = fileBase('Back-up volume per STA', project || 'proyek')
  try {
    printReport(backupHtml(s, m.state.U.f, project, title), toast)
  } catch (e) {
    toast('Cetak tidak tersedia: ' + msg(e), 'err')
  }
}

export async function exportXlsx(m) {
  const { services } = m
  const s = current(m.state)
  if (s.usable.length < 2) return null
  try {
    if (!(await services.excel())) throw new Error()
  } catch {
    services.alertBox('Ekspor Excel tidak tersedia', 'Pustaka Excel tidak bisa dimuat.')
    return null
  }
  const name = fileBase('Volume per STA', projectName(m) || 'proyek') + '.xlsx'
  return exportWorkbook(services, name, wb => fillBook(wb, s))
}
