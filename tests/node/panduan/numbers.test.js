// Every figure the user guide marks (<span class="n" data-k="…">) against the
// code and data it describes, so that the guide cannot drift from what the
// application computes. A marked figure without a check, or a check whose
// figure has left the guide, fails too.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { readFileSync } from 'node:fs'
import { join, dirname } from 'node:path'
import { fileURLToPath } from 'node:url'

import { DB } from '../../../ui/legacy/ahsp-db.js'
import { IKK } from '../../../ui/legacy/ikk-data.js'
import { TPL } from '../../../ui/legacy/tpl-data.js'
import { TABS } from '../../../ui/legacy/page/tab-ids.js'
import { ALP, SWD, sewaCalc } from '../../../ui/legacy/cost/hire.js'
import { PRD_DEFAULT } from '../../../ui/legacy/cost/prod.js'
import { mixOf } from '../../../ui/legacy/takeoff/section.js'
import { wBesi } from '../../../ui/legacy/takeoff/rebar.js'
import { UNDO_MAX } from '../../../ui/legacy/api/undo.js'
import { JD, jdEdit } from '../../../ui/legacy/plan/settings.js'
import { TER } from '../../../ui/legacy/sched/terms.js'
import { monKrit } from '../../../ui/legacy/exec/mon.js'
import { penWarn } from '../../../ui/legacy/exec/offer.js'
import { overLimit } from '../../../ui/legacy/exec/rev.js'
import { rnd } from '../../../ui/legacy/price/auto.js'
import { MIX } from '../../../ui/bim/model/mix.js'
import { ROAD_RANGE, BRIDGE_RANGE } from '../../../ui/bim/transfer/transfer.js'
import { DENSITY, IRI_LIMITS, kondisiIRI, overlayIRI } from '../../../ui/nil/nil-core.js'

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..')
const src = path => readFileSync(join(ROOT, path), 'utf8')
const GUIDE = src('ui/panduan/panduan.html')

// "1.136" → 1136, "2,315" → 2.315.
const idNum = text => {
  const t = String(text).trim()
  assert.match(t, /^-?\d{1,3}(\.\d{3})*(,\d+)?$|^-?\d+(,\d+)?$/, `bukan angka Indonesia: ${t}`)
  return Number(t.replace(/\./g, '').replace(',', '.'))
}
// "25, 50, 75, 100" or "1, 10, 100, atau 1.000" → numbers.
const idList = text =>
  String(text)
    .split(/,\s+(?:atau\s+)?|\s+atau\s+/)
    .map(idNum)

// One number a source file states through a pattern; every match must agree.
function stated(path, re) {
  const all = [...src(path).matchAll(new RegExp(re, 'g'))]
  assert.ok(all.length, `${re} tidak ada di ${path}`)
  const values = [...new Set(all.map(m => m.slice(1).join('|')))]
  assert.equal(values.length, 1, `${path} menyebut ${re} dengan nilai berbeda: ${values}`)
  return values[0].split('|').map(Number)
}

// The rebar-to-concrete rules: every check whose message names kg/m³ of concrete.
function concreteRatio() {
  const text = ['concrete', 'road'].map(f => src('ui/legacy/valid/tech/' + f + '.js')).join('\n')
  const all = [...text.matchAll(/ratio < (\d+) \|\| ratio > (\d+)\)[\s\S]{0,600}?kg\/m³ beton/g)]
  assert.ok(all.length >= 2, 'aturan rasio besi beton tidak ditemukan')
  const values = [...new Set(all.map(m => m[1] + '-' + m[2]))]
  assert.equal(values.length, 1, 'aturan rasio besi berbeda-beda: ' + values)
  return values[0].split('-').map(Number)
}

const close = (a, b) => Math.abs(a - b) < 1e-9 * Math.max(1, Math.abs(b))

const regencies = () => Object.values(IKK).reduce((n, [, list]) => n + list.length, 0)

