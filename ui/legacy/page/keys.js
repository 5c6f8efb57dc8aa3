// Keys of the whole page: Ctrl/Cmd+K finds, Alt+← goes back, Escape closes the topmost
// dialog that has a cancel or close button of a known id. Other dialogs handle Escape
// themselves or stay open (a confirmation question is never closed from here).

export const ESC_IDS = [
  'pmx',
  'prx',
  'hlx',
  'bsx',
  'bkx',
  'smx',
  'irx',
  'dxfx',
  'kx',
  'lgx',
  'ex',
  'anx',
  'pxx',
  'sshx',
]

export const topDialog = doc => {
  const all = doc.querySelectorAll('.ov')
  return all.length ? all[all.length - 1] : null
}

// p: doc, find(), back().
export function keysOn(p) {
  const doc = p.doc
  doc.addEventListener('keydown', e => {
    if ((e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'k' || e.key === 'K')) {
      e.preventDefault()
      p.find()
      return
    }
    if (e.altKey && !e.ctrlKey && !e.metaKey && e.key === 'ArrowLeft') {
      if (topDialog(doc)) return
      e.preventDefault()
      p.back()
      return
    }
    if (e.key !== 'Escape' || e.defaultPrevented) return
    const top = topDialog(doc)
    if (!top) return
    if (top.id === 'fnd') {
      top.remove()
      return
    }
    const btn = ESC_IDS.map(id => top.querySelector('#' + id)).find(Boolean)
    if (btn) {
      e.preventDefault()
      btn.click()
    }
  })
}
