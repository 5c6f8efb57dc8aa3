// The IFCZIP unpacker against archives made by Info-ZIP, and against crafted
// ones: offsets out of range, ZIP64 and encryption markers, inflation bombs.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, describe, it } from 'node:test'
import { deflateRawSync } from 'node:zlib'

import {
  ENCRYPTED,
  MAX_IFC_BYTES,
  NO_DIRECTORY,
  NO_IFC_ENTRY,
  TOO_BIG,
  ZIP64,
  unzipIfc,
  unzipIfcEntry,
} from '../../../../ui/bim/reader/ifczip.js'
import { zip } from '../../lib/bim-ifc.js'
import { SAMPLES } from '../../lib/bim-module.js'

const dir = mkdtempSync(join(tmpdir(), 'tj-ifczip-'))
after(() => rmSync(dir, { recursive: true, force: true }))

// Runs Info-ZIP in a folder of its own holding `files`; answers the archive
// bytes and what `unzip -l` lists in it.
function infoZip(name, files, level) {
  const at = join(dir, name)
  mkdirSync(at, { recursive: true })
  for (const [path, bytes] of Object.entries(files)) {
    mkdirSync(join(at, path, '..'), { recursive: true })
    writeFileSync(join(at, path), bytes)
  }
  execFileSync('zip', ['-q', '-X', '-' + level, '-r', '../' + name + '.zip', ...Object.keys(files)], {
    cwd: at,
  })
  const file = join(dir, name + '.zip')
  const listed = execFileSync('unzip', ['-Z1', file], { encoding: 'utf8' }).trim().split('\n')
  execFileSync('unzip', ['-l', file]) // fails on an archive Info-ZIP itself cannot read
  return { bytes: new Uint8Array(readFileSync(file)), listed }
}

const ifc = new Uint8Array(readFileSync(SAMPLES + 'DrainageSystem-1-1.ifc'))
const text = s => new TextEncoder().encode(s)

describe('archives made by Info-ZIP', () => {
  it('stored (-0) and best (-9) compression give the .ifc byte for byte', async () => {
    for (const level of ['0', '9']) {
      const { bytes, listed } = infoZip('lvl' + level, { 'model.ifc': ifc }, level)
      assert.deepEqual(listed, ['model.ifc'])
      assert.deepEqual(Buffer.from(await unzipIfc(bytes)), Buffer.from(ifc))
    }
  })

  it('a readme beside the model is passed over; macOS resource forks are too', async () => {
    const a = infoZip('readme', { 'readme.txt': text('Baca saya'), 'jalan/model.ifc': ifc }, '6')
    assert.deepEqual(a.listed.sort(), ['jalan/model.ifc', 'readme.txt'])
    assert.deepEqual(Buffer.from(await unzipIfc(a.bytes)), Buffer.from(ifc))

    const fork = infoZip('mac', { '__MACOSX/._x.ifc': text('\x00\x05\x16\x07 bukan ifc'), 'x.ifc': ifc }, '6')
    assert.ok(fork.listed.includes('__MACOSX/._x.ifc'))
    assert.deepEqual(Buffer.from(await unzipIfc(fork.bytes)), Buffer.from(ifc))

    const forkOnly = infoZip('mac2', { '__MACOSX/._x.ifc': text('garbage'), '._y.ifc': text('garbage') }, '6')
    await assert.rejects(unzipIfc(forkOnly.bytes), { message: NO_IFC_ENTRY })
  })

  it('two models: the first is read, and the answer says which of how many', async () => {
    const other = text('ISO-10303-21;\nHEADER;ENDSEC;DATA;ENDSEC;END-ISO-10303-21;\n')
    const a = infoZip('two', { 'a/jalan.ifc': ifc, 'b/jembatan.ifc': other, 'c.txt': text('x') }, '6')
    const first = a.listed.find(n => n.endsWith('.ifc'))
    const got = await unzipIfcEntry(a.bytes)
    assert.equal(got.count, 2)
    assert.equal(got.name, first)
    assert.deepEqual(Buffer.from(got.bytes), Buffer.from(first === 'a/jalan.ifc' ? ifc : other))
    const one = await unzipIfcEntry(infoZip('one', { 'model.ifc': ifc }, '0').bytes)
    assert.deepEqual([one.count, one.name], [1, 'model.ifc'])
  })

  it('an archive with only a .txt has no model', async () => {
    const { bytes } = infoZip('txt', { 'catatan.txt': text('tidak ada model') }, '9')
    await assert.rejects(unzipIfc(bytes), { message: NO_IFC_ENTRY })
  })
})

