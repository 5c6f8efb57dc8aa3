import { describe, it } from 'node:test'
import assert from 'node:assert/strict'

import { env } from '../../../../ui/legacy/persist/env.js'
import { photoStore } from '../../../../ui/legacy/persist/photo-store.js'
import { FOTO, putFoto, getFoto, delFoto, ensureFotos } from '../../../../ui/legacy/exec/photos.js'

// An IndexedDB factory whose every open fails.
const brokenIdb = {
  open() {
    const req = {}
    setTimeout(() => {
      req.error = new Error('blocked')
      req.onerror?.()
    })
    return req
  },
}

describe('photo store failures', () => {
  it('get, put and del resolve null when the database cannot be opened', async () => {
    const store = photoStore(brokenIdb)
    assert.deepEqual(
      await Promise.all([store.get('f1'), store.put('f1', 'data:image/jpeg;base64,A'), store.del('f1')]),
      [null, null, null],
    )
  })

  it('a photo the store refused is reported as not saved but stays in the cache', async () => {
    env.photos = { get: async () => null, put: async () => null, del: async () => null }
    assert.equal(await putFoto('f2', 'data:image/jpeg;base64,B'), null)
    assert.equal(FOTO.f2, 'data:image/jpeg;base64,B')
    env.photos = { get: async () => null, put: async () => true, del: async () => true }
    assert.equal(await putFoto('f3', 'data:image/jpeg;base64,C'), true)
    assert.equal(await delFoto('f3'), true)
    assert.equal(FOTO.f3, undefined)
    env.photos = { get: () => Promise.reject(new Error('x')), put: () => Promise.reject(new Error('x')) }
    assert.equal(await putFoto('f4', 'data:image/jpeg;base64,D'), null)
    assert.equal(await getFoto('f5'), null)
    assert.equal(await delFoto('f4'), null)
  })

  it('only image data from the store is shown', async () => {
    env.photos = { get: async id => (id === 'ok' ? 'data:image/png;base64,E' : 'javascript:alert(1)') }
    assert.equal(await getFoto('bad'), null)
    assert.equal(await getFoto('ok'), 'data:image/png;base64,E')
  })

  it('a missing photo is asked for once and draws nothing', async () => {
    let asked = 0,
      drawn = 0
    env.photos = {
      get: async id => {
        asked++
        return id === 'here' ? 'data:image/jpeg;base64,F' : null
      },
    }
    await ensureFotos(['gone'], () => drawn++)
    await ensureFotos(['gone'], () => drawn++)
    assert.deepEqual([asked, drawn], [1, 0])
    await ensureFotos(['gone', 'here'], () => drawn++)
    await ensureFotos(['gone', 'here'], () => drawn++)
    assert.deepEqual([asked, drawn], [2, 1])
  })
})
