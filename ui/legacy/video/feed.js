// The optional remote list of videos: fetched once, a while after start, and only online.
// Every failure is silent; the last cached list (or the build configuration) stays.

import { feedClean } from './links.js'
import { vtStoreFeed } from './device.js'

export const FEED_AFTER_MS = 1500
export const FEED_ABORT_MS = 6000

export function feedUrl(url, now) {
  const u = new URL(url)
  u.searchParams.set('t', String(Math.floor(now / 3600000)))
  return u.href
}

// p: win (fetch, navigator, setTimeout), url, ls, onList(list) after a good reply.
export function vtFeed(p) {
  const win = p.win
  return new Promise(resolve => {
    win.setTimeout(async () => {
      if (!p.url || !win.navigator?.onLine || typeof win.fetch !== 'function') return resolve(null)
      const ctl = typeof win.AbortController === 'function' ? new win.AbortController() : null
      const stop = ctl ? win.setTimeout(() => ctl.abort(), FEED_ABORT_MS) : 0
      try {
        const res = await win.fetch(feedUrl(p.url, Date.now()), { cache: 'no-store', signal: ctl?.signal })
        const list = res.ok ? feedClean(await res.json()) : null
        if (list) {
          vtStoreFeed(p.ls, list)
          p.onList(list)
        }
        resolve(list)
      } catch {
        resolve(null)
      } finally {
        win.clearTimeout(stop)
      }
    }, FEED_AFTER_MS)
  })
}
