// Every print and export passes the gate first. Answers 'ok' (final), 'draft' (marked as
// draft) or null (stop). `what` names the action in the dialog, e.g. "ekspor Excel".

import { esc } from '../../shared/text.js'
import { S } from '../core/state.js'
import { audRec } from '../audit/record.js'
import { openDialog } from '../kit/overlay.js'
import { vs } from '../kit/view-state.js'
import { redraw } from '../kit/drawn.js'
import { toast } from '../kit/toast.js'
import { validate } from './validate.js'
import { latest, setLatest, setQuick } from '../report/latest.js'
import { vtext } from '../report/marks.js'

// What the final level reads besides the data levels 1 and 2 see: the amounts, the settings
// (project identity, preparer) and the durations behind the S-curve.
export const checkKey = c =>
  vtext(c) + '\u0001' + JSON.stringify(S.set || {}) + '\u0001' + (S.rab || []).map(r => r.d ?? '').join(',')

// All three levels, stored as the latest result.
export function fullCheck() {
  const V = validate(true)
  setLatest(V, checkKey(V.c))
  return V
}

// The summary panel's levels 1 and 2 on every draw; a throw clears the latest result.
export function quickCheck(c, P) {
  try {
    const V = validate(false, c, P || undefined)
    setQuick(V, checkKey(V.c))
  } catch (e) {
    setLatest(null)
    throw e
  }
  const V = latest()
  return { crit: V.k, warn: V.p, locked: V.k > 0 }
}

const SHOWN = 8

function list(items) {
  const head = items.slice(0, SHOWN)
  return (
    '<ul class="vgl">' +
    head.map(f => '<li><span class="vlt">T' + esc(f.lv) + '</span> ' + esc(f.m) + '</li>').join('') +
    (items.length > SHOWN ? '<li class="more">… dan ' + (items.length - SHOWN) + ' lainnya</li>' : '') +
    '</ul>'
  )
}

// The dialog's body and buttons for a result with findings.
export function gateMarkup(V) {
  const crit = V.I.filter(f => f.sv === 'k'),
    warn = V.I.filter(f => f.sv !== 'k')
  const body =
    (crit.length
      ? '<div class="vgk">⛔ ' +
        crit.length +
        ' kesalahan kritis. Dokumen final diblokir. Anda tetap bisa membuat draf yang diberi tanda jelas <b>DRAF – BELUM TERVALIDASI</b>.</div>' +
        list(crit)
      : '<div class="vgo">✓ Tidak ada kesalahan kritis.</div>') +
    (warn.length
      ? '<div class="vgw">⚠ ' +
        warn.length +
        ' peringatan <span class="comp">(tidak memblokir, tetapi sebaiknya diperiksa)</span></div>' +
        list(warn)
      : '')
  const foot =
    '<button type="button" class="b g" data-vg="fix">Lihat dan perbaiki</button>' +
    (crit.length
      ? '<button type="button" class="b danger" data-vg="draft">Lanjut sebagai DRAF</button>'
      : '<button type="button" class="b" data-vg="ok">Lanjutkan</button>')
  return { body, foot }
}

// Opens the dialog; Escape does not close it, the veil cancels.
function askGate(V, what) {
  const { body, foot } = gateMarkup(V)
  return new Promise(resolve => {
    let answer = null
    const d = openDialog({
      title: 'Pemeriksaan otomatis sebelum ' + what,
      body,
      foot,
      escape: false,
      onClose: () => resolve(answer),
    })
    d.el.classList.add('vg')
    d.box.setAttribute('role', 'alertdialog')
    d.box.removeAttribute('aria-labelledby')
    d.box.setAttribute('aria-label', 'Pemeriksaan sebelum ' + what)
    d.box.addEventListener('click', e => {
      const b = e.target.closest('[data-vg]')
      if (!b) return
      const k = b.getAttribute('data-vg')
      answer = k === 'ok' || k === 'draft' ? k : null
      d.close()
      if (k === 'fix') {
        vs.tab = 'val'
        redraw()
        globalThis.scrollTo?.(0, 0)
      }
    })
  })
}

const failed = e => {
  toast('Pemeriksaan otomatis gagal: ' + (e?.message || e) + '. Dokumen tidak dibuat.')
  return null
}

// `dep` replaces the audit point, the check, the dialog or the failure notice (tests).
export async function gate(what, dep = {}) {
  const { record = audRec, check = fullCheck, choose = askGate, fail = failed } = dep
  try {
    record()
  } catch {
    // the audit trail reports its own trouble; the document is not held up by it
  }
  let V
  try {
    V = check()
  } catch (e) {
    setLatest(null)
    return fail(e)
  }
  if (!V.I.length) return 'ok'
  return choose(V, what)
}
