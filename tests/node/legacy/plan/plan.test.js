import { describe, it } from 'node:test'
import assert from 'node:assert/strict'

import {
  plan,
  JD,
  jdEdit,
  lantaiN,
  capOf,
  siteCap,
  unitKind,
  cname,
  labName,
  gcat,
  calOf,
  crewTxt,
  topo,
} from '../../../../ui/legacy/plan/plan.js'
import { isLead } from '../../../../ui/legacy/plan/words.js'
import {
  bill,
  hsdOf,
  typ,
  A_PASANGAN,
  A_PLESTER,
  A_BETON,
  A_POMPA,
  A_MOB,
  A_SELIDIK,
  A_SMKK,
} from '../../fixtures/plan-db.js'

const pad = n => String(n).padStart(2, '0')
const ymd = d => d && `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`
const span = item => [item.s, item.e]

// One key worker (person-day unit), no foreman: oh = volume.
const A_GALI = { k: '3.1.(9)', n: 'Galian manual', s: 'm3', c: [{ k: 'L11', q: 1 }] }
const man = (n, unit = 'm2', code = 'L14') => ({ k: 'X.' + n, n, s: unit, c: [{ k: code, q: 1 }] })
const planOf = (rows, opts) => {
  const { c, env } = bill(rows, opts)
  return plan(c, env)
}

describe('settings', () => {
  it('reads a record without v2 only for its work pattern', () => {
    assert.deepEqual(JD({ hk: 5, jk: 8, ls: 500, mode: 'kontrak' }), {
      hk: 5,
      jk: 7,
      kt: 0,
      mx: 0,
      ls: 0,
      ma: 2,
      cb: 30,
      mode: 'ideal',
    })
    assert.equal(JD(undefined).hk, 6)
    assert.equal(JD({ v2: 1, ls: 500, mode: 'kontrak' }).ls, 500)
  })

  it('stores edits as whole numbers on the merged record', () => {
    const cases = [
      ['pola', '5', { hk: 5, jk: 8 }],
      ['pola', '6', { hk: 6, jk: 7 }],
      ['kt', -3.6, { kt: 0 }],
      ['ls', 14000.4, { ls: 14000 }],
      ['tm', ' 2026-01-05 ', { tm: '2026-01-05' }],
      ['mode', 'kontrak', { mode: 'kontrak' }],
    ]
    for (const [field, value, want] of cases) {
      const J = jdEdit({ hk: 5 }, field, value)
      assert.equal(J.v2, 1)
      for (const k in want) assert.equal(J[k], want[k], field)
    }
  })

  it('derives caps from the work area', () => {
    const cases = [
      [{}, 1, 10, 0],
      [{ ls: 14000 }, 1, 20, 150],
      [{ ls: 100 }, 1, 10, 25],
      [{ ls: 12 }, 1, 2, 6],
      [{ ls: 400, lt: 2, ap: 20 }, 2, 10, 50],
      [{ ls: 14000, mx: 3, cs: 40 }, 1, 3, 40],
      [{ ls: 400, lt: 0.3 }, 1, 20, 100],
    ]
    for (const [set, floors, cap, site] of cases) {
      const J = JD({ v2: 1, ...set })
      assert.deepEqual([lantaiN(J), capOf(J), siteCap(J)], [floors, cap, site], JSON.stringify(set))
    }
  })
})

