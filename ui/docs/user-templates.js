// "Templat saya": edited wording kept on this device for the same document in
// every project. Read through the sanitiser like any stored edit.

import { sanitize } from './sanitize.js'

export const USER_TEMPLATES_KEY = 'taksora-jt-doc-tpl'

export function readUserTemplates(storage = globalThis.localStorage) {
  try {
    const v = JSON.parse(storage.getItem(USER_TEMPLATES_KEY) || '{}')
    if (!v || typeof v !== 'object' || Array.isArray(v)) return {}
    const out = {}
    for (const [id, t] of Object.entries(v))
      if (t && typeof t.html === 'string') out[id] = { html: sanitize(t.html), t: Number(t.t) || 0 }
    return out
  } catch {
    return {}
  }
}

export function writeUserTemplates(all, storage = globalThis.localStorage) {
  try {
    const clean = {}
    for (const [id, t] of Object.entries(all)) clean[id] = { html: sanitize(t.html), t: t.t }
    storage.setItem(USER_TEMPLATES_KEY, JSON.stringify(clean))
  } catch {
    /* full or unavailable: the template is simply not kept */
  }
}
