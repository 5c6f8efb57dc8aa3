// The frame's command forms, the project guard and the keyboard table. No
// DOM: the shortcut table reads only the key event's fields.

import { MODULES } from '../modules/modules.js'

// Frame actions that need a ready estimator. Every command addressed to a
// frame module needs one too.
export const NEEDS_PROJECT = [
  'save',
  'saveAs',
  'close',
  'find',
  'hsdAuto',
  'zoom:in',
  'zoom:out',
  'zoom:reset',
  'undo',
  'redo',
]

// The frame modules' views, in the order the modules are mounted, loaded
// and cleared.
export const FRAME_VIEWS = MODULES.map(d => d.name)
export const HELP_VIEWS = ['help', 'pan']

export function needsProject(cmd) {
  if (!cmd) return false
  if (cmd.go != null) return !HELP_VIEWS.includes(cmd.go)
  if (cmd.run) return true
  if (cmd.act != null) return NEEDS_PROJECT.includes(cmd.act) || FRAME_VIEWS.includes(splitAct(cmd.act)[0])
  return false
}

// "kon:kas" → ["kon", "kas"]; everything after the first colon is the argument.
export function splitAct(name) {
  const s = String(name)
  const i = s.indexOf(':')
  return i < 0 ? [s, ''] : [s.slice(0, i), s.slice(i + 1)]
}

// The frame module a command belongs to, or null: its view, or the module
// that an action of the form "name:argument" is addressed to.
export function moduleOf(cmd) {
  if (!cmd) return null
  if (cmd.go != null) return FRAME_VIEWS.includes(cmd.go) ? cmd.go : null
  if (cmd.act != null) {
    const [name, arg] = splitAct(cmd.act)
    if (arg !== '' && FRAME_VIEWS.includes(name)) return name
  }
  return null
}

const NOT_TEXT = ['checkbox', 'radio', 'button', 'submit', 'range', 'color', 'file']

// Inside a text field Ctrl+Z and Ctrl+Y stay with the field's own undo.
export function isTextField(el) {
  if (!el) return false
  if (el.isContentEditable) return true
  const tag = String(el.tagName || '').toLowerCase()
  if (tag === 'textarea') return true
  if (tag === 'input') return !NOT_TEXT.includes(String(el.type || 'text').toLowerCase())
  return false
}

// What a key does: {cmd} to execute, {take: 'collapse' | 'backstage'} for
// the two keys the frame handles itself, or null when the key is not ours.
// ctx: {backstage: File tab open, inText: focus in a text field}.
export function shortcutFor(e, ctx = {}) {
  const key = String(e.key || '').toLowerCase()
  const ctrl = !!(e.ctrlKey || e.metaKey)
  const shift = !!e.shiftKey
  if (ctrl) {
    switch (key) {
      case 'n':
        return shift ? null : { cmd: { act: 'new' } }
      case 'o':
        return { cmd: { act: 'open' } }
      case 's':
        return { cmd: { act: shift ? 'saveAs' : 'save' } }
      case 'w':
        return { cmd: { act: 'close' } }
      case 'k':
        return { cmd: { act: 'find' } }
      case 'z':
      case 'y':
        if (ctx.inText) return null
        return { cmd: { act: key === 'y' || shift ? 'redo' : 'undo' } }
      case '=':
      case '+':
        return { cmd: { act: 'zoom:in' } }
      case '-':
        return { cmd: { act: 'zoom:out' } }
      case '0':
        return { cmd: { act: 'zoom:reset' } }
      case 'f1':
        return { take: 'collapse' }
    }
    return null
  }
  if (key === 'f3') return { cmd: { act: 'find' } }
  if (key === 'f1') return { cmd: { go: 'help' } }
  if (key === 'escape' && ctx.backstage) return { take: 'backstage' }
  return null
}
