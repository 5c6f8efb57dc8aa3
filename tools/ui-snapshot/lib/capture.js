// Reading a drawn view: wait until it has settled, then take the markup of
// its elements as the page holds them, and the values the page's script put
// into its fields (which markup does not show).

const QUIET_MS = 400
const SETTLE_MS = 30000
const REST_MS = 120000

// Resolves once none of the elements has changed for QUIET_MS (attributes,
// text and children, in the whole subtree), or after SETTLE_MS with false.
function settleIn([selectors, quiet, limit]) {
  return new Promise(resolve => {
    const targets = selectors.map(s => document.querySelector(s)).filter(Boolean)
    const start = performance.now()
    let timer = null
    const done = ok => {
      observer.disconnect()
      clearTimeout(timer)
      resolve(ok)
    }
    const arm = () => {
      clearTimeout(timer)
      if (performance.now() - start > limit) return done(false)
      timer = setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))), quiet)
    }
    const observer = new MutationObserver(arm)
    for (const t of targets)
      observer.observe(t, { subtree: true, childList: true, attributes: true, characterData: true })
    arm()
  })
}

// The markup of every element each selector finds, and below it every field whose live value is not
// the one its markup gives.
function readIn(selectors) {
  const fieldsOf = el => {
    const out = []
    el.querySelectorAll('input, select, textarea').forEach((f, i) => {
      let live, given
      if (f.type === 'checkbox' || f.type === 'radio') {
        live = String(f.checked)
        given = String(f.defaultChecked)
      } else if (f.tagName === 'SELECT') {
        const opts = [...f.options]
        const marked = opts.filter(o => o.defaultSelected).map(o => o.index)
        live = opts
          .filter(o => o.selected)
          .map(o => o.index)
          .join()
        given = (marked.length || f.multiple || !opts.length ? marked : [0]).join()
      } else {
        live = f.value
        given = f.defaultValue
      }
      if (live !== given) out.push(`${i}\t${f.tagName.toLowerCase()}\t${f.name || f.id || ''}\t${live}`)
    })
    return out
  }
  return selectors.map(s => {
    const els = [...document.querySelectorAll(s)]
    if (!els.length) return `== ${s}\n(none)\n`
    const fields = els.flatMap(fieldsOf)
    return (
      `== ${s}\n${els.map(el => el.outerHTML).join('\n')}\n` +
      (fields.length ? `== ${s} fields\n${fields.join('\n')}\n` : '')
    )
  })
}

// frame: a Playwright page or frame; answers whether it settled in time.
export const settle = (frame, selectors, quiet = QUIET_MS) =>
  frame.evaluate(settleIn, [selectors, quiet, SETTLE_MS])

export const read = async (frame, selectors) => (await frame.evaluate(readIn, selectors)).join('')

// The page is at rest: the frame has started, its sync has no write queued or
// running, the estimator's save status reads saved, and neither page has
// anything of its own still due (see `__snapDue`). Read in one turn of the
// frame page, so that nothing can start between the checks.
function restIn() {
  if (!window.__shell) return false
  const { syncer, state } = window.__shell
  const est = document.getElementById('legacy')?.contentWindow
  const frame = state.sync === 'err' || (!syncer.pending && state.sync !== 'busy')
  return frame && !window.__snapDue() && !est?.__snapDue?.() && !est?.document.querySelector('#svs.busy')
}

// Answers whether the page came to rest in time. Polled from here: a timeout
// set in the page to poll would itself count as due.
export async function atRest(page) {
  const end = Date.now() + REST_MS
  while (!(await page.evaluate(restIn))) {
    if (Date.now() > end) return false
    await new Promise(r => setTimeout(r, 100))
  }
  return true
}
