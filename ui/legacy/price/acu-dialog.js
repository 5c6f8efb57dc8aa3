// "Harga acuan (IKK 100)": the reference prices, editable; an edit becomes the row's override.

import { esc, NUM, raw, row } from '../../shared/text.js'
import { S } from '../core/state.js'
import { fq, fmtRp, rp, rpNum } from '../../shared/format.js'
import { ACU } from '../core/ikk.js'
import { openDialog } from '../kit/overlay.js'
import { save } from '../persist/autosave.js'
import { acuPrice, acuUse, setAcu, locK, rnd } from './auto.js'

// `done` redraws the page when the dialog is finished.
export function openAcu(done) {
  const k = locK()
  const use = acuUse()
  const rows = ACU.map((r, i) =>
    row([
      r[0],
      r[1],
      [
        raw(
          '<input class="acp" data-acu="' +
            i +
            '" data-rpf inputmode="decimal" value="' +
            esc(fmtRp(acuPrice(i))) +
            '">',
        ),
        NUM,
      ],
      [rp(rnd(acuPrice(i) * k)), { num: true, 'data-acl': i }],
      [use[i], NUM],
    ]),
  ).join('')
  const d = openDialog({
    title: 'Harga acuan (IKK 100)',
    wide: true,
    body:
      '<p class="comp">Harga di lokasi = harga acuan × IKK ' +
      esc(fq(k * 100)) +
      ' / 100. Ubah angka acuan jika Anda punya harga yang lebih tepat (mis. dari HSPK/SSH resmi).</p>' +
      '<div class="wrap"><table class="acut"><thead><tr><th>Uraian</th><th>Sat.</th><th class="n">Harga acuan</th>' +
      '<th class="n">Di lokasi</th><th class="n">Item cocok</th></tr></thead><tbody>' +
      rows +
      '</tbody></table></div>',
    foot:
      '<button type="button" class="b g" data-acreset>Kembalikan angka awal</button>' +
      '<button type="button" class="b" data-acdone>Selesai</button>',
    onClose: () => done && done(),
  })
  d.box.addEventListener('input', e => {
    const el = e.target
    if (!el.hasAttribute('data-acu')) return
    const i = +el.getAttribute('data-acu')
    setAcu(i, rpNum(el.value))
    const cell = d.box.querySelector('[data-acl="' + i + '"]')
    if (cell) cell.textContent = rp(rnd(acuPrice(i) * k))
    save()
  })
  d.box.addEventListener('click', e => {
    if (e.target.closest('[data-acdone]')) d.close()
    else if (e.target.closest('[data-acreset]')) {
      S.acu = {}
      save()
      const again = done
      done = null
      d.close()
      openAcu(again)
    }
  })
  return d
}
