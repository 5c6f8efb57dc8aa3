// Bill descriptions grow with their text where the engine cannot size a field to its content
// (WebKitGTK has no `field-sizing`); Enter ends the editing instead of breaking the line.

const sized = () => !!globalThis.CSS?.supports?.('field-sizing', 'content')

// Thousands of fields: all writes, then all reads, then all writes, so layout runs once.
function fit(all) {
  for (const ta of all) ta.style.height = 'auto'
  // The height set includes the borders (border-box), which the text's height does not.
  const heights = all.map(ta => ta.scrollHeight + ta.offsetHeight - ta.clientHeight)
  all.forEach((ta, k) => {
    ta.style.height = heights[k] + 'px'
  })
}

// The description fields of `root` (a view, or a block of bill rows filled later).
export function growTexts(root) {
  const all = [...root.querySelectorAll('textarea.ru')]
  const own = !sized()
  if (own) fit(all)
  for (const ta of all) {
    if (own) ta.addEventListener('input', () => fit([ta]))
    ta.addEventListener('keydown', e => {
      if (e.key === 'Enter' && !e.isComposing) {
        e.preventDefault()
        ta.blur()
      }
    })
  }
}

// Once per page: the fields of `main` are measured again when its width changes (window,
// side panes) or the frame switches the compact table, both of which move the line breaks.
export function watchTexts(main) {
  if (sized() || main.__texts) return
  main.__texts = true
  const win = main.ownerDocument.defaultView
  let timer = 0,
    width = main.clientWidth
  const again = () => {
    clearTimeout(timer)
    timer = setTimeout(() => fit([...main.querySelectorAll('textarea.ru')]), 120)
  }
  if (win.ResizeObserver)
    new win.ResizeObserver(() => {
      if (main.clientWidth === width) return
      width = main.clientWidth
      again()
    }).observe(main)
  new win.MutationObserver(again).observe(main.ownerDocument.documentElement, {
    attributes: true,
    attributeFilter: ['class'],
  })
}
