// The one pattern of the breakdown dialogs (safety cost, mobilisation): rows by group, each
// editable, a live amount per row and a live total; ticks and a regenerate button above.

import { esc, raw, row } from '../../shared/text.js'
import { numID, fmtIn, fmtRp, rp } from '../../shared/format.js'
import { amount, sumRows, addRowTo } from '../cost/basis.js'
import { openDialog } from '../kit/overlay.js'
import { btn, say } from './form.js'

// An entry cell of row i, column c; `attrs` is trusted markup of further attributes.
const entry = (i, c, value, attrs = '') =>
  raw('<input data-i="' + i + '" data-c="' + c + '" value="' + esc(value) + '"' + attrs + '>')

function rowsHtml(rows, groups, mark) {
  let html = ''
  groups.forEach((name, g) => {
    html += row(
      [
        [raw('<b>' + esc(mark(g)) + '.</b> ' + esc(name)), { colspan: 5 }],
        [raw(btn('+ baris', 'data-add="' + g + '"', 'g')), { cls: 'bkx' }],
      ],
      { class: 'bkg' },
    )
    rows.forEach((r, i) => {
      if (r[0] !== g) return
      html += row(
        [
          entry(i, 1, r[1] ?? '', ' class="bkt" aria-label="Uraian"'),
          entry(i, 2, r[2] ?? '', ' class="bku" aria-label="Satuan"'),
          entry(i, 3, fmtIn(numID(r[3])), ' class="bkn" inputmode="decimal" aria-label="Volume"'),
          entry(
            i,
            4,
            fmtRp(numID(r[4])),
            ' class="bkn" inputmode="decimal" data-rpf aria-label="Harga satuan"',
          ),
          [rp(amount(r)), { num: true, 'data-j': i }],
          [raw(btn('×', 'data-x="' + i + '" title="Hapus baris"', 'g')), { cls: 'bkx' }],
        ],
        { 'data-r': i },
      )
    })
  })
  return (
    '<table class="bkt-tab"><thead><tr><th>Uraian</th><th>Satuan</th><th>Volume</th><th>Harga satuan</th>' +
    '<th>Jumlah</th><th></th></tr></thead><tbody>' +
    html +
    '</tbody></table>'
  )
}

// cfg: {title, intro markup, groups [name], mark(g) → numeral, rows (stored or default),
// ticks [[id, label, checked, hint]], regen [label, () → rows], foot(total) → text,
// ok label, save(rows, ticks) → error text, or '' once stored}.
export function openBreakdown(cfg) {
  let rows = cfg.rows.map(r => [...r])
  const ticks =
    '<div class="bkticks">' +
    cfg.ticks
      .map(
        ([id, label, on, hint]) =>
          '<label><input type="checkbox" id="' +
          id +
          '"' +
          (on ? ' checked' : '') +
          '> ' +
          esc(label) +
          (hint ? ' <small>' + esc(hint) + '</small>' : '') +
          '</label>',
      )
      .join('') +
    btn(cfg.regen[0], 'id="bkre"', 'g') +
    '</div>'
  const d = openDialog({
    title: cfg.title,
    wide: true,
    top: '<p class="note">' + cfg.intro + '</p>' + ticks,
    body: '<div class="bkw"></div>',
    foot:
      '<span class="pk-note" id="bktot"></span><p class="dmsg" role="alert"></p>' +
      btn('Batal', 'id="bkno"', 'g') +
      btn(cfg.ok, 'id="bkok"'),
  })
  const box = d.box
  const wrap = box.querySelector('.bkw')
  const total = () => {
    box.querySelector('#bktot').textContent = cfg.foot(sumRows(rows))
  }
  const draw = () => {
    wrap.innerHTML = rowsHtml(rows, cfg.groups, cfg.mark)
    total()
  }
  draw()
  wrap.addEventListener('input', e => {
    const el = e.target
    const i = +el.getAttribute('data-i'),
      c = +el.getAttribute('data-c')
    if (!rows[i] || !c) return
    rows[i][c] = c >= 3 ? numID(el.value) : el.value
    const out = wrap.querySelector('[data-j="' + i + '"]')
    if (out) out.textContent = rp(amount(rows[i]))
    total()
  })
  wrap.addEventListener('click', e => {
    const b = e.target.closest('button')
    if (!b) return
    if (b.hasAttribute('data-add')) addRowTo(rows, +b.getAttribute('data-add'))
    else if (b.hasAttribute('data-x')) rows.splice(+b.getAttribute('data-x'), 1)
    else return
    draw()
  })
  box.querySelector('#bkre').addEventListener('click', () => {
    rows = cfg.regen[1]().map(r => [...r])
    draw()
  })
  box.querySelector('#bkno').addEventListener('click', () => d.close())
  box.querySelector('#bkok').addEventListener('click', () => {
    const on = Object.fromEntries(cfg.ticks.map(([id]) => [id, box.querySelector('#' + id).checked]))
    const err = cfg.save(rows, on)
    if (err) return say(box, err)
    d.close()
  })
  return d
}