// key → check(text as shown in the guide)
const CHECKS = {
  'app.version': t => {
    assert.equal(t, src('CMakeLists.txt').match(/project\(\S+ VERSION (\S+)/)[1])
    assert.equal(t, JSON.parse(src('package.json')).version)
  },
  'db.version': t => assert.equal(t, DB.v),
  'db.items': t => assert.equal(idNum(t), DB.a.length),
  'db.norm': t => assert.equal(idNum(t), DB.a.filter(a => /^9\.1\./.test(a[0])).length),
  'db.ls': t => assert.equal(idNum(t), DB.a.filter(a => a[8] === 4).length),
  'ikk.count': t => assert.equal(idNum(t), regencies()),
  'tpl.count': t => assert.equal(idNum(t), Object.keys(TPL).length),
  'tabs.count': t => assert.equal(idNum(t), TABS.length),
  'undo.max': t => assert.equal(idNum(t), UNDO_MAX),
  'ver.minutes': t =>
    assert.equal(idNum(t), stated('ui/legacy/persist/versions.js', 'AUTO_GAP_MS = (\\d+)')[0] / 60000),
  // Asphalt densities: the volume calculator and the model's recipes agree.
  'dens.acwc': t => {
    assert.equal(idNum(t), mixOf('Laston Lapis Aus (AC-WC)').D)
    assert.equal(idNum(t), MIX['Laston AC-WC'].bj)
  },
  'dens.acbc': t => {
    assert.equal(idNum(t), mixOf('Laston Lapis Antara (AC-BC)').D)
    assert.equal(idNum(t), MIX['Laston AC-BC'].bj)
  },
  'dens.acbase': t => {
    assert.equal(idNum(t), mixOf('Laston Lapis Fondasi (AC-Base)').D)
    assert.equal(idNum(t), MIX['Laston AC-Base'].bj)
  },
  'dens.hrswc': t => {
    assert.equal(idNum(t), mixOf('Lataston Lapis Aus (HRS-WC)').D)
    assert.equal(idNum(t), MIX['Lataston HRS-WC'].bj)
  },
  'rebar.k': t => assert.ok(close(wBesi(1), idNum(t)), `${wBesi(1)} ≠ ${t}`),
  // The weight factor is the steel density times the area of a 1 mm bar.
  steel: t => assert.ok(Math.abs((idNum(t) * Math.PI) / 4e6 - wBesi(1)) < 1e-7),
  'rebar.lo': t => assert.equal(idNum(t), concreteRatio()[0]),
  'rebar.hi': t => assert.equal(idNum(t), concreteRatio()[1]),
  'mob.warn': t =>
    assert.ok(
      close(idNum(t) / 100, stated('ui/legacy/valid/tech/lump.js', 'mob > ([\\d.]+) \\* c\\.sub')[0]),
    ),
  'hire.items': t => assert.equal(idNum(t), Object.keys(ALP).length),
  'hire.i': t => assert.equal(idNum(t), SWD.i),
  'hire.c': t => assert.equal(idNum(t), SWD.C),
  'hire.w': t => assert.equal(idNum(t), SWD.W),
  // Insurance per hour with the machine price equal to its hours a year.
  'hire.ins': t => assert.ok(close(sewaCalc({ ...SWD, B: 1000, W: 1000 }).F, idNum(t))),
  'auto.from': t => {
    const from = idNum(t)
    assert.equal(rnd(from - 0.6), from - 1, 'rupiah penuh di bawahnya')
    assert.equal(rnd(from + 49), from)
    assert.equal(rnd(from + 51), from + 100)
  },
  'auto.step': t => {
    const step = idNum(t)
    assert.equal(rnd(12345), Math.round(12345 / step) * step)
  },
  'plan.jk': t => assert.equal(idNum(t), JD({ v2: true }).jk),
  'plan.hk': t => assert.equal(idNum(t), JD({ v2: true }).hk),
  'plan.jk5': t => assert.equal(idNum(t), JD(jdEdit({ v2: true }, 'pola', '5')).jk),
  'plan.hk5': t => assert.equal(idNum(t), JD(jdEdit({ v2: true }, 'pola', '5')).hk),
  'plan.ma': t => assert.equal(idNum(t), JD({ v2: true }).ma),
  'plan.cb': t => assert.equal(idNum(t), JD({ v2: true }).cb),
  'prod.tk': t => assert.equal(idNum(t), PRD_DEFAULT.Tk),
  cure: t =>
    assert.equal(idNum(t), stated('ui/legacy/plan/place.js', 'CURED\\.has\\(category\\) \\? (\\d+)')[0]),
  'set.oh': t => {
    assert.equal(idNum(t), stated('ui/legacy/tabs/set.js', 'DEFAULTS = \\{ oh: (\\d+)')[0])
    assert.equal(idNum(t), stated('ui/legacy/core/calc.js', "setNum\\('oh', (\\d+)\\)")[0])
  },
  ppn: t => {
    assert.equal(idNum(t), stated('ui/legacy/tabs/set.js', 'ppn: (\\d+), rhs')[0])
    assert.equal(idNum(t), stated('ui/legacy/core/calc.js', "setNum\\('ppn', (\\d+)\\)")[0])
  },
  'hsp.steps': t => {
    const steps = [...src('ui/legacy/tabs/set.js').matchAll(/\[(\d+), 'Ke Rp [\d.]+'\]/g)].map(m => +m[1])
    assert.deepEqual(idList(t), steps)
  },
  'ter.um': t => assert.equal(idNum(t), TER({}).um),
  'ter.ret': t => assert.equal(idNum(t), TER({}).ret),
  'ter.lag': t => assert.equal(idNum(t), TER({}).lag),
  'ter.tl': t => assert.deepEqual(idList(t), idList(TER({}).tl)),
  // Critical contract: more than k1 points late below the split, k2 from there.
  'mon.k1': t => {
    const k = idNum(t)
    assert.ok(monKrit(-(k + 0.01), 50) && !monKrit(-k, 50))
  },
  'mon.k2': t => {
    const k = idNum(t)
    assert.ok(monKrit(-(k + 0.01), 85) && !monKrit(-k, 85))
  },
  'mon.split': t => {
    const at = idNum(t)
    assert.ok(monKrit(-6, at - 0.01) === false && monKrit(-6, at) === true)
  },
  'offer.lo': t => {
    const r = idNum(t) / 100
    assert.equal(penWarn({ total: r - 0.001, hps: 1, r: r - 0.001 })[0], 'warn')
    assert.equal(penWarn({ total: r, hps: 1, r })[0], 'ok')
  },
  'offer.bond': t =>
    assert.match(penWarn({ total: 0.5, hps: 1, r: 0.5 })[1], new RegExp(`jaminan pelaksanaan menjadi ${t}%`)),
  'cco.limit': t => {
    const k = idNum(t) / 100
    assert.ok(!overLimit({ tb: k * 1e9, kon: 1e9 }) && overLimit({ tb: k * 1e9 + 1e3, kon: 1e9 }))
    assert.match(src('ui/docs/templates/cco.js'), new RegExp(`c\\.pct > ${t}\\b`))
  },
  'esk.a': t =>
    assert.equal(
      idNum(t),
      Number(
        stated(
          'ui/docs/templates/esk.js',
          "l: 'Koefisien tetap a', type: 'num', def: \\(\\) => '([\\d.]+)'",
        )[0],
      ),
    ),
  'esk.amax': t =>
    assert.equal(idNum(t), stated('ui/docs/templates/esk.js', 'const a = Math\\.min\\(([\\d.]+),')[0]),
  'bim.road.lo': t => assert.equal(idNum(t), ROAD_RANGE[0]),
  'bim.road.hi': t => assert.equal(idNum(t), ROAD_RANGE[1]),
  'bim.bridge.lo': t => assert.equal(idNum(t), BRIDGE_RANGE[0]),
  'bim.bridge.hi': t => assert.equal(idNum(t), BRIDGE_RANGE[1]),
  'sample.len': t => assert.match(src('ui/bim/view/empty.js'), new RegExp(`ruas jalan ${t} m`)),
  'sample.r': t => assert.match(src('ui/bim/view/empty.js'), new RegExp(`tikungan R ${t} m`)),
  'sample.span': t => assert.match(src('ui/bim/view/empty.js'), new RegExp(`gelagar PCI ${t} m`)),
  'kon.sheets': t =>
    assert.equal(idNum(t), [...src('ui/kon/kon-book.js').matchAll(/addSheet\(wb, '/g)].length),
  'iri.1': t => assert.ok(kondisiIRI(idNum(t) - 0.01) === 0 && kondisiIRI(idNum(t)) === 1),
  'iri.2': t => assert.ok(kondisiIRI(idNum(t) - 0.01) === 1 && kondisiIRI(idNum(t)) === 2),
  'iri.3': t => {
    assert.ok(kondisiIRI(idNum(t) - 0.01) === 2 && kondisiIRI(idNum(t)) === 3)
    assert.equal(IRI_LIMITS.length, 3)
  },
  'nil.density': t => assert.equal(idNum(t), DENSITY),
  'iri.overlay': t => assert.equal(overlayIRI(IRI_LIMITS[0]), idNum(t)),
  'iri.step': t => assert.ok(close(overlayIRI(IRI_LIMITS[0] + 1) - overlayIRI(IRI_LIMITS[0]), idNum(t))),
  'iri.max': t => assert.ok(overlayIRI(idNum(t)) !== null && overlayIRI(idNum(t) + 0.01) === null),
}

const marked = [...GUIDE.matchAll(/<span class="n" data-k="([^"]+)">([^<]*)<\/span>/g)].map(m => ({
  key: m[1],
  text: m[2],
}))

test('every figure the guide marks agrees with the code and data it describes', () => {
  const failures = []
  for (const { key, text } of marked) {
    const check = CHECKS[key]
    if (!check) {
      failures.push(`${key}: tidak ada pemeriksaan`)
      continue
    }
    try {
      check(text)
    } catch (e) {
      failures.push(`${key} = "${text}": ${e.message.split('\n')[0]}`)
    }
  }
  assert.deepEqual(failures, [])
})

test('every check still has its figure in the guide, and no mark is malformed', () => {
  const keys = new Set(marked.map(m => m.key))
  assert.deepEqual(
    Object.keys(CHECKS).filter(k => !keys.has(k)),
    [],
  )
  const spans = (GUIDE.match(/class="n"/g) || []).length
  assert.equal(spans, marked.length, 'a marked figure must be plain text inside its span')
})

test('the figures the issue names are stated in the guide', () => {
  const text = GUIDE.replace(/<[^>]+>/g, '')
  for (const phrase of [
    'AC-WC 2,315',
    'AC-BC 2,30',
    'AC-Base 2,30',
    'HRS-WC 2,23',
    '0,0061654 × d²',
    '40–250 kg/m³',
    '37 jenis alat',
    'lebih dari 5 %',
    '502 kabupaten',
    '41 mata pembayaran normatif',
    '35 mata pembayaran lump sum',
    '1.136 mata pembayaran',
  ])
    assert.ok(text.includes(phrase), phrase)
})