// Little-endian field writes into a copy of an archive.
function patched(bytes, edits) {
  const b = Buffer.from(bytes)
  for (const [at, size, v] of edits) b[size === 2 ? 'writeUInt16LE' : 'writeUInt32LE'](v, at)
  return new Uint8Array(b)
}
const endOf = b => Buffer.from(b).lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]))
const centralOf = b => Buffer.from(b).indexOf(Buffer.from([0x50, 0x4b, 0x01, 0x02]))

describe('crafted archives', () => {
  const good = zip([['m.ifc', ifc]])

  it('every offset and length out of range is refused as damaged', async () => {
    const end = endOf(good)
    const cd = centralOf(good)
    const cases = [
      ['directory offset past the end', [[end + 16, 4, good.length + 100]]],
      ['local header offset past the end', [[cd + 42, 4, good.length - 10]]],
      ['compressed size past the end', [[cd + 20, 4, good.length * 4]]],
      ['name longer than the directory', [[cd + 28, 2, 60000]]],
      ['local header missing', [[0, 4, 0]]],
    ]
    for (const [what, edits] of cases) {
      await assert.rejects(unzipIfc(patched(good, edits)), /^Error: Arsip ZIP rusak \(/, what)
    }
    await assert.rejects(unzipIfc(good.subarray(0, good.length - 22)), { message: NO_DIRECTORY })
    await assert.rejects(unzipIfc(new Uint8Array([0x50, 0x4b, 3, 4])), { message: NO_DIRECTORY })
  })

  it('ZIP64 markers and encrypted entries are refused clearly', async () => {
    const cd = centralOf(good)
    await assert.rejects(unzipIfc(patched(good, [[cd + 24, 4, 0xffffffff]])), { message: ZIP64 })
    await assert.rejects(unzipIfc(patched(good, [[endOf(good) + 10, 2, 0xffff]])), { message: ZIP64 })
    await assert.rejects(unzipIfc(patched(good, [[cd + 8, 2, 1]])), { message: ENCRYPTED })
  })

  it('an entry declared above 400 MiB is refused before it is inflated', async () => {
    const cd = centralOf(good)
    await assert.rejects(unzipIfc(patched(good, [[cd + 24, 4, MAX_IFC_BYTES + 1]])), { message: TOO_BIG })
  })

  it('an entry whose bytes do not match its CRC-32 is refused, stored or deflated', async () => {
    for (const [deflate, level] of [
      [false, '0'],
      [true, '9'],
    ]) {
      // by Info-ZIP, a byte of the model changed in place (same length, still a valid stream)
      const { bytes } = infoZip('crc' + level, { 'model.ifc': ifc }, level)
      const cd = centralOf(bytes)
      const crc = Buffer.from(bytes).readUInt32LE(cd + 16)
      await assert.rejects(
        unzipIfc(patched(bytes, [[cd + 16, 4, (crc ^ 1) >>> 0]])),
        { message: 'Arsip ZIP rusak (isi tidak cocok dengan CRC-32 yang tercatat).' },
        'deflate ' + deflate,
      )
    }
    // a stored entry with one byte of its data changed
    const stored = Buffer.from(zip([['m.ifc', ifc]], false))
    const at = stored.indexOf(Buffer.from('ISO-10303-21')) + 200
    stored[at] ^= 0x20
    await assert.rejects(unzipIfc(new Uint8Array(stored)), /isi tidak cocok dengan CRC-32/)
  })

  it('inflation stops at the cap and at the declared size, whichever comes first', async () => {
    // 8 MiB of zeros deflate to a few kilobytes
    const zeros = new Uint8Array(8 * 1024 * 1024)
    const bomb = zip([['bom.ifc', zeros]])
    await assert.rejects(unzipIfc(bomb, { max: 1024 * 1024 }), { message: TOO_BIG })
    // a size lied about: the inflater is stopped at the declared 1000 bytes
    const cd = centralOf(bomb)
    await assert.rejects(
      unzipIfc(patched(bomb, [[cd + 24, 4, 1000]])),
      /isi lebih besar dari ukuran yang tercatat/,
    )
    assert.ok(deflateRawSync(zeros).length < 20000)
    // damaged deflate data
    const broken = Buffer.from(zip([['x.ifc', ifc]]))
    broken.fill(0xff, 60, 200)
    await assert.rejects(unzipIfc(new Uint8Array(broken)), /Arsip ZIP rusak/)
  })
})
