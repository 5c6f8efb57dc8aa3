// The price list on the page's side: read and matched in the worker, the
// user's choices kept, the chosen prices applied to the estimate.
// h: the module's record {services, st, lists, jobs, T(), bases(), render(), save()}.

import { fmtWhole as nf } from '../shared/format.js'
import { logEvent } from '../shared/log.js'
import { html } from '../shared/text.js'
import { applyList, sourceName } from './hrg-core.js'
import { SUPERSEDED } from './list-client.js'

const FILE_MAX = 20 * 1024 * 1024

// What the matches depend on and show of the base items: when none of it
// changed, matching again would only undo the user's choices.
export const basesKey = list =>
  list.map(h => [h.k, h.n, h.s, h.h, h.auto, h.src].join('\u0001')).join('\u0002')

// The items the candidates name, at their places in the list.
function itemsOf(suggestions) {
  const items = []
  for (const s of suggestions) for (const c of s.c) items[c.at] = c.it
  return items
}

function takeMatch(st, a, list) {
  Object.assign(st, {
    cols: a.cols,
    count: a.count,
    sugg: a.suggestions,
    choices: a.choices,
    items: itemsOf(a.suggestions),
    basesKey: basesKey(list),
  })
}

function takeList(st, a, list) {
  st.list = { rows: a.rows, head: a.head, used: a.used }
  takeMatch(st, a, list)
}

// A failure of the worker: the user reads Indonesian, the log keeps the
// library's own text. A request that a newer one replaced says nothing.
function failed(h, e, what, show) {
  if (e?.message === SUPERSEDED) return
  if (e?.detail) logEvent('galat', what + ': ' + e.detail)
  show(h.services.msg(e))
}

export async function rematch(h) {
  const { st, services } = h
  if (!st.list) return
  const list = h.bases()
  try {
    takeMatch(st, await h.jobs.track('Mencocokkan ulang', p => h.lists.remap(st.cols, list, p)), list)
    h.render()
  } catch (e) {
    failed(h, e, 'Daftar harga', text => services.toast(text, 'err'))
  }
}

export async function readPaste(h, text) {
  const { st, services } = h
  const list = h.bases()
  try {
    takeList(st, await h.jobs.track('Membaca teks', p => h.lists.read({ text }, list, p)), list)
    h.render()
    if (!st.count) services.toast('Tidak ada butir harga yang terbaca. Periksa kolom.', 'err')
  } catch (e) {
    failed(h, e, 'Teks daftar harga', text => services.toast(text, 'err'))
  }
}

// The file is read and matched in the worker; the page only waits.
export async function readFile(h, file) {
  const { st, services } = h
  const list = h.bases()
  try {
    if (file.size > FILE_MAX) throw new Error('File lebih besar dari 20 MB.')
    let bytes
    try {
      bytes = new Uint8Array(await file.arrayBuffer())
    } catch (e) {
      const err = new Error('File tidak bisa dibuka dari disk; mungkin sudah dipindah atau dihapus.')
      err.detail = services.msg(e)
      throw err
    }
    const book = /\.xlsx$/i.test(file.name)
    const a = await h.jobs.track('Membaca ' + file.name, p => h.lists.read({ bytes, book }, list, p))
    if (!st.doc.doc) {
      st.doc.doc = file.name.replace(/\.[^.]*$/, '')
      h.save()
    }
    takeList(st, a, list)
    h.render()
    services.toast(nf(st.count) + ' butir harga dibaca dari ' + file.name + '.')
  } catch (e) {
    failed(h, e, 'Daftar harga ' + file.name, text => services.alertBox('File tidak bisa dibaca', text))
  }
}

// The ticked prices into the estimate, with their source, once confirmed.
export function applyPrices(h) {
  const { st, services } = h
  const T = h.T()
  if (!T) return
  const list = applyList(st.doc, st.sugg, st.choices, st.items)
  if (!list.length) return
  const name = sourceName({ doc: st.doc.doc })
  services
    .confirm(
      html`Terapkan <b>${list.length}</b> harga dari <b>${name}</b>? Harga lama diganti dan sumbernya dicatat.`,
    )
    .then(ok => {
      if (!ok) return
      const n = T.hsdSet(list)
      services.toast(n + ' harga diterapkan dari ' + name + '.')
      // the view is drawn again once the worker has matched the new prices
      rematch(h)
      services.onChange()
    })
}
