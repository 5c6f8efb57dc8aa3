// Data checks of the built-in AHSP database DB and of the codes the rest of the application
// relies on. Run: node --test tests/node/
import { test, describe } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, dirname } from 'node:path'
import { fileURLToPath } from 'node:url'
import { execFileSync } from 'node:child_process'
import { DB } from '../../../ui/legacy/ahsp-db.js'
import { readTsv } from '../../../tools/data/lib/tsv.js'
import { loadTables, buildDB, DATA_DIR } from '../../../tools/data/lib/build.js'

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..')
const code = i => DB.h[i][0]
const byCode = new Map(DB.a.map(a => [a[0], a]))
const itemOf = new Map(DB.h.map(h => [h[0], h]))
const comps = a => a[5].map(([i, q]) => [code(i), q])
const count = (list, f) => list.filter(f).length

describe('DB structure', () => {
  test('record with the four fields and the version tag', () => {
    assert.deepEqual(Object.keys(DB).sort(), ['a', 'd', 'h', 'v'])
    assert.equal(DB.v, 'JT-2026.2')
  })

  test('basic items are [code, name, unit, type] of non-empty texts', () => {
    assert.equal(DB.h.length, 815)
    for (const h of DB.h) {
      assert.equal(h.length, 4, JSON.stringify(h))
      for (const f of h) assert.ok(typeof f === 'string' && f.length > 0, JSON.stringify(h))
    }
  })

  test('analyses have 9 fields of the right kinds', () => {
    assert.equal(DB.a.length, 1136)
    for (const a of DB.a) {
      assert.equal(a.length, 9, a[0])
      assert.ok(typeof a[0] === 'string' && typeof a[1] === 'string' && typeof a[2] === 'string', a[0])
      assert.ok(Number.isInteger(a[3]) && a[3] >= 0 && a[3] < DB.d.length, a[0])
      assert.equal(typeof a[4], 'string', a[0])
      assert.ok(Array.isArray(a[5]), a[0])
      assert.equal(a[6], 0, a[0])
      assert.ok(a[7] === 1 || a[7] === 2, a[0])
      assert.ok(a[8] === 0 || a[8] === 4, a[0])
    }
  })
})

