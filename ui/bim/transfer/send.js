// "Kirim ke RAB": the ticked groups' lines into the estimate. `m` is the BIM
// module's inner record (state `m.st`, services `m.s`, `m.refresh()`,
// `m.redraw()`, `m.linesOf(group)`, `m.isTicked(group)`).
import { money } from '../../shared/format.js'
import { html, raw } from '../../shared/text.js'
import { shownGroups } from '../model/mapping.js'
import { costSanity, estimateLines, redundantRows } from './transfer.js'
import { num } from '../view/fmt.js'

const NOTHING = [
  'Belum ada yang bisa dikirim',
  'Centang grup BOQ yang sudah punya pemetaan AHSP dengan kuantitas lebih dari nol.',
]
const ORDER_NOTE =
  'Baris disusun per divisi Spesifikasi Umum (Divisi 2 Drainase → 3 Tanah → 5 Perkerasan berbutir → 6 Aspal → 7 Struktur → 9 Perlengkapan jalan) dengan sub-judul per tipe elemen dan bagian model (segmen jalan / bagian jembatan). Lapis beraspal dikirim dalam ton, aspalnya dalam kg, lapis resap pengikat/perekat dalam liter.'
const ASSUMED =
  'Berat isi, kadar aspal, takaran, rasio besi, dan galian adalah asumsi/estimasi; periksa terhadap JMF dan gambar kerja.'

// The groups a send covers: the ticked ones; with a part chosen, its own.
export const sendGroups = (m, st) => shownGroups(st).filter(g => m.isTicked(g))

function listMarkup(kind, rows, ticked, heading, text, extra = '') {
  if (!rows.length) return ''
  const items = rows.map(
    r =>
      html`<label class="bim-send-row"><input type="checkbox" data-list="${kind}" data-id="${r.id}"${ticked ? raw(' checked') : ''}> <b>${r.a}</b> ${String(r.u || '').slice(0, 90)} · ${r.bag} · vol ${num(r.v)}</label>`,
  )
  return html`<div class="bim-send-list"><h4>${heading}</h4><p class="small">${text}${extra}</p>${items}</div>`
}

export function sendMarkup(d) {
  const sanity = d.sanity.paras.map(
    p => html`<p>${p.map(x => (x.bold ? html`<b>${x.text}</b>` : x.text))}</p>`,
  )
  let head = `${d.lines.length} baris pekerjaan dari ${d.groups} grup akan dikirim ke RAB`
  if (d.updated) head += ` (${d.updated} baris sudah ada dan akan diperbarui volumenya, tidak digandakan)`
  return html`<p>${head + '.'}</p><p>Perkiraan nilai (sebelum PPN): <b>${money(d.total)}</b>.</p><p>${ORDER_NOTE}</p><p class="small">${ASSUMED}</p><div class="bim-sanity${d.sanity.out ? ' out' : ''}">${sanity}</div>${[
    listMarkup(
      'obsolete',
      d.lists.obsolete,
      true,
      `${d.lists.obsolete.length} baris dari model sudah tidak dipakai — dihapus dari RAB`,
      'AHSP-nya dihapus/diganti di BOQ atau grupnya tidak ada lagi di model. Hapus centang untuk mempertahankan.',
    ),
    listMarkup(
      'same',
      d.lists.same,
      true,
      `${d.lists.same.length} pekerjaan dengan kode AHSP sama sudah ada di RAB (dari template atau isian sendiri)`,
      'Yang dicentang akan diganti oleh hasil model agar tidak dobel. Hapus centang pada pekerjaan yang memang terpisah (mis. lapis AC-WC di ruas lain yang tidak dimodelkan). Versi RAB saat ini disimpan dulu di Cadangan & versi.',
    ),
    listMarkup(
      'other',
      d.lists.other,
      false,
      `${d.lists.other.length} pekerjaan lain di bagian yang sama`,
      'Kodenya berbeda, tetapi mungkin sudah tercakup hasil model (mis. volume template lapis yang sama dari dimensi tipikal). Centang yang ingin dihapus. Proyek dari template yang kini diisi model:',
      raw(' <label><input type="checkbox" data-all="other"> hapus semua</label>'),
    ),
  ]}`
}

// What the dialog would send; null when there is nothing.
export function prepareSend(m) {
  const { st } = m
  const api = m.tks()
  if (!st.model || !api) return null
  m.refresh()
  const rows = api.rabRows() || []
  const groups = sendGroups(m, st)
  const lines = estimateLines(st, groups, rows)
  if (!lines.length) return { lines }
  const findings = (st.val || []).filter(f => f.lv !== 'info').length
  let ikk = 100
  try {
    ikk = Number(api.ikk()) || 100
  } catch {
    ikk = 100
  }
  const sent = new Set(lines.map(l => l.g.key))
  return {
    lines,
    groups: sent.size,
    updated: lines.filter(l => st.rab.has(l.item.ifk)).length,
    total: lines.reduce((s, l) => s + l.item.v * l.hs, 0),
    lists: redundantRows(st, lines, groups, rows),
    sanity: costSanity(st, lines, { ikk, money, findings }),
  }
}

export function resultText(r) {
  let t = `RAB: ${r.added || 0} baris ditambahkan, ${r.updated || 0} diperbarui`
  if (r.removed) t += `, ${r.removed} dihapus (tidak dobel)`
  if (r.skipped) t += `, ${r.skipped} dilewati`
  t += '.'
  if (r.rev)
    t += ` RAB sebelum pembaruan disimpan sebagai ${r.rev} — lihat perubahannya di Pusat Dokumen › CCO.`
  return t
}

export async function sendToRab(m) {
  const d = prepareSend(m)
  if (!d) return
  const { s, st } = m
  if (!d.lines.length) return s.alertBox(...NOTHING)
  const lists = d.lists
  const ticked = {
    obsolete: new Set(lists.obsolete.map(r => String(r.id))),
    same: new Set(lists.same.map(r => String(r.id))),
    other: new Set(),
  }
  const wide = !!(lists.obsolete.length || lists.same.length || lists.other.length)
  const answer = s.modal(
    'Kirim ke RAB',
    sendMarkup(d),
    [
      { label: 'Batal', value: false },
      { label: 'Kirim', value: true, primary: true },
    ],
    wide,
  )
  // the ticks are read as they change: the dialog is gone once answered
  const box = [...document.querySelectorAll('.modal-back')].pop()
  box?.addEventListener('change', e => {
    const el = e.target
    if (el.dataset.all === 'other') {
      for (const c of box.querySelectorAll('input[data-list="other"]')) c.checked = el.checked
      ticked.other = new Set(el.checked ? lists.other.map(r => String(r.id)) : [])
      return
    }
    const set = ticked[el.dataset.list]
    if (!set) return
    if (el.checked) set.add(el.dataset.id)
    else set.delete(el.dataset.id)
  })
  if (!(await answer)) return
  const api = m.tks()
  if (!api) return
  const pick = (list, set) => list.filter(r => set.has(String(r.id)))
  let res
  try {
    res = await api.addRab(
      d.lines.map(l => l.item),
      {
        rank: st.plan.ranks,
        drop: [...pick(lists.same, ticked.same), ...pick(lists.other, ticked.other)].map(r => r.id),
        dropIfk: pick(lists.obsolete, ticked.obsolete).map(r => r.ifk),
      },
    )
  } catch (e) {
    return s.toast('Gagal mengirim ke RAB: ' + ((e && e.message) || e), 'err')
  }
  m.redraw()
  s.toast(resultText(res || {}))
  s.onChange()
}