describe('names and word rules', () => {
  it('normalises labour names', () => {
    const cases = [
      ['Mandor', 'Mandor'],
      ['Kepala Tukang', 'Kepala tukang'],
      ['Pekerja Biasa', 'Pekerja'],
      ['Pembantu Tukang', 'Pekerja'],
      ['Pekerjaan tangan', 'Pekerjaan tangan'],
      ['Pembantu Juru Ukur', 'Pembantu juru ukur'],
      ['Juru Ukur', 'Juru ukur'],
      ['Operator Terampil', 'Operator'],
      ['Tenaga Ahli K3', 'Tenaga Ahli K3'],
      ['Tukang Las', 'Tukang besi'],
      ['Tukang Tembok', 'Tukang batu'],
      ['Tukang Pelitur', 'Tukang cat'],
      ['Tukang Ubin', 'Tukang keramik'],
      ['Tukang', 'Tukang (umum)'],
      ['Sopir', 'Sopir'],
    ]
    for (const [name, want] of cases) assert.equal(labName(name), want, name)
  })

  it('names components from their own name, the basic item or the code', () => {
    const env = { hsdOf, typ }
    assert.equal(cname({ k: 'L02' }, env), 'Tukang batu')
    assert.equal(cname({ k: 'L01', n: 'Pekerja Biasa' }, env), 'Pekerja')
    assert.equal(
      cname({ k: 'Kost-3', n: 'Tukang las khusus' }, { hsdOf, typ: () => 'A' }),
      'Tukang las khusus',
    )
    assert.equal(cname({ k: 'E99' }, env), 'E99')
  })

  it('classifies units', () => {
    for (const [unit, want] of [
      ['Jam', 'jam'],
      ['hari', 'hari'],
      ['OH', ''],
      ['unit-hari', 'hari'],
      [undefined, ''],
    ])
      assert.equal(unitKind(unit), want)
  })

  it('tells lead from support equipment by whole words', () => {
    const cases = [
      ['Vibratory Roller', true],
      ['Concrete Vibrator', false],
      ['Truck Crane 5 Ton', true],
      ['Truck Mixer', false],
      ['Dump Truck Tronton 10 Ton', false],
      ['Asphalt Mixing Plant (AMP)', true],
      ['AMP', true],
      ['Lampu sorot', false],
      ['Water Tank Truck', false],
      ['Jackhammer', true],
      ['Stamper', true],
      ['Pile Driver + Hammer', true],
      ['Tongkang + Crane', false],
      ['Crane on Track', true],
    ]
    for (const [name, want] of cases) assert.equal(isLead(name), want, name)
  })

  it('lets a vibratory roller and a truck crane lead their analyses', () => {
    const roll = {
      k: '5.1',
      n: 'Pemadatan',
      s: 'm3',
      c: [
        { k: 'E35', q: 0.5 },
        { k: 'E19', q: 3.5 },
        { k: 'L01', q: 0.1 },
      ],
    }
    const lift = {
      k: '7.4',
      n: 'Pemasangan gelagar',
      s: 'buah',
      c: [
        { k: 'E49', q: 3 },
        { k: 'E100', q: 2 },
      ],
    }
    const P = planOf([
      { a: roll, v: 100 },
      { a: lift, v: 10 },
    ])
    assert.deepEqual(
      P.it.map(x => x.A.key.n),
      ['Vibratory Roller', 'Truck Crane 5 Ton'],
    )
    assert.equal(P.it[0].A.oh, 50)
  })

  it('categorises sections, first match winning', () => {
    const cases = [
      ['Divisi 5 – Perkerasan Berbutir dan Beton Semen', 'struktur'],
      ['Divisi 6 – Perkerasan Lantai Jembatan dan Oprit', 'atas'],
      ['Pekerjaan Lain-lain', 'luar'],
      ['Divisi 10 – Pemeliharaan Rutin Jalan', 'pelihara'],
      ['Divisi 1 – Umum', 'persiapan'],
      ['Lumpsum', 'persiapan'],
      ['Land Clearing', 'bersih'],
      ['Kolom', 'lain'],
    ]
    for (const [name, want] of cases) assert.equal(gcat(name), want, name)
  })
})