describe('basic items', () => {
  test('types', () => {
    for (const [t, n] of [
      ['A', 6],
      ['B', 706],
      ['C', 103],
    ])
      assert.equal(
        count(DB.h, h => h[3] === t),
        n,
        t,
      )
  })

  const families = [
    ['labour per hour L01 L02 L03 L08 L10', c => /^L\d\d$/.test(c), 5, 'A'],
    ['daily-work craftsman XL.01', c => c.startsWith('XL.'), 1, 'A'],
    ['materials M…', c => /^M\d/.test(c), 625, 'B'],
    ['equipment E…', c => /^E\d/.test(c), 96, 'C'],
    ['further materials XM.…', c => c.startsWith('XM.'), 41, 'B'],
    ['further equipment XE.…', c => c.startsWith('XE.'), 6, 'C'],
    ['finished work XA.…', c => c.startsWith('XA.'), 5, 'B'],
    ['lump-sum placeholders LS.…', c => c.startsWith('LS.'), 35, 'B'],
    ['ALB', c => c === 'ALB', 1, 'C'],
  ]
  for (const [label, f, n, type] of families) {
    test(`code family: ${label}`, () => {
      const items = DB.h.filter(h => f(h[0]))
      assert.equal(items.length, n)
      for (const h of items) assert.equal(h[3], type, h[0])
    })
  }

  test('every item belongs to one family', () => {
    const all = DB.h.filter(h => families.some(([, f]) => f(h[0])))
    assert.equal(all.length, DB.h.length)
  })

  test('labour items', () => {
    assert.deepEqual(
      DB.h.filter(h => /^L\d\d$/.test(h[0])).map(h => [h[0], h[1], h[2]]),
      [
        ['L01', 'Pekerja', 'jam'],
        ['L02', 'Tukang', 'jam'],
        ['L03', 'Mandor', 'jam'],
        ['L08', 'Mekanik', 'jam'],
        ['L10', 'Kepala Tukang', 'jam'],
      ],
    )
  })

  test('ALB', () =>
    assert.deepEqual(itemOf.get('ALB'), ['ALB', 'Alat bantu (nilai dalam rupiah)', 'Rp', 'C']))

  test('finished work names end with "(analisa " and the code of an analysis', () => {
    for (const h of DB.h.filter(x => x[0].startsWith('XA.'))) {
      const m = /\(analisa (.+)\)$/.exec(h[1])
      assert.ok(m, h[1])
      assert.ok(byCode.has(m[1]), m[1])
      assert.equal(byCode.get(m[1])[2], h[2], h[0] + ' unit')
    }
  })

  test('lump-sum placeholders: one per lump-sum analysis, its only component with coefficient 1', () => {
    const lumps = DB.a.filter(a => a[8] === 4)
    assert.deepEqual(
      DB.h
        .filter(h => h[0].startsWith('LS.'))
        .map(h => h[0])
        .sort(),
      lumps.map(a => 'LS.' + a[0]).sort(),
    )
    for (const a of lumps) assert.deepEqual(comps(a), [['LS.' + a[0], 1]], a[0])
  })

  test('units include the spellings the estimator expects', () => {
    const units = new Set(DB.h.map(h => h[2]))
    for (const u of [
      'buah',
      "m'",
      'jam',
      'kg',
      'batang',
      'm3',
      'liter',
      'm2',
      "bh/M'",
      'unit',
      'lembar',
      'titik',
      'ton',
      'ls',
    ]) {
      assert.ok(units.has(u), u)
    }
  })

  test('codes are unique', () => assert.equal(new Set(DB.h.map(h => h[0])).size, DB.h.length))

  test('every basic item is used by at least one analysis', () => {
    const used = new Set(DB.a.flatMap(a => a[5].map(([i]) => i)))
    assert.deepEqual(
      DB.h.filter((h, i) => !used.has(i)).map(h => h[0]),
      [],
    )
  })
})

describe('section labels', () => {
  const divisions = [
    [1, 'Umum', 4],
    [2, 'Drainase', 4],
    [3, 'Pekerjaan Tanah dan Geosintetik', 8],
    [4, 'Pekerjaan Preventif', 12],
    [5, 'Perkerasan Berbutir dan Perkerasan Beton Semen', 5],
    [6, 'Perkerasan Aspal', 7],
    [7, 'Struktur', 17],
    [8, 'Rehabilitasi Jembatan', 14],
    [9, 'Pekerjaan Harian dan Pekerjaan Lain-lain', 4],
    [10, 'Pekerjaan Pemeliharaan', 2],
  ]
  test('77 labels', () => assert.equal(DB.d.length, 77))
  test('form "Divisi <n> <division> · <n>.<m> <subsection>"', () => {
    for (const d of DB.d) assert.match(d, /^Divisi (\d+) .+ · \1\.\d+ .+$/, d)
  })
  for (const [n, name, c] of divisions) {
    test(`division ${n} ${name}: ${c} labels`, () => {
      const labels = DB.d.filter(d => d.startsWith(`Divisi ${n} ${name} · `))
      assert.equal(labels.length, c)
      assert.equal(
        count(DB.d, d => d.startsWith(`Divisi ${n} `)),
        c,
      )
    })
  }
  test('telling label', () =>
    assert.ok(DB.d.includes('Divisi 3 Pekerjaan Tanah dan Geosintetik · 3.1 Galian')))
  test('labels are unique and in division order', () => {
    assert.equal(new Set(DB.d).size, DB.d.length)
    const divs = DB.d.map(d => Number(/^Divisi (\d+)/.exec(d)[1]))
    assert.deepEqual(
      divs,
      [...divs].sort((x, y) => x - y),
    )
  })
})

