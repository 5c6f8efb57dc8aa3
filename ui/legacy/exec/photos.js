// Field-report photos: the page's cache in front of the photo store. Every call resolves;
// a store failure answers null and the caller decides what the user is told.

import { env } from '../persist/env.js'
import { vs } from '../kit/view-state.js'
import { redraw } from '../kit/drawn.js'
import { logFotoIds } from './log.js'

export const FOTO = {}
const tried = new Set()
let loading = false

export async function putFoto(id, url) {
  FOTO[id] = url
  try {
    return (await env.photos.put(id, url)) ? true : null
  } catch {
    return null
  }
}

export async function getFoto(id) {
  if (FOTO[id]) return FOTO[id]
  try {
    const url = await env.photos.get(id)
    // Only image data is ever shown; anything else in the store stays there unused.
    if (typeof url === 'string' && url.startsWith('data:image/')) return (FOTO[id] = url)
  } catch {
    /* placeholder */
  }
  return null
}

export async function delFoto(id) {
  delete FOTO[id]
  try {
    return env.photos.del ? ((await env.photos.del(id)) ? true : null) : null
  } catch {
    return null
  }
}

export const dropCached = id => delete FOTO[id]

// Loads the referenced photos neither cached nor tried before; `after` runs once when any
// arrived. A photo the store lacks is tried once per page load.
export async function ensureFotos(ids, after) {
  if (loading) return
  const want = ids.filter(id => !FOTO[id] && !tried.has(id))
  if (!want.length) return
  loading = true
  for (const id of want) tried.add(id)
  try {
    const got = await Promise.all(want.map(getFoto))
    if (got.some(Boolean) && after) after()
  } finally {
    loading = false
  }
}

// The field-report tab and the report tab show the photos once they are in.
export const fotosShown = log =>
  ensureFotos(logFotoIds(log), () => {
    if (vs.tab === 'lh' || vs.tab === 'lap') redraw()
  })