describe('crews and durations', () => {
  it('suggests crews from the coefficients and the caps', () => {
    const cases = [
      ['foreman ratio 4, oh 10', A_PASANGAN, 10, {}, 4, 3],
      ['area 14000: cap 20, site share ⌊75 ÷ 1,75⌋ = 42', A_PASANGAN, 10, { ls: 14000 }, 4, 3],
      ['site capacity 6: ⌊3 ÷ 1,75⌋', A_PASANGAN, 10, { cs: 6 }, 1, 10],
      ['key-worker cap 2', A_PASANGAN, 10, { mx: 2 }, 2, 5],
      ['hourly labour: 7 h = 1 person-day, foreman ratio 10', A_PLESTER, 10, {}, 10, 1],
      ['no foreman: one key worker', A_GALI, 10, {}, 1, 10],
      ['300 m³ pour: oh max(2, 300 ÷ 30)', A_BETON, 300, {}, 2, 5],
      ['pour capacity 60', A_BETON, 300, { cb: 60 }, 2, 3],
      ['pour with 3 units', A_BETON, 300, { ma: 3 }, 3, 4],
    ]
    for (const [name, a, v, set, crew, days] of cases) {
      const item = planOf([{ a, v }], { jd: { v2: 1, ...set } }).it[0]
      assert.deepEqual([item.sugN, item.sug, item.n, item.D], [crew, days, crew, days], name)
    }
  })

  it("keeps the pouring row's figures", () => {
    const { A } = planOf([{ a: A_BETON, v: 300 }]).it[0]
    assert.equal(A.key.n, 'Batching Plant')
    assert.equal(A.mech, 1)
    assert.equal(A.oh, 10)
    assert.equal(A.prod, 30)
  })

  it('puts a manual duration before a given crew before the suggestion', () => {
    const cases = [
      [{ d: 2 }, 5, 2],
      [{ n: 3 }, 3, 4],
      [{ d: 2, n: 3 }, 5, 2],
    ]
    for (const [fields, n, D] of cases) {
      const item = planOf([{ a: A_PASANGAN, v: 10, ...fields }]).it[0]
      assert.deepEqual([item.n, item.D, item.sugN, item.sug], [n, D, 4, 3], JSON.stringify(fields))
    }
  })

  it('caps an equipment-only row at the contract work days', () => {
    const contract = planOf([{ a: A_POMPA, v: 400 }], { jd: { v2: 1, mode: 'kontrak', kt: 30 } }).it[0]
    assert.deepEqual([contract.sug, contract.D, contract.sugN], [40, 25, 0])
    assert.equal(planOf([{ a: A_POMPA, v: 400 }]).it[0].D, 40)
  })

  it('leaves rows without analysis or volume unscheduled', () => {
    const P = planOf([
      { a: null, v: 5 },
      { a: A_PASANGAN, v: 0 },
      { a: A_PASANGAN, v: 10 },
    ])
    for (const item of P.it.slice(0, 2)) {
      assert.deepEqual([item.s, item.e, item.D, item.why, item.A], [0, 0, 0, '', null])
      assert.deepEqual([item.crew, item.eq], [[], []])
    }
    assert.deepEqual(span(P.it[2]), [1, 3])
    assert.ok(Math.abs(P.wk.reduce((a, b) => a + b, 0) - P.it[2].o.j) < 1e-6)
  })
})

