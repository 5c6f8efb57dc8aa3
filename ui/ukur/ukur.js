// The cross-section workspace: survey text in, cut and fill volumes out to
// the bill, with the drawings, tables, back-up print and workbook. Made of its
// parts: the document and state (ukur-state.js), the page and its result
// parts (ukur-view-*.js) and the commands (ukur-actions.js).

import { defineModule } from '../shared/module-kit.js'
import { PAGE } from '../shared/module-markup.js'
import { fillDefaults } from './ukur-defaults.js'
import { current, mergeDoc, newState, reset } from './ukur-state.js'
import { openBox, pageMarkup, putSummary, syncBox } from './ukur-view-page.js'
import { resultParts, results, select } from './ukur-view-results.js'
import { propsMarkup } from './ukur-view-props.js'
import * as act from './ukur-actions.js'

const COMMANDS = {
  sample: act.useSample,
  send: act.send,
  print: act.print,
  xlsx: act.exportXlsx,
}

export function createUkur(services) {
  const state = newState()
  const parts = resultParts()

  function paint(m) {
    const root = m.el
    const main = root.querySelector('.kn'),
      empty = root.querySelector('.kn-empty')
    let t, dd
    try {
      t = services.TKS()
      if (!t) throw new Error('Estimator belum siap.')
      dd = t.docData()
      fillDefaults(state.U, t, dd)
    } catch (e) {
      main.hidden = true
      empty.hidden = false
      empty.textContent = services.msg(e)
      return
    }
    main.hidden = false
    empty.hidden = true
    state.dd = dd
    const s = current(state)
    if (state.sel >= s.secs.length) state.sel = 0
    syncBox(root, state.U.txt)
    putSummary(root, s)
    const ready = s.usable.length >= 2
    for (const b of root.querySelectorAll('[data-act="send"],[data-act="print"],[data-act="xlsx"]'))
      b.disabled = !ready
    parts.put(root.querySelector('.uk-res'), results(s, state, dd, t))
  }

  function mount(m, root) {
    root.innerHTML = pageMarkup(services.icon)
    openBox(root, state.U.txt, !state.U.txt)
    root.querySelector('.uk-data').addEventListener('toggle', () => syncBox(root, state.U.txt))
    root.addEventListener('click', e => {
      const command = COMMANDS[e.target.closest('[data-act]')?.dataset.act]
      if (command) return command(m)
      const find = e.target.closest('[data-find]')
      if (find) return act.search(m, find.dataset.find)
      const tr = e.target.closest('.uk-sta tr[data-i]')
      if (tr) select(root, parts, state, Number(tr.dataset.i))
    })
    root.addEventListener('keydown', e => {
      if (e.key !== 'Enter') return
      const q = e.target.closest('[data-q]')
      if (q) {
        e.preventDefault()
        act.search(m, q.dataset.q)
      } else if (e.target.matches('[data-set]')) e.target.blur()
    })
  }

  function change(e, m) {
    const el = e.target
    if (el.matches('.uk-txt')) {
      if (el.value !== state.U.txt) act.edit(m, U => (U.txt = el.value))
    } else if (el.matches('input[type="file"]')) act.openFile(m, el)
    else if (el.matches('[data-set]')) act.setField(m, el)
    else if (el.matches('[data-sel]')) select(m.el, parts, state, Number(el.value))
    else if (el.matches('[data-pick]')) {
      const which = el.dataset.pick
      if (el.value && el.value !== state.U[which]) act.edit(m, U => (U[which] = el.value))
    }
  }

  return defineModule(services, {
    name: 'ukur',
    doc: 'penampang & STA',
    state,
    mount,
    // The long tables' "more" rows.
    acts: {
      more(b, m) {
        const k = b.dataset.k
        state.shown[k] = (state.shown[k] ?? PAGE) + PAGE
        m.render()
      },
    },
    change,
    paint,
    load(m, entries) {
      reset(state, mergeDoc(m.doc.load(entries)))
      if (m.el) openBox(m.el, state.U.txt, !state.U.txt)
    },
    clear(m) {
      m.doc.clear()
      reset(state, mergeDoc(null))
      if (m.el) {
        openBox(m.el, state.U.txt, true)
        parts.clear(m.el.querySelector('.uk-res'))
      }
    },
    props: (m, body) => (body.innerHTML = propsMarkup(current(state))),
  })
}
