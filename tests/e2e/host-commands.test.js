// The host's commands over the loopback transport (POST /ipc/<command>):
// JSON and raw bodies, percent-encoded headers, raw replies and the four
// reply statuses. Plain fetch against the real binary.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync, writeFileSync, existsSync, mkdirSync } from 'node:fs'
import { join } from 'node:path'
import { startHost } from './lib/harness.js'

let host, dir, base, token

before(async () => {
  host = await startHost()
  ;({ dir, base, token } = host)
})

after(() => host?.stop({ clean: true }))

// The loopback host's HTTP library percent-decodes header values once on
// arrival; escaping "%" hands the command the value as sent (the page
// object does the same).
const wire = headers =>
  Object.fromEntries(Object.entries(headers).map(([k, v]) => [k, String(v).replace(/%/g, '%25')]))

async function post(command, { json, raw, headers = {} } = {}) {
  const init = { method: 'POST', headers: { 'x-tj-token': token, ...wire(headers) } }
  if (raw !== undefined) {
    init.headers['content-type'] = 'application/octet-stream'
    init.body = raw
  } else {
    init.headers['content-type'] = 'application/json'
    init.body = JSON.stringify(json ?? {})
  }
  const res = await fetch(`${base}/ipc/${command}`, init)
  const type = res.headers.get('content-type') || ''
  const bytes = new Uint8Array(await res.arrayBuffer())
  return {
    status: res.status,
    type,
    bytes,
    get json() {
      return JSON.parse(new TextDecoder().decode(bytes))
    },
  }
}

test('project_new, project_put and project_entries round-trip JSON', async () => {
  const created = await post('project_new')
  assert.equal(created.status, 200)
  assert.match(created.type, /^application\/json/)
  const info = created.json
  assert.deepEqual(Object.keys(info), [
    'path',
    'title',
    'untitled',
    'created',
    'updated',
    'app_version',
    'entries',
  ])
  assert.equal(info.untitled, true)
  assert.ok(info.path.startsWith(join(dir, 'data', 'id.taksora.jalantara', 'belum-disimpan') + '/'))

  const value = JSON.stringify({ rab: [{ u: 'Galian tanah "biasa" — é 😀', v: 1.5 }], nl: 'a\nb' })
  const put = await post('project_put', {
    json: {
      entries: [
        { ns: 'legacy.ls', key: 'rab-jt-v1', value },
        ['legacy.idb.ver', '1', '{"t":1}'],
        ['legacyx', 'k', 'bukan anak'],
        { ns: 'legacy.ls', key: 'hapus', value: 'x' },
        ['legacy.ls', 'hapus', null],
      ],
    },
  })
  assert.equal(put.status, 200)
  assert.equal(new TextDecoder().decode(put.bytes), 'null')

  const rows = await post('project_entries', { json: { prefix: 'legacy' } })
  assert.equal(rows.status, 200)
  assert.deepEqual(rows.json, [
    { ns: 'legacy.idb.ver', key: '1', value: '{"t":1}' },
    { ns: 'legacy.ls', key: 'rab-jt-v1', value },
  ])
  const again = await post('project_info')
  assert.equal(again.json.entries, 3)
})

test('export_write takes the raw body and a percent-encoded x-path', async () => {
  const folder = join(dir, 'ekspor dan laporan')
  mkdirSync(folder)
  const target = join(folder, 'Laporan #1 100% Ruas Ëra — Jalan Ø.xlsx')
  const bytes = new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0x00, 0xff, 0x0a, 0x0d])
  const res = await post('export_write', { raw: bytes, headers: { 'x-path': encodeURIComponent(target) } })
  assert.equal(res.status, 200, new TextDecoder().decode(res.bytes))
  assert.deepEqual(new Uint8Array(readFileSync(target)), bytes)
  assert.equal(existsSync(join(folder, 'Laporan #1 100% Ruas Ëra — Jalan Ø.taksorajt-part')), false)

  const json = await post('export_write', { json: 'isi', headers: { 'x-path': encodeURIComponent(target) } })
  assert.equal(json.status, 400)
  assert.equal(json.json, 'Data ekspor tidak valid.')
})