describe('placement', () => {
  it('plans an empty bill as one empty week', () => {
    for (const jd of [undefined, { v2: 1, tm: '2026-03-23' }]) {
      const P = planOf([], { jd })
      assert.deepEqual([P.T, P.W, P.wk, P.wkTk, P.kal, P.ok], [0, 1, [0], [0], 0, true])
    }
  })

  it('follows the anchor of the section', () => {
    const anchor = { a: A_GALI, v: 4, d: 4, jm: 'm', s: 10 }
    const P = planOf([anchor, { a: A_GALI, v: 5, d: 5 }])
    assert.deepEqual(span(P.it[0]), [10, 13])
    assert.deepEqual(span(P.it[1]), [12, 16])
    assert.equal(P.it[1].why, 'bertahap mengikuti pekerjaan sebelumnya (mulai saat 50%)')

    const Q = planOf([anchor, { a: A_GALI, v: 1 }, { a: A_GALI, v: 2, d: 2 }])
    assert.deepEqual(span(Q.it[1]), [13, 13])
    assert.equal(Q.it[1].why, 'pekerjaan kecil, bersamaan akhir pekerjaan sebelumnya')
    assert.deepEqual(span(Q.it[2]), [14, 15])
  })

  it('honours the manual start modes', () => {
    const P = planOf([
      { a: A_GALI, v: 4, d: 4 },
      { a: A_GALI, v: 2, d: 2, jm: 'b' },
      { a: A_GALI, v: 3, d: 3, jm: 'u' },
      { a: A_GALI, v: 3, d: 3, jm: 'm', s: 2.6 },
    ])
    assert.deepEqual(P.it.map(span), [
      [1, 4],
      [1, 2],
      [5, 7],
      [3, 5],
    ])
    assert.deepEqual(
      P.it.slice(1).map(x => x.why),
      ['bersamaan (manual)', 'setelah sebelumnya (manual)', 'manual'],
    )
  })

  it('orders concrete work of a column section', () => {
    const P = planOf(
      [
        { a: man('Bekisting kolom'), v: 3, d: 3 },
        { a: man('Pembesian kolom', 'kg', 'L15'), v: 4, d: 4 },
        { a: A_BETON, v: 60, d: 3, u: "Beton kolom fc' 30" },
      ],
      { bag: [{ id: 'k', n: 'Kolom' }] },
    )
    assert.deepEqual(P.it.map(span), [
      [3, 5],
      [1, 4],
      [6, 8],
    ])
    assert.equal(P.it[2].why, 'setelah pembesian dan bekisting kolom selesai')
  })

  it('applies the building rules across sections', () => {
    const bag = [
      { id: 'r', n: 'Ringbalk' },
      { id: 'd', n: 'Dinding' },
    ]
    const P = planOf(
      [
        { a: man('Bekisting ringbalk'), v: 2, d: 2, b: 'r' },
        { a: man('Pasangan bata merah', 'm2', 'L12'), v: 10, d: 10, b: 'd' },
        { a: man('Plesteran dinding', 'm2', 'L12'), v: 6, d: 6, b: 'd' },
        { a: man('Acian dinding', 'm2', 'L12'), v: 3, d: 3, b: 'd' },
      ],
      { bag },
    )
    // Ring beam at 70 % of the wall; skim coat 7 days after the plaster
    // starts (13) and ending 7 days after it ends (16).
    assert.deepEqual(P.it.map(span), [
      [8, 9],
      [1, 10],
      [6, 11],
      [16, 18],
    ])
    assert.equal(P.it[0].why, 'setelah pasangan dinding ±70% (ring balk di atas dinding)')
    assert.equal(P.it[3].why, '7 hari setelah plesteran dimulai (plester harus kering)')
  })

  it("keeps practical columns out of the wall section's span", () => {
    const P = planOf(
      [
        { a: man('Pasangan bata merah', 'm2', 'L12'), v: 6, d: 6 },
        { a: man('Kolom praktis 11x11'), v: 9, d: 9 },
        { a: man('Pekerjaan kusen'), v: 2, d: 2 },
      ],
      { bag: [{ id: 'g1', n: 'Dinding' }] },
    )
    assert.deepEqual(P.it.map(span), [
      [1, 6],
      [4, 12],
      [7, 8],
    ])
    assert.deepEqual([P.gs[0].s, P.gs[0].e, P.T], [1, 8, 12])
  })

  it('starts sections by the work logic between them', () => {
    const cases = [
      [['Pekerjaan Persiapan', 'Pekerjaan Tanah'], 4, 'awal kelompok: saat umum/persiapan berjalan 30%'],
      [
        ['Struktur Bawah', 'Struktur Atas'],
        18,
        'awal kelompok: setelah struktur bawah selesai + 7 hari perawatan beton',
      ],
      [
        ['Beton Jembatan', 'Beton Pelat'],
        18,
        'awal kelompok: setelah kelompok struktur sebelumnya selesai + 7 hari perawatan beton',
      ],
      [['Kolom', 'Balok'], 11, 'awal kelompok: setelah kelompok sebelumnya selesai'],
      [['Pekerjaan Persiapan', 'Pekerjaan Harian'], 2, 'awal kelompok: saat umum/persiapan berjalan 10%'],
      [['Pekerjaan Tanah', 'Pekerjaan Persiapan'], 11, 'awal kelompok: setelah kelompok sebelumnya selesai'],
    ]
    for (const [names, start, why] of cases) {
      const bag = names.map((n, i) => ({ id: 'g' + i, n }))
      const P = planOf(
        [
          { a: A_GALI, v: 10, d: 10, b: 'g0' },
          { a: A_GALI, v: 2, d: 2, b: 'g1' },
        ],
        { bag },
      )
      assert.deepEqual([P.it[1].s, P.it[1].why], [start, why], names.join(' → '))
      assert.deepEqual(
        P.gs.map(g => g.bi),
        [0, 1],
      )
    }
  })

  it('shifts a row when the site is full', () => {
    const P = planOf(
      [
        { a: A_GALI, v: 30, d: 2 },
        { a: A_GALI, v: 30, d: 2, jm: 'b' },
      ],
      { jd: { v2: 1, cs: 20 } },
    )
    assert.deepEqual(P.it.map(span), [
      [1, 2],
      [3, 4],
    ])
    assert.equal(P.it[1].why, 'bersamaan (manual) · digeser karena kapasitas tenaga di lokasi penuh')
    assert.equal(P.cs, 20)
    const free = planOf([
      { a: A_GALI, v: 30, d: 2 },
      { a: A_GALI, v: 30, d: 2, jm: 'b' },
    ])
    assert.deepEqual(free.it.map(span), [
      [1, 2],
      [1, 2],
    ])
  })

  it('breaks a cycle at the smallest priority', () => {
    const cons = [[[[1], 'FS', 0, '']], [[[0], 'FS', 0, '']], []]
    assert.deepEqual(topo(cons, [0, 1, 2]), [2, 0, 1])
    assert.deepEqual(topo(cons, [5, 1, 2]), [2, 1, 0])
  })
})

