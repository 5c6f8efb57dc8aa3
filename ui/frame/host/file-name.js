// File names proposed by the save dialogs. No DOM.

import { cutText } from '../../shared/text.js'

export const PROJECT_EXT = '.taksorajt'

// Characters no file system takes in a name, and control characters.
const UNSAFE = /[\\/:*?"<>|\u0000-\u001f]+/g

export function safeName(name) {
  const clean = String(name ?? '')
    .replace(UNSAFE, ' ')
    .replace(/\s+/g, ' ')
    .trim()
  return cutText(clean || 'Proyek Taksora', 80)
}

export const projectFileName = title => safeName(title) + PROJECT_EXT
