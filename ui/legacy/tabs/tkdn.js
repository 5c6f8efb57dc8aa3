// The tab "TKDN": the local-content account with its percentages editable per component.

import { esc, msg } from '../../shared/text.js'
import { S } from '../core/state.js'
import { calc } from '../core/calc.js'
import { numID, fmtIn } from '../../shared/format.js'
import { printSec } from '../page/print-sec.js'
import { hsAttr, sec } from '../report/frame.js'
import { draftAttr, secNo } from '../report/body.js'
import { save } from '../persist/autosave.js'
import { toast } from '../kit/toast.js'
import { ask } from '../kit/ask.js'
import { tkdnHTML } from '../report/sections/tkdn.js'

export function viewTkdn() {
  const c = calc()
  const set = S.set
  return (
    '<div class="tkv"><div class="bar"><button type="button" class="b" id="tkp">Cetak perhitungan TKDN</button>' +
    '<button type="button" class="b g" id="tkr">Kembalikan nilai bawaan</button>' +
    '<label class="chk"><input type="checkbox" id="tkdo"' +
    (+set.tkdo === 1 ? ' checked' : '') +
    '> Hitung BU&amp;K sebagai jasa dalam negeri</label>' +
    '<label>BMP (%) <input id="bmp" inputmode="decimal" value="' +
    esc(set.bmp == null ? '' : fmtIn(set.bmp)) +
    '"></label></div>' +
    (c.rows.length
      ? '<div ' + hsAttr() + draftAttr() + '>' + sec('tkdn', tkdnHTML(c, true), secNo('tkdn'), c) + '</div>'
      : '<p class="empty">Isi RAB dulu.</p>') +
    '</div>'
  )
}

export function bindTkdn(root, redraw) {
  const box = root.querySelector('.tkv')
  if (!box) return
  const done = () => {
    save()
    redraw()
  }
  box.querySelector('#tkp')?.addEventListener('click', () => printSec('tkdn').catch(e => toast(msg(e))))
  box.querySelector('#tkr')?.addEventListener('click', async () => {
    const ok = await ask('Hapus semua nilai TKDN yang diisi manual dan kembali ke nilai bawaan?', {
      ok: 'Kembalikan',
    })
    if (!ok) return
    delete S.set.tkd
    done()
  })
  box.addEventListener('change', e => {
    const t = e.target
    if (t.id === 'tkdo') S.set.tkdo = t.checked ? 1 : 0
    else if (t.id === 'bmp') {
      if (String(t.value).trim()) S.set.bmp = numID(t.value)
      else delete S.set.bmp
    } else if (t.hasAttribute?.('data-tkd')) {
      const code = t.getAttribute('data-tkd')
      const tkd = { ...(S.set.tkd || {}) }
      if (String(t.value).trim()) tkd[code] = Math.min(100, Math.max(0, numID(t.value)))
      else delete tkd[code]
      S.set.tkd = tkd
    } else return
    done()
  })
}

export const tkdnView = { html: viewTkdn, bind: bindTkdn }