describe('contract fitting', () => {
  const rows = [
    { a: A_GALI, v: 10 },
    { a: A_PASANGAN, v: 8 },
  ]
  const contract = kt => planOf(rows, { jd: { v2: 1, mode: 'kontrak', kt } })

  it('keeps one key worker when the slowest plan fits', () => {
    const P = contract(100)
    assert.deepEqual([P.t, P.ok, P.ideal, P.Tk], [Infinity, true, false, 85])
    assert.deepEqual(
      P.it.map(x => x.n),
      [1, 1],
    )
  })

  it('reports a contract time that even the largest crews miss', () => {
    const P = contract(2)
    assert.deepEqual([P.t, P.ok, P.Tk, P.T], [1, false, 1, 2])
    assert.deepEqual(
      P.it.map(x => [x.n, x.D]),
      [
        [10, 1],
        [8, 1],
      ],
    )
  })

  it('finds the smallest crews that fit', () => {
    const P = planOf([{ a: A_GALI, v: 10 }], { jd: { v2: 1, mode: 'kontrak', kt: 4 } })
    assert.deepEqual([P.Tk, P.t, P.ok, P.it[0].n, P.it[0].D, P.T], [3, 3, true, 4, 3, 3])
  })

  it('plans ideally in contract mode without a contract time', () => {
    const P = planOf(rows, { jd: { v2: 1, mode: 'kontrak' } })
    assert.deepEqual([P.t, P.ideal, P.ok], [null, true, true])
  })
})

describe('spread items', () => {
  it('spreads lump sums and the safety cost over the execution', () => {
    const cases = [
      [
        A_MOB,
        57,
        [1, 6],
        'awal pelaksanaan (mobilisasi alat, base camp, laboratorium); demobilisasi termasuk pada nilai yang sama',
      ],
      [A_SELIDIK, 10, [1, 10], 'awal pelaksanaan (penyelidikan tanah sebelum pekerjaan tanah dan fondasi)'],
      [A_SELIDIK, 30, [1, 14], 'awal pelaksanaan (penyelidikan tanah sebelum pekerjaan tanah dan fondasi)'],
      [{ ...A_MOB, k: '10.1.(28)' }, 20, [1, 20], 'sepanjang pelaksanaan'],
      [{ ...A_MOB, k: '10.2.(1)' }, 20, [1, 20], 'pemeliharaan rutin tersebar sepanjang masa kontrak'],
      [
        { ...A_MOB, k: '9.1.(2)' },
        20,
        [1, 20],
        'pekerjaan harian sesuai perintah direksi sepanjang pelaksanaan',
      ],
      [A_SMKK, 20, [1, 20], 'sepanjang waktu pelaksanaan (biaya penerapan SMKK)'],
    ]
    for (const [a, T, want, why] of cases) {
      const P = planOf([
        { a: A_GALI, v: T, d: T },
        { a, v: 1 },
      ])
      assert.equal(P.T, T)
      assert.deepEqual(
        [span(P.it[1]), P.it[1].D, P.it[1].why],
        [want, want[1] - want[0] + 1, why],
        a.k + ' T ' + T,
      )
    }
  })

  it('leaves a lump sum with a manual duration where it was placed', () => {
    const P = planOf([
      { a: A_GALI, v: 20, d: 20 },
      { a: A_MOB, v: 1, d: 2, jm: 'm', s: 5 },
    ])
    assert.deepEqual(span(P.it[1]), [5, 6])
  })
})

