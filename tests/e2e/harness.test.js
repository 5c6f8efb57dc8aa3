// The harness's guard for a reused connection that the other side dropped: the call is
// asked once more on a fresh connection; any other failure is not asked again.
import assert from 'node:assert/strict'
import net from 'node:net'
import { test } from 'node:test'

import { retryOnReset } from './lib/harness.js'

test('a call that meets a reset or a close is asked once more; a refused one is not', async () => {
  // Each request meets the next of these, as a host would that dropped an idle
  // connection just as it was used again.
  const answers = ['reset', 'ok', 'close', 'ok', 'reset', 'reset']
  const server = net.createServer(socket => {
    socket.once('data', () => {
      const answer = answers.shift()
      if (answer === 'reset') socket.resetAndDestroy()
      else if (answer === 'close') socket.destroy()
      else socket.end('HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok')
    })
  })
  await new Promise(r => server.listen(0, '127.0.0.1', r))
  const url = `http://127.0.0.1:${server.address().port}/`
  let calls = 0
  const call = () => (calls++, fetch(url, { method: 'POST', body: '{}' }).then(r => r.text()))
  const guarded = () => ((calls = 0), retryOnReset(call))
  try {
    assert.deepEqual([await guarded(), calls], ['ok', 2], 'after a reset')
    assert.deepEqual([await guarded(), calls], ['ok', 2], 'after a close')
    await assert.rejects(guarded(), e => e.cause?.code === 'ECONNRESET')
    assert.equal(calls, 2, 'asked once more only')
  } finally {
    await new Promise(r => server.close(r))
  }
  await assert.rejects(guarded(), e => e.cause?.code === 'ECONNREFUSED')
  assert.equal(calls, 1)
})
