import { test } from 'node:test'
import assert from 'node:assert/strict'
import { reduceImage, IMG_MAX_CHARS } from '../../../../ui/legacy/page/image.js'

// An encoder whose data URL grows with the pixel count, as JPEG text roughly does.
const encoder = charsPerPixel => {
  const calls = []
  const encode = async (w, h, q) => {
    calls.push([w, h, q])
    return 'data:image/jpeg;base64,' + 'x'.repeat(Math.round(w * h * charsPerPixel))
  }
  return { calls, encode }
}

test('a 4000 px photo comes out at most 1600 px and under the character limit', async () => {
  const { calls, encode } = encoder(0.3)
  const url = await reduceImage(4000, 3000, 1600, encode)
  assert.deepEqual(calls[0], [1600, 1200, 0.85])
  assert.ok(url.length < IMG_MAX_CHARS)
  for (let i = 1; i < calls.length; i++) {
    assert.equal(calls[i][0], Math.round(4000 * 0.4 * 0.8 ** i), 'each try shrinks by 0.8')
  }
  assert.ok(calls.length > 1 && calls.length <= 6)
})

test('small pictures are not enlarged, and the sixth try is kept even when still long', async () => {
  const small = encoder(0.1)
  await reduceImage(300, 300, 500, small.encode)
  assert.deepEqual(small.calls, [[300, 300, 0.85]])

  const huge = encoder(20)
  const url = await reduceImage(4000, 1000, 1600, huge.encode)
  assert.equal(huge.calls.length, 6)
  assert.equal(url.length, 'data:image/jpeg;base64,'.length + huge.calls[5][0] * huge.calls[5][1] * 20)

  const thin = encoder(0.1)
  await reduceImage(10000, 2, 1600, thin.encode)
  assert.deepEqual(thin.calls[0], [1600, 1, 0.85], 'a side never drops below one pixel')
})