describe('analyses', () => {
  test('units', () => {
    const units = [
      ['buah', 400],
      ["m'", 275],
      ['m3', 178],
      ['m2', 143],
      ['ton', 42],
      ['jam', 41],
      ['kg', 39],
      ['liter', 7],
      ['ls', 5],
      ['titik', 5],
      ['unit', 1],
    ]
    for (const [u, n] of units)
      assert.equal(
        count(DB.a, a => a[2] === u),
        n,
        u,
      )
    assert.equal(
      units.reduce((s, [, n]) => s + n, 0),
      DB.a.length,
    )
  })

  test('9619 components, 1 to 24 per analysis', () => {
    assert.equal(
      DB.a.reduce((s, a) => s + a[5].length, 0),
      9619,
    )
    const sizes = DB.a.map(a => a[5].length)
    assert.equal(Math.min(...sizes), 1)
    assert.equal(Math.max(...sizes), 24)
  })

  test('components point to basic items, each once, with finite coefficients not below 0', () => {
    for (const a of DB.a) {
      const seen = new Set()
      for (const [i, q] of a[5]) {
        assert.ok(Number.isInteger(i) && i >= 0 && i < DB.h.length, a[0])
        assert.ok(Number.isFinite(q) && q >= 0, `${a[0]} ${code(i)} ${q}`)
        assert.ok(!seen.has(i), `${a[0]} ${code(i)} twice`)
        seen.add(i)
      }
    }
    assert.ok(
      DB.a.some(a => a[5].some(([, q]) => q === 0)),
      'a coefficient may be 0',
    )
  })

  test('codes are unique', () => assert.equal(new Set(DB.a.map(a => a[0])).size, DB.a.length))

  test('section index never decreases', () => {
    for (let i = 1; i < DB.a.length; i++) assert.ok(DB.a[i][3] >= DB.a[i - 1][3], DB.a[i][0])
  })

  test('the first number of every code is its division', () => {
    for (const a of DB.a) {
      const div = /^Divisi (\d+)/.exec(DB.d[a[3]])[1]
      assert.equal(a[0].split('.')[0], div, a[0])
    }
  })

  test('the code begins with the number of its subsection', () => {
    for (const a of DB.a) {
      const sub = / · (\d+\.\d+) /.exec(DB.d[a[3]])[1]
      assert.ok(a[0] === sub || a[0].startsWith(sub + '.'), `${a[0]} in ${sub}`)
    }
  })

  test('every section label has analyses', () => {
    const used = new Set(DB.a.map(a => a[3]))
    assert.equal(used.size, DB.d.length)
  })

  test('lump-sum items: 35, with their note', () => {
    const lumps = DB.a.filter(a => a[8] === 4)
    assert.equal(lumps.length, 35)
    for (const a of lumps)
      assert.equal(a[4], 'Pekerjaan lump sum/harga paket: isi harga sesuai penawaran atau HPS.', a[0])
  })

  test('normative items: the 41 daily-work items 9.1.(1) to 9.1.(33)', () => {
    const norm = DB.a.filter(a => a[7] === 1)
    assert.equal(norm.length, 41)
    for (const a of norm) {
      assert.match(a[0], /^9\.1\.\((\d+)[a-z]?\)$/)
      const n = Number(/\((\d+)/.exec(a[0])[1])
      assert.ok(n >= 1 && n <= 33, a[0])
      assert.equal(a[8], 0, a[0])
      assert.equal(DB.d[a[3]], 'Divisi 9 Pekerjaan Harian dan Pekerjaan Lain-lain · 9.1 Pekerjaan Harian')
    }
    for (const c of ['9.1.(1)', '9.1.(33)']) assert.equal(byCode.get(c)[7], 1, c)
    assert.equal(
      count(DB.a, a => a[0].startsWith('9.1.')),
      41,
    )
  })

  test('notes', () => {
    const notes = {}
    for (const a of DB.a) notes[a[4]] = (notes[a[4]] || 0) + 1
    assert.equal(notes['Contoh lampiran memakai overhead & profit 15%.'], 6)
    const others = Object.keys(notes).filter(
      n => n && !n.startsWith('Pekerjaan lump sum') && !n.startsWith('Contoh lampiran'),
    )
    assert.equal(others.length, 1, 'one correction note')
    assert.equal(notes[others[0]], 1)
    assert.equal(notes[''], 1136 - 35 - 6 - 1)
  })

  test('ALB: used by 16 analyses, 15000 in 8.3.(1a)', () => {
    const alb = DB.h.findIndex(h => h[0] === 'ALB')
    assert.equal(
      count(DB.a, a => a[5].some(([i]) => i === alb)),
      16,
    )
    assert.deepEqual(
      comps(byCode.get('8.3.(1a)')).find(([k]) => k === 'ALB'),
      ['ALB', 15000],
    )
  })
})

describe('telling rows', () => {
  const rows = [
    [
      '3.1.(1)',
      'Galian Biasa',
      'm3',
      2,
      0,
      [
        ['L01', 0.0286092],
        ['L03', 0.0143045],
        ['E10', 0.0143045],
        ['E35', 0.0393227],
      ],
    ],
    ['9.1.(2)', 'Pekerja Biasa', 'jam', 1, 0, [['L01', 1]]],
    ['1.2', 'Mobilisasi', 'ls', 2, 4, [['LS.1.2', 1]]],
  ]
  for (const [c, name, unit, w, sr, cs] of rows) {
    test(c, () => {
      const a = byCode.get(c)
      assert.ok(a, c)
      assert.deepEqual([a[1], a[2], a[7], a[8]], [name, unit, w, sr])
      assert.deepEqual(comps(a), cs)
    })
  }
  test('E10 is an excavator, E35 a 10 t dump truck', () => {
    assert.equal(itemOf.get('E10')[1], 'Excavator')
    assert.match(itemOf.get('E35')[1], /dump truck.*10 ton/i)
  })
})

describe('codes the rest of the application names (tools/data/named-codes.tsv)', () => {
  const named = readTsv(join(DATA_DIR, 'named-codes.tsv'))
  const AREAS = new Set([
    'database',
    'AHSP picker',
    'templates',
    'price import',
    'validation',
    'reference prices',
    'schedule rules',
    'pay-item recipes',
    'detailed rebar',
    'technical documents',
    'knowledge base',
    'equipment hire rate',
    'productivity',
    'mobilisation and safety items',
    'cross-section workspace',
  ])
  const kinds = {
    analysis: r => {
      const a = byCode.get(r.code)
      assert.ok(a, `analysis ${r.code} (${r.area})`)
      if (r.unit) assert.equal(a[2], r.unit, `${r.code} unit`)
      if (r.name)
        assert.ok(
          a[1].toLowerCase().includes(r.name.toLowerCase()),
          `${r.code}: "${a[1]}" should name "${r.name}"`,
        )
    },
    basic: r => {
      const h = itemOf.get(r.code)
      assert.ok(h, `basic item ${r.code} (${r.area})`)
      if (r.unit) assert.equal(h[2], r.unit, `${r.code} unit`)
      if (r.name)
        assert.ok(
          h[1].toLowerCase().includes(r.name.toLowerCase()),
          `${r.code}: "${h[1]}" should name "${r.name}"`,
        )
    },
    'basic-exact': r => {
      const h = itemOf.get(r.code)
      assert.ok(h, `basic item ${r.code}`)
      assert.equal(h[1], r.name, r.code)
      if (r.unit) assert.equal(h[2], r.unit, `${r.code} unit`)
    },
    prefix: r =>
      assert.ok(DB.a.some(a => a[0].startsWith(r.code)) || DB.h.some(h => h[0].startsWith(r.code)), r.code),
    absent: r =>
      assert.ok(!byCode.has(r.code) && !itemOf.has(r.code), `${r.code} must not be in DB (${r.area})`),
  }
  for (const [kind, check] of Object.entries(kinds)) {
    test(kind, () => {
      const rows = named.filter(r => r.kind === kind)
      assert.ok(rows.length > 0)
      for (const r of rows) check(r)
    })
  }
  test('every row has a known kind and a known area', () => {
    for (const r of named) {
      assert.ok(kinds[r.kind], `${r.code}: kind ${r.kind}`)
      assert.ok(AREAS.has(r.area), `${r.code}: area ${r.area}`)
    }
  })
})

describe('names the rest of the application relies on', () => {
  const grade = name => Number((/fc'(\d+)/.exec(name) || [])[1])
  test('concrete grades of the pay-item recipes (CODE_FC) are in the names', () => {
    const fc = {
      '7.1.(1a2)': 50,
      '7.1.(2a1)': 45,
      '7.1.(2a2)': 45,
      '7.1.(3a2)': 40,
      '7.1.(5a1)': 30,
      '7.1.(5a2)': 30,
      '7.1.(5a3)': 30,
      '7.1.(5a4)': 30,
      '7.1.(6a)': 25,
      '7.1.(7a)': 20,
      '7.1.(8)': 15,
      '7.1.(10)': 10,
    }
    for (let i = 1; i <= 7; i++) fc[`7.1.(4a${i})`] = 35
    for (const [c, g] of Object.entries(fc)) assert.equal(grade(byCode.get(c)[1]), g, c)
  })

  test('search "galian" (AHSP picker): the shortest names containing the word', () => {
    const hits = DB.a
      .map(a => a[1])
      .filter(n => /galian/i.test(n) && !/^(pembongkaran|perbaikan|perawatan)/i.test(n))
    const shortest = hits.filter(n => n.length <= 17).sort((x, y) => x.length - y.length)
    assert.deepEqual(shortest, ['Galian Batu', 'Galian Biasa', 'Galian Batu Lunak'])
  })

  test('search "beton k-300" finds "Beton struktur, fc\'25 MPa"', () => {
    assert.ok(DB.a.some(a => a[1] === "Beton struktur, fc'25 MPa"))
  })

  test('hot mixes of the pay-item recipes and the hot-mix table of validation', () => {
    const mixes = [
      ['6.3.(4a1)', /ac-wc/i],
      ['6.3.(5a1)', /ac-bc/i],
      ['6.3.(6a1)', /ac-base/i],
      ['6.3.(3a)', /hrs-wc/i],
      ['6.3.(3b)', /hrs-base/i],
      ['6.3.(1a1)', /stone matrix|\bsma\b/i],
    ]
    for (const [c, re] of mixes) {
      assert.match(byCode.get(c)[1], re, c)
      assert.equal(byCode.get(c)[2], 'ton', c)
      assert.ok(
        comps(byCode.get(c)).some(([k]) => k === 'E01'),
        `${c} uses the AMP`,
      )
    }
  })

  test('equipment of the productivity, site-price and mobilisation helpers', () => {
    const eq = [
      ['E10', /exca/i],
      ['E35', /dump ?truck/i],
      ['E15', /loader/i],
      ['E13', /grader/i],
      ['E19', /roller/i],
      ['E02', /finisher/i],
      ['E01', /asphalt mixing/i],
      ['E41', /distributor/i],
      ['E80', /batching plant/i],
    ]
    for (const [c, re] of eq) {
      const h = itemOf.get(c)
      assert.ok(h && h[3] === 'C' && h[2] === 'jam', c)
      assert.match(h[1], re, c)
    }
  })
})

describe('generator', () => {
  test('the committed module is what the tables give', () => {
    assert.deepEqual(buildDB(loadTables()), JSON.parse(JSON.stringify(DB)))
  })

  test('regenerating gives the same bytes', () => {
    const dir = mkdtempSync(join(tmpdir(), 'tks-data-'))
    try {
      execFileSync(process.execPath, [join(ROOT, 'tools', 'data', 'gen-all.js'), '--out', dir], {
        stdio: 'pipe',
      })
      for (const f of ['ahsp-db.js', 'ikk-data.js']) {
        assert.ok(readFileSync(join(dir, f)).equals(readFileSync(join(ROOT, 'ui', 'legacy', f))), f)
      }
    } finally {
      rmSync(dir, { recursive: true, force: true })
    }
  })

  test('the header says which parts are illustrative, and claims nothing official', () => {
    const text = readFileSync(join(ROOT, 'ui', 'legacy', 'ahsp-db.js'), 'utf8')
    assert.match(text.slice(0, 2000), /ILLUSTRATIVE/)
    assert.doesNotMatch(text, /\bresmi\b|\bofficial\b/i)
  })
})
