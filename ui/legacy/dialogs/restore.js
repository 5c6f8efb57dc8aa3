// "Pulihkan dari file cadangan": which projects of a backup join the project list.

import { esc } from '../../shared/text.js'
import { rp, fmtDT } from '../../shared/format.js'
import { openDialog } from '../kit/overlay.js'

export function backupChoiceHTML(backup) {
  const made = Date.parse(backup.dibuat)
  const head =
    '<p>Dibuat ' +
    esc(Number.isFinite(made) ? fmtDT(made) : '–') +
    '. Proyek yang dipilih ditambahkan sebagai <b>proyek baru</b>. Proyek yang sudah ada tidak diubah atau ditimpa.</p>'
  const items = backup.proyek
    .map(({ meta = {} }, i) => {
      const info = [meta.lok, rp(meta.tot), (Number(meta.ni) || 0) + ' pekerjaan'].filter(Boolean)
      return (
        '<label class="it rsi"><input type="checkbox" data-rsi="' +
        i +
        '" checked> <b>' +
        esc(meta.n || '(tanpa nama)') +
        '</b> <small class="comp">' +
        esc(info.join(' · ')) +
        '</small></label>'
      )
    })
    .join('')
  return head + items
}

// → promise of the chosen indexes, or null when cancelled.
export function chooseFromBackup(backup) {
  return new Promise(resolve => {
    let answer = null
    const d = openDialog({
      title: 'Pulihkan dari file cadangan',
      body: backupChoiceHTML(backup),
      foot:
        '<button type="button" class="b g" data-rs="0">Batal</button>' +
        '<button type="button" class="b" data-rs="1">Pulihkan yang dipilih</button>',
      onClose: () => resolve(answer),
    })
    d.box.addEventListener('click', e => {
      const b = e.target.closest('[data-rs]')
      if (!b) return
      if (b.getAttribute('data-rs') === '1')
        answer = [...d.box.querySelectorAll('[data-rsi]:checked')].map(c =>
          Number(c.getAttribute('data-rsi')),
        )
      d.close()
    })
  })
}
