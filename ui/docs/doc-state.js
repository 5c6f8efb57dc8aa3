// What the document centre keeps in the project file under "docs": the typed
// field values (f), the edits of the previews (ed) and the extras (x: MC-0
// volumes, escalation indices, the register), read back tolerant of damage.
// No DOM here.

import { sanitize } from './sanitize.js'

export const NS = 'docs'

export const emptyExtras = () => ({ mc: {}, spk: { g: [] }, op: {}, esk: {}, reg: [] })

const parseJson = text => {
  try {
    const v = JSON.parse(text)
    return v && typeof v === 'object' && !Array.isArray(v) ? v : null
  } catch {
    return null
  }
}

// Edits from a file are outside input: only the allow-listed markup stays.
function cleanEdits(ed) {
  const out = {}
  for (const [id, e] of Object.entries(ed || {}))
    if (e && typeof e === 'object' && typeof e.html === 'string')
      out[id] = { html: sanitize(e.html), sig: String(e.sig ?? ''), t: Number(e.t) || 0 }
  return out
}

function extrasOver(x) {
  const out = { ...emptyExtras(), ...(x || {}) }
  for (const k of ['mc', 'spk', 'op', 'esk'])
    if (!out[k] || typeof out[k] !== 'object' || Array.isArray(out[k])) out[k] = emptyExtras()[k]
  if (!Array.isArray(out.reg)) out.reg = []
  out.reg = out.reg.filter(e => e && typeof e === 'object')
  return out
}

// {f, ed, x} of the stored entries; what is missing or unreadable starts empty.
export function readStored(entries) {
  const value = k => (entries || []).find(e => e.ns === NS && e.key === k)?.value
  const f = parseJson(value('f')) || {}
  for (const [k, v] of Object.entries(f)) if (!v || typeof v !== 'object' || Array.isArray(v)) delete f[k]
  return { f, ed: cleanEdits(parseJson(value('ed'))), x: extrasOver(parseJson(value('x'))) }
}
