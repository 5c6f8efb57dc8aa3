// The earthwork core against an independent computation in Python (polygons
// between the ground and design lines by the shoelace formula, volumes by hand
// formulas) on random and sample surveys written the ways surveyors write them.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, dirname } from 'node:path'
import { fileURLToPath } from 'node:url'
import { fmtSta } from '../../../ui/shared/format.js'
import { sample, survey } from '../../../ui/shared/earthwork.js'

const ORACLE = join(dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'earthwork-reference.py')

function oracle(text, f) {
  const dir = mkdtempSync(join(tmpdir(), 'tj-ukur-'))
  try {
    const file = join(dir, 'ukur.csv')
    writeFileSync(file, text)
    return JSON.parse(
      execFileSync('python3', [ORACLE, file, String(f)], { encoding: 'utf8', maxBuffer: 1 << 26 }),
    )
  } finally {
    rmSync(dir, { recursive: true, force: true })
  }
}

// A small fixed-seed generator, so a failure can be reproduced.
function rng(seed) {
  let s = seed >>> 0
  return () => {
    s = (s + 0x6d2b79f5) >>> 0
    let t = s
    t = Math.imul(t ^ (t >>> 15), t | 1)
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
  }
}

// Random stations: a rolling ground line and a road template with slopes at
// offsets of their own; now and then a station with ground points only.
function randomPoints(rand, stations, ground, design, groundOnly = 0.05) {
  const pts = []
  let sta = 0
  for (let i = 0; i < stations; i++) {
    sta += 5 + Math.round(rand() * 4) * 5
    const base = 100 + 3 * Math.sin(sta / 200)
    const grade = 100 + (rand() - 0.5) * 4
    const gx = new Set(),
      dx = new Set()
    while (gx.size < ground) gx.add(Math.round((rand() * 24 - 12) * 100) / 100)
    while (dx.size < design) dx.add(Math.round((rand() * 16 - 8) * 100) / 100)
    for (const x of gx) pts.push({ sta, x, g: base + (rand() - 0.5) * 2, d: null })
    if (rand() < groundOnly) continue
    for (const x of dx) pts.push({ sta, x, g: null, d: grade - Math.abs(x) * 0.02 })
  }
  return pts
}

const dot = v => (v == null ? '' : v.toFixed(3))
const comma = v => dot(v).replace('.', ',')

// The same points in one of the forms surveyors send.
const FORMS = {
  semicolonComma: p => [fmtSta(p.sta), comma(p.x), comma(p.g), comma(p.d)].join(';'),
  tab: p => [String(p.sta), dot(p.x), dot(p.g), comma(p.d)].join('\t'),
  commaPoint: p => [fmtSta(p.sta), dot(p.x), dot(p.g), dot(p.d)].join(','),
}

function write(pts, form, { crlf = false, bom = false, header = false, junk = false } = {}) {
  const lines = pts.map(FORMS[form])
  if (junk) {
    lines.splice(3, 0, '# diukur ulang 12/3', '')
    lines.splice(10, 0, 'STA;offset;tanah;rencana', '0+100;kiri;100;100', '0+100,1,100,35,100,31')
  }
  if (header) lines.unshift('STA;Offset;Tanah asli;Rencana')
  return (bom ? '\uFEFF' : '') + lines.join(crlf ? '\r\n' : '\n')
}

const close = (a, b, what) =>
  assert.ok(Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(b)), `${what}: ${a} ≠ ${b}`)

function agree(text, f) {
  const s = survey(text, f)
  const o = oracle(text, f)
  assert.equal(s.pts.length, o.points)
  assert.deepEqual(s.bad, o.bad)
  assert.equal(s.secs.length, o.secs.length)
  s.secs.forEach((x, i) => {
    const y = o.secs[i]
    close(x.sta, y.sta, 'station')
    assert.equal(x.ok, y.ok, 'usable at ' + x.sta)
    close(x.cut, y.cut, 'cut at ' + x.sta)
    close(x.fill, y.fill, 'fill at ' + x.sta)
  })
  close(s.vol.cut, o.cut, 'total cut')
  close(s.vol.fill, o.fill, 'total fill')
  close(s.vol.buang, o.buang, 'waste')
  close(s.vol.borrow, o.borrow, 'borrow')
  assert.equal(s.vol.ord.length, o.ord.length)
  s.vol.ord.forEach((x, i) => close(x.m, o.ord[i], 'ordinate ' + i))
  assert.equal(s.vol.bal.length, o.bal.length)
  s.vol.bal.forEach((b, i) => close(b, o.bal[i], 'balance point ' + i))
  return s
}

test('the sample survey agrees with the oracle', () => {
  for (const f of [1, 1.2]) agree(sample(), f)
})

test('random surveys in every file form agree with the oracle', () => {
  const cases = [
    ['semicolonComma', { crlf: true, bom: true, header: true, junk: true }],
    ['tab', { header: true }],
    ['commaPoint', { crlf: true, junk: true }],
    ['semicolonComma', {}],
  ]
  cases.forEach(([form, opts], i) => {
    const rand = rng(17 + i)
    const s = agree(write(randomPoints(rand, 60, 9, 5), form, opts), 1 + i * 0.1)
    assert.ok(s.usable.length > 40)
    if (opts.junk) assert.equal(s.bad.length, 3)
  })
})

test('a survey of 26,000 lines agrees with the oracle', () => {
  const pts = randomPoints(rng(2026), 2000, 9, 4, 0)
  assert.equal(pts.length, 26000)
  const text = write(pts, 'semicolonComma', { crlf: true, bom: true, header: true })
  assert.equal(text.split('\r\n').length, 26001)
  const s = agree(text, 1.15)
  assert.ok(s.vol.bal.length > 0, 'the random mass line crosses zero')
})
