// The shell the quantity calculators share: element cards on the left, the selected
// element's drawing and figures on the right, totals below and the footer. Typing updates
// the element and the figures without rebuilding the form.

import { esc, options } from '../../shared/text.js'
import { openDialog } from '../kit/overlay.js'

const field = (i, e, [k, label, , choices], area) => {
  const attr = ' data-ce="' + i + '" data-cf="' + esc(k) + '"'
  let input
  if (choices) input = '<select' + attr + '>' + options(choices, String(e[k] ?? '')) + '</select>'
  else if (area) input = '<textarea rows="6" class="mono"' + attr + '>' + esc(e[k] ?? '') + '</textarea>'
  else
    input =
      '<input type="text"' +
      (k === 'd' ? '' : ' inputmode="decimal"') +
      attr +
      ' value="' +
      esc(e[k] ?? '') +
      '">'
  return '<label' + (area ? ' class="wide"' : '') + '><span>' + esc(label) + '</span>' + input + '</label>'
}

// cfg: {label, width, head (markup), els, kinds [[kind, title]], title(e), fields(e) →
// [[key, label, default, choices?]], areaFields, descLabel, descHint, countLabel(e),
// result(e) → text, side(e) → markup, below(els) → markup, total(els) → markup,
// make(kind) → element, save(els) → '' or an error text}
export function openCalc(cfg) {
  const els = cfg.els
  let sel = 0
  const card = (e, i) =>
    '<div class="bse' +
    (i === sel ? ' on' : '') +
    '" data-card="' +
    i +
    '"><div class="bsh"><span>' +
    esc(i + 1 + '. ' + cfg.title(e)) +
    '</span><span><b data-cr="' +
    i +
    '">' +
    esc(cfg.result(e)) +
    '</b> <button type="button" class="x" data-cdel="' +
    i +
    '" aria-label="Hapus elemen" title="Hapus elemen">×</button></span></div><div class="bsf">' +
    field(i, e, ['d', cfg.descLabel || 'Keterangan']).replace(
      '<input',
      '<input placeholder="' + esc(cfg.descHint || '') + '"',
    ) +
    field(i, e, ['n', cfg.countLabel ? cfg.countLabel(e) : 'Jumlah elemen']) +
    cfg
      .fields(e)
      .map(f => field(i, e, f, (cfg.areaFields || []).includes(f[0])))
      .join('') +
    '</div></div>'
  const body = () =>
    '<div class="bsg"><div data-cards>' +
    (els.length ? els.map(card).join('') : '<p class="empty">Belum ada elemen.</p>') +
    '</div><div data-side>' +
    (els[sel] ? cfg.side(els[sel]) : '') +
    '</div></div><div data-below>' +
    cfg.below(els) +
    '</div>'
  const foot =
    '<span class="ctot">Total: <b data-ctot>' +
    esc(cfg.total(els)) +
    '</b></span><select data-cadd aria-label="Tambah elemen"><option value="">+ Tambah elemen…</option>' +
    options(cfg.kinds) +
    '</select><button type="button" class="b g" data-cno>Batal</button><button type="button" class="b" data-cok>Simpan ke volume</button>'
  const d = openDialog({ title: cfg.label, top: cfg.head, body: body(), foot, wide: true })
  d.box.style.maxWidth = cfg.width + 'px'
  d.box.setAttribute('aria-label', cfg.label)
  const ls = d.box.querySelector('.ls')
  const q = s => d.box.querySelector(s)

  const figures = () => {
    els.forEach((e, i) => {
      const r = q('[data-cr="' + i + '"]')
      if (r) r.textContent = cfg.result(e)
    })
    q('[data-side]').innerHTML = els[sel] ? cfg.side(els[sel]) : ''
    q('[data-below]').innerHTML = cfg.below(els)
    q('[data-ctot]').textContent = cfg.total(els)
  }
  const select = i => {
    if (i === sel) return
    sel = i
    for (const c of d.box.querySelectorAll('[data-card]'))
      c.classList.toggle('on', +c.getAttribute('data-card') === i)
  }
  const rebuild = () => {
    ls.innerHTML = body()
    q('[data-ctot]').textContent = cfg.total(els)
  }
  const edit = el => {
    const i = +el.getAttribute('data-ce')
    els[i][el.getAttribute('data-cf')] = el.value
    select(i)
    // A choice may change the fields shown (none do today) — figures are enough.
    figures()
  }
  ls.addEventListener('input', e => e.target.hasAttribute?.('data-ce') && edit(e.target))
  ls.addEventListener(
    'change',
    e => e.target.tagName === 'SELECT' && e.target.hasAttribute('data-ce') && edit(e.target),
  )
  ls.addEventListener('click', e => {
    const del = e.target.closest('[data-cdel]')
    if (del) {
      els.splice(+del.getAttribute('data-cdel'), 1)
      sel = 0
      rebuild()
      return
    }
    const c = e.target.closest('[data-card]')
    if (c) {
      const i = +c.getAttribute('data-card')
      if (i !== sel) {
        select(i)
        q('[data-side]').innerHTML = cfg.side(els[sel])
      }
    }
  })
  q('[data-cadd]').addEventListener('change', e => {
    const k = e.target.value
    e.target.value = ''
    if (!k) return
    els.push(cfg.make(k))
    sel = els.length - 1
    rebuild()
  })
  q('[data-cno]').addEventListener('click', () => d.close())
  q('[data-cok]').addEventListener('click', () => {
    if (cfg.save(els) !== false) d.close()
  })
  return d
}
