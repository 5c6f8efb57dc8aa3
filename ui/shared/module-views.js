// What the frame modules share about their views: the redraw that never
// swallows a click, and for the modules with several views the list column
// of view buttons.

// A view redraws on a field's change, and that change comes with the press
// that takes the focus away from the field: drawn at once, the new markup
// would replace the control under the pointer before the release, and the
// click would never arrive. `pressSafe(paint)` gives the draw to call instead
// of `paint`. While a press inside the watched element lasts, a draw waits;
// it runs once the click has been handled (the click and the changes it makes,
// such as a check box's, are dispatched in the release's own task), or after a
// release that makes no click. A draw asked for by the click's own handlers
// runs at once: the click has arrived. A click that put the focus in a field
// of the view (a list to choose from, a text to type) holds the draw on until
// that field is changed or left, so that what the click began is not taken
// away either.
export function pressSafe(paint) {
  let el = null
  let held = false // a press is on, or `field` is in use
  let field = null
  let waiting = false
  let timer = null

  const later = fn => {
    clearTimeout(timer)
    timer = setTimeout(fn, 0)
  }
  const free = () => {
    timer = null
    held = false
    field = null
    if (!waiting) return
    waiting = false
    paint()
  }
  const settled = () => {
    timer = null
    const f = el.ownerDocument?.activeElement
    if (f && f !== el && el.contains(f) && f.matches(FIELD)) {
      held = true
      field = f
    } else free()
  }
  const press = () => {
    clearTimeout(timer)
    timer = null
    held = true
    field = null
  }
  const released = () => {
    if (held && !field) later(settled)
  }
  const clicked = () => {
    if (!held || field) return
    held = false
    later(settled)
  }
  const left = e => {
    if (!field || e.target !== field) return
    held = false
    field = null
    later(free)
  }

  return {
    draw() {
      // a field taken away by the view itself ends the hold
      if (field && !field.isConnected) {
        held = false
        field = null
      }
      if (held) {
        waiting = true
        return
      }
      waiting = false
      paint()
    },
    // A press starts inside `el`; its release may end anywhere, or the window
    // may lose the pointer altogether.
    watch(root) {
      el = root
      el.addEventListener('pointerdown', press, true)
      el.addEventListener('mousedown', press, true)
      el.addEventListener('change', left, true)
      el.addEventListener('focusout', left, true)
      const win = el.ownerDocument?.defaultView
      if (!win) return
      for (const type of ['pointerup', 'mouseup', 'pointercancel']) win.addEventListener(type, released, true)
      win.addEventListener('click', clicked, true)
      win.addEventListener('blur', e => e.target === win && released())
    },
  }
}

// Controls that keep the focus once clicked: what the click began (typing,
// choosing from a list or a calendar) goes on in them.
const FIELD =
  'select, textarea, input:not([type="button"], [type="submit"], [type="reset"], [type="checkbox"], [type="radio"], [type="file"], [type="image"])'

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