describe('resources and weeks', () => {
  it('counts people and machines per day', () => {
    const P = planOf([
      { a: A_PASANGAN, v: 10 },
      { a: A_PLESTER, v: 10, jm: 'm', s: 2 },
      { a: A_BETON, v: 300, jm: 'm', s: 1 },
    ])
    assert.equal(crewTxt(P.it[0].crew, P), '4 Pekerja, 2 Tukang batu, 1 Mandor')
    assert.equal(crewTxt(P.it[1].crew, P), '10 Pekerja, 5 Tukang batu, 1 Mandor')
    assert.equal(crewTxt(P.it[2].eq, P), '1 Batching Plant, 3 Truck Mixer, 2 Concrete Vibrator')

    const worker = P.res['L11|Pekerja'],
      hourly = P.res['L01|Pekerja'],
      mixer = P.res['E49|Truck Mixer']
    assert.deepEqual([worker.q, worker.peak, worker.day], [10, 4, { 1: 4, 2: 4, 3: 4 }])
    assert.deepEqual([hourly.q, hourly.s, hourly.t], [70 + 60, 'jam', 'A'])
    assert.deepEqual(hourly.day, { 1: 2, 2: 12, 3: 2, 4: 2, 5: 2 })
    assert.deepEqual([mixer.q, mixer.peak, mixer.t], [90, 3, 'C'])
    assert.ok(!('M12|Semen' in P.res))
    // Day 2: 4 + 2 + 1 masonry, 12 hourly Pekerja (plaster and pouring), 5 + 1 plaster.
    assert.deepEqual(P.wkTk, [25])
  })

  it('escapes names in crew texts', () => {
    assert.equal(
      crewTxt([['x', 2]], { res: { x: { n: 'Tukang <las> & "besi"' } } }),
      '2 Tukang &lt;las&gt; &amp; &quot;besi&quot;',
    )
  })

  it('counts weeks in blocks of work days without a calendar', () => {
    const P = planOf([{ a: A_GALI, v: 13, d: 13 }], { jd: { v2: 1, hk: 6 } })
    assert.deepEqual(
      [P.W, P.wof(6), P.wof(7), P.pos(7), P.posE(13), P.kal, P.cal],
      [3, 1, 2, 1, 13 / 6, 16, false],
    )
    assert.deepEqual([P.wlab(1), P.dt(1), P.t0], [null, null, undefined])
    const j = P.it[0].o.j
    assert.deepEqual(
      P.wk.map(x => Math.round((x / j) * 13)),
      [6, 6, 1],
    )
  })
})

describe('calendar', () => {
  it('skips Sundays, Saturdays of a five-day week and holidays', () => {
    const cases = [
      [{ tm: '2026-03-01' }, '2026-03-02'],
      [{ tm: '2026-03-01', lb: '2026-03-02' }, '2026-03-03'],
      [{ tm: '2026-03-01', lb: '2026-3-2; 2026-03-03,2026-03-02' }, '2026-03-04'],
      [{ tm: '2026-03-07', hk: 5 }, '2026-03-09'],
      [{ tm: '2026-03-07', hk: 6 }, '2026-03-07'],
    ]
    for (const [set, first] of cases)
      assert.equal(ymd(calOf(JD({ v2: 1, ...set }), 3).dts[1]), first, JSON.stringify(set))
  })

  it('has no calendar without a valid start date', () => {
    for (const tm of [undefined, '', '2026-02-30', '5-3-2026', '2026-03-05T10:00'])
      assert.equal(calOf(JD({ v2: 1, tm }), 5), null, String(tm))
  })

  // Europe/Berlin changes clocks on 29 March and 25 October 2026; the figures
  // are the same in every zone.
  it('numbers weeks by calendar days across daylight-saving changes', () => {
    const cases = [
      ['2026-03-23', '2026-03-28', '2026-03-30', '2026-04-05'],
      ['2026-10-19', '2026-10-24', '2026-10-26', '2026-11-01'],
    ]
    for (const [tm, day6, day7, week2end] of cases) {
      const P = planOf([{ a: A_GALI, v: 7, d: 7 }], { jd: { v2: 1, tm } })
      assert.equal(P.T, 7)
      assert.deepEqual([ymd(P.t0), ymd(P.dt(6)), ymd(P.dt(7)), P.dt(7).getHours()], [tm, day6, day7, 0])
      assert.deepEqual([P.wof(6), P.wof(7), P.W, P.kal], [1, 2, 2, 8], tm)
      assert.deepEqual([P.pos(1), P.pos(7), P.posE(6), P.posE(7)], [0, 1, 6 / 7, 8 / 7], tm)
      assert.deepEqual([ymd(P.wlab(2).a), ymd(P.wlab(2).b)], [day7, week2end])
      const j = P.it[0].o.j
      assert.deepEqual(
        P.wk.map(x => Math.round((x / j) * 7)),
        [6, 1],
      )
    }
  })
})
