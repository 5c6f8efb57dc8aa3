// What the frame modules with several views share: the list column of view
// buttons and the members the frame calls on them (mount, show, hide, open,
// render, load, clear).

// views: [key, label, icon name] per view.
export function listColumn({ esc, icon }, title, iconName, views, note) {
  return (
    `<nav class="kn-list" aria-label="${esc(title)}"><div class="kn-h">${icon(iconName, 16)}<span>${esc(title)}</span></div>` +
    views
      .map(
        ([k, label, ic]) =>
          `<button type="button" class="kn-i" data-view="${k}">${icon(ic, 16)}<span>${esc(label)}</span></button>`,
      )
      .join('') +
    `<p class="kn-note kn-pad">${note}</p></nav>`
  )
}

// m: {views, state (with `view`), mount(el), draw(), load(entries), clear(),
// props(el)}. Drawing happens only while the module's view is shown; a draw
// keeps the main area's scroll position.
export function viewMembers(m) {
  let shown = false
  const draw = () => {
    if (shown) m.draw()
  }
  return {
    draw,
    members: {
      mount(el) {
        m.mount(el)
        // Enter leaves a field, so its change is stored at once.
        el.addEventListener('keydown', e => {
          if (e.key === 'Enter' && e.target.matches('input')) e.target.blur()
        })
      },
      show() {
        shown = true
        m.draw()
      },
      hide() {
        shown = false
      },
      open(view) {
        if (m.views.some(v => v[0] === view)) m.state.view = view
        shown = true
        m.draw()
      },
      render: draw,
      load(entries) {
        m.load(entries)
        draw()
      },
      clear: m.clear,
      props: m.props,
      _state: m.state,
    },
  }
}