test('project_put_blob stores raw bytes and project_get_blob returns them raw', async () => {
  const bytes = new Uint8Array(70000)
  for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 31) & 0xff
  const headers = { 'x-ns': encodeURIComponent('bim'), 'x-key': encodeURIComponent('ifc model é') }
  const stored = await post('project_put_blob', { raw: bytes, headers })
  assert.equal(stored.status, 200, stored.json)
  const got = await post('project_get_blob', { json: { ns: 'bim', key: 'ifc model é' } })
  assert.equal(got.status, 200)
  assert.match(got.type, /^application\/octet-stream/)
  assert.deepEqual(got.bytes, bytes)

  // A JSON null body deletes; the reply is then empty.
  const removed = await fetch(`${base}/ipc/project_put_blob`, {
    method: 'POST',
    headers: { 'x-tj-token': token, 'content-type': 'application/json', ...wire(headers) },
    body: 'null',
  })
  assert.equal(removed.status, 200)
  const none = await post('project_get_blob', { json: { ns: 'bim', key: 'ifc model é' } })
  assert.equal(none.status, 200)
  assert.equal(none.bytes.length, 0)

  const missing = await post('project_put_blob', { raw: bytes, headers: { 'x-ns': 'bim' } })
  assert.equal(missing.status, 400)
  assert.equal(missing.json, 'Header x-key tidak ada.')
})

test('read_file_bytes replies raw bytes', async () => {
  const path = join(dir, 'model jembatan é.ifc')
  const bytes = new Uint8Array([0x49, 0x53, 0x4f, 0x00, 0xff, 0x0a, 0x0d, 0x80])
  writeFileSync(path, bytes)
  const res = await post('read_file_bytes', { json: { path } })
  assert.equal(res.status, 200)
  assert.match(res.type, /^application\/octet-stream/)
  assert.deepEqual(res.bytes, bytes)
  const folder = await post('read_file_bytes', { json: { path: dir } })
  assert.equal(folder.status, 400)
  assert.equal(folder.json, 'Bukan file.')
})

test('an unknown command is 404, also when it differs only in case', async () => {
  for (const name of ['tidak_ada', 'Project_Info', 'PROJECT_INFO']) {
    const res = await post(name)
    assert.equal(res.status, 404, name)
    assert.equal(typeof res.json, 'string')
  }
})

test('an undecodable argument is 422 and changes nothing', async () => {
  const before = (await post('project_entries', { json: { prefix: '' } })).json
  const cases = [
    ['project_open', {}],
    ['project_open', { path: 5 }],
    ['project_put', { entries: [['legacy.ls', 'dua-elemen']] }],
    ['project_close', { discard: 'ya' }],
  ]
  for (const [command, args] of cases) {
    const res = await post(command, { json: args })
    assert.equal(res.status, 422, command)
    assert.equal(typeof res.json, 'string')
  }
  assert.deepEqual((await post('project_entries', { json: { prefix: '' } })).json, before)
})

test('a command error is 400 with the text as one JSON string', async () => {
  const path = join(dir, 'tidak-ada.taksorajt')
  const res = await post('project_open', { json: { path } })
  assert.equal(res.status, 400)
  assert.match(res.type, /^application\/json/)
  assert.equal(res.json, 'File tidak ditemukan: ' + path)

  const closed = await post('project_close', { json: { discard: true } })
  assert.equal(closed.status, 200)
  const noProject = await post('project_put', { json: { entries: [] } })
  assert.equal(noProject.status, 400)
  assert.equal(noProject.json, 'Belum ada file proyek yang dibuka.')
})

test('a command name is percent-decoded once', async () => {
  const cases = [
    ['project%5Finfo', 200],
    ['project%255Finfo', 404],
    ['project%25255Finfo', 404],
  ]
  for (const [name, status] of cases) {
    const res = await post(name)
    assert.equal(res.status === 400 ? 200 : res.status, status, name)
  }
  const slash = await fetch(`${base}/ipc%2Fproject_info`, {
    method: 'POST',
    headers: { 'x-tj-token': token, 'content-type': 'application/json' },
    body: '{}',
  })
  assert.equal(slash.status, 404)
})

test('an empty header value is a value, not a missing header', async () => {
  const empty = await post('export_write', { raw: new Uint8Array([1]), headers: { 'x-path': '' } })
  assert.equal(empty.status, 400)
  assert.equal(empty.json, 'Lokasi file tidak valid.')
  const missing = await post('export_write', { raw: new Uint8Array([1]) })
  assert.equal(missing.status, 400)
  assert.equal(missing.json, 'Lokasi file tidak ada.')
})
