// The estimator workspace's rules: navigation history, the find palette's filter, the tab
// neighbours, the video links with the remote list, the remote-list fetch, the hint bar.
import { test } from 'node:test'
import assert from 'node:assert/strict'

import { newNav, navStep, navBack, navPopped, STACK_MAX } from '../../../../ui/legacy/page/history.js'
import { findEntries, findFilter, findMove } from '../../../../ui/legacy/page/palette.js'
import { neighbours, TAB_ORDER, navFoot } from '../../../../ui/legacy/page/nav-bar.js'
import { TABS, isTab } from '../../../../ui/legacy/page/tab-ids.js'
import { missingViews } from '../../../../ui/legacy/page/views.js'
import '../../../../ui/legacy/assemble.js'
import { VTB_, vtTitle, chaptersFor } from '../../../../ui/legacy/video/chapters.js'
import { videoId, vtLink, vtMerge, feedClean, vtPhrase } from '../../../../ui/legacy/video/links.js'
import { VTCFG } from '../../../../ui/legacy/video/config.js'
import { vtFeed, feedUrl } from '../../../../ui/legacy/video/feed.js'
import { vtHint } from '../../../../ui/legacy/video/hint.js'
import { vtSeen, vtMarkSeen, VT_KEYS } from '../../../../ui/legacy/video/device.js'
import { vidHtml } from '../../../../ui/legacy/video/view.js'
import { fakeStorage } from '../../lib/fake-storage.js'

const ctx = (current, dialogOpen = false) => ({ current, isTab, dialogOpen })

test('history: first draw replaces, same tab does nothing, a new tab pushes the previous one', () => {
  const nav = newNav()
  assert.equal(navStep(nav, 'set'), 'replace')
  assert.equal(navStep(nav, 'set'), '')
  assert.equal(navStep(nav, 'rab'), 'push')
  assert.equal(navStep(nav, 'hsd'), 'push')
  assert.deepEqual(nav.stack, ['set', 'rab'])
  assert.equal(nav.t, 'hsd')
})

test('history: fifty-one tab changes keep a back stack of fifty, the oldest lost', () => {
  const nav = newNav()
  const order = TABS.map(t => t[0])
  navStep(nav, 'set')
  const seen = ['set']
  for (let i = 1; i <= 51; i++) {
    const tab = order[i % order.length] === nav.t ? order[(i + 1) % order.length] : order[i % order.length]
    navStep(nav, tab)
    seen.push(tab)
  }
  assert.equal(nav.stack.length, STACK_MAX)
  assert.deepEqual(nav.stack, seen.slice(1, 51))
})

test('history: going back pops the stack and the draw it causes pushes nothing', () => {
  const nav = newNav()
  navStep(nav, 'set')
  navStep(nav, 'rab')
  navStep(nav, 'vol')
  assert.equal(navBack(nav), 'rab')
  assert.equal(navStep(nav, 'rab'), 'moved')
  assert.deepEqual(nav.stack, ['set'])
  assert.equal(nav.pop, false)
  assert.equal(navBack(nav), 'set')
  navStep(nav, 'set')
  assert.equal(navBack(nav), null)
  assert.deepEqual(nav.stack, [])
})

test('history: the browser back and forward steps', () => {
  const nav = newNav()
  navStep(nav, 'set')
  navStep(nav, 'rab')
  navStep(nav, 'hsd')
  // Ignored: no tab, the current tab, an unknown tab, a dialog open.
  for (const [tab, c] of [
    [undefined, ctx('hsd')],
    ['hsd', ctx('hsd')],
    ['nope', ctx('hsd')],
    ['rab', ctx('hsd', true)],
  ])
    assert.equal(navPopped(nav, tab, c), null)
  assert.deepEqual(nav.stack, ['set', 'rab'])
  // Back: the stack's top is the tab, so it is popped; the draw pushes nothing.
  assert.equal(navPopped(nav, 'rab', ctx('hsd')), 'rab')
  assert.deepEqual(nav.stack, ['set'])
  assert.equal(navStep(nav, 'rab'), 'moved')
  // Forward: the current tab goes on the stack.
  assert.equal(navPopped(nav, 'hsd', ctx('rab')), 'hsd')
  assert.equal(navStep(nav, 'hsd'), 'moved')
  assert.deepEqual(nav.stack, ['set', 'rab'])
})

const titles = (q, list = findEntries()) => findFilter(list, q).map(e => e.t)

test('palette: every tab in tab order, then the fifteen commands', () => {
  const all = findEntries()
  assert.equal(all.length, 23 + 15)
  assert.deepEqual(
    all.slice(0, 23).map(e => e.tab),
    TAB_ORDER,
  )
  assert.deepEqual(all[0], { t: 'Proyek & pengaturan', s: 'Perencanaan', tab: 'set', sel: '' })
  assert.deepEqual(all[23 + 11], {
    t: 'Simpan file proyek',
    s: 'Perintah · Proyek & pengaturan',
    tab: 'set',
    sel: '#psave',
  })
  assert.deepEqual(findFilter(all, ''), all)
  assert.deepEqual(findFilter(all, '  '), all)
})

test('palette: filtering by normalised text and by word starts', () => {
  for (const q of ['kurva', 'KURVA', 'k u-r.v/a', 'ku rva'])
    assert.ok(titles(q).includes('Jadwal & Kurva S'), q)
  assert.deepEqual(titles('cet'), ['Cetak / simpan PDF laporan', 'Unduh laporan (HTML siap cetak)'])
  // The subtitle counts: "Perintah · Laporan" names the report commands too.
  assert.ok(titles('perintah · laporan').includes('Ekspor Excel lengkap (berumus)'))
  // Group names find the tabs of the group.
  assert.deepEqual(titles('kebutuhan'), ['Kebutuhan material', 'Kebutuhan tenaga kerja', 'Kebutuhan alat'])
  assert.deepEqual(titles('zzzz'), [])
  // Word start on a word with punctuation: "(HTML" normalises to "(html".
  assert.ok(titles('harga').includes('Isi harga dasar otomatis per lokasi'))
})

test('palette: the selection moves without wrapping and stays in the list', () => {
  assert.deepEqual(
    [findMove(0, -1, 5), findMove(0, 1, 5), findMove(4, 1, 5), findMove(3, 1, 0)],
    [0, 1, 4, 0],
  )
})

test('tab order: neighbours at the ends and across groups; every tab has a view', () => {
  assert.deepEqual(neighbours('set'), ['', 'rek'])
  assert.deepEqual(neighbours('vol'), ['hsd', 'mat'])
  assert.deepEqual(neighbours('vid'), ['pan', ''])
  assert.deepEqual(missingViews(), [])
  const foot = navFoot('set')
  assert.match(foot, /^<nav class="nvf noprint"[^>]*><span><\/span>/)
  assert.match(foot, /data-go="rek">Rekap ›/)
})

test('video ids from bare ids and addresses', () => {
  const cases = [
    ['dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=3', 'dQw4w9WgXcQ'],
    ['https://youtu.be/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/shorts/ab_cd-EF123', 'ab_cd-EF123'],
    ['https://www.youtube.com/embed/ab_cd-EF123?x=1', 'ab_cd-EF123'],
    ['https://www.youtube.com/live/ab_cd-EF123', 'ab_cd-EF123'],
    ['https://www.youtube.com/watch?v=tooshort', ''],
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQx', ''],
    ['dQw4w9WgXc', ''],
    ['', ''],
    [null, ''],
  ]
  for (const [v, want] of cases) assert.equal(videoId(v), want, String(v))
})

test('video links: own video, own address, chapter start of the full video, channel search, site search', () => {
  const base = { kanal: '', playlist: '', lengkap: { yt: '', bab: {} }, video: {}, baru: [] }
  const m = o => ({ ...base, ...o })
  assert.deepEqual(vtLink('03', m({ video: { '03': 'https://youtu.be/dQw4w9WgXcQ' } })), {
    u: 'https://www.youtube.com/watch?v=dQw4w9WgXcQ',
    y: 'dQw4w9WgXcQ',
    ok: 1,
  })
  assert.equal(
    vtLink('03', m({ video: { '03': 'https://www.youtube.com/shorts/ab_cd-EF123' } })).u,
    'https://www.youtube.com/shorts/ab_cd-EF123',
  )
  assert.deepEqual(vtLink('03', m({ video: { '03': 'https://contoh.id/rab' } })), {
    u: 'https://contoh.id/rab',
    y: '',
    ok: 1,
  })
  assert.deepEqual(vtLink('04', m({ lengkap: { yt: 'dQw4w9WgXcQ', bab: { '04': 95.6, '05': -3 } } })), {
    u: 'https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=96s',
    y: 'dQw4w9WgXcQ',
    ok: 1,
  })
  assert.equal(
    vtLink('05', m({ lengkap: { yt: 'dQw4w9WgXcQ', bab: { '05': -3 } } })).u,
    'https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=0s',
  )
  const phrase = encodeURIComponent('Taksora Jalantara Rarevuz Bab 3 Menyusun RAB per divisi')
  assert.deepEqual(vtLink('03', m({ kanal: 'https://www.youtube.com/@kanal/' })), {
    u: 'https://www.youtube.com/@kanal/search?query=' + phrase,
    y: '',
    ok: 0,
  })
  // No channel: the site's general search.
  assert.equal(vtLink('03', base).u, 'https://www.youtube.com/results?search_query=' + phrase)
  assert.equal(vtPhrase('00'), 'Taksora Jalantara Rarevuz Pengenalan Taksora Jalantara')
  assert.equal(vtTitle('00'), 'Pengenalan Taksora Jalantara')
  assert.equal(vtTitle('11'), 'Bab 11 · Laporan, PDF, Excel, dan format PPK')
  assert.equal(VTB_.length, 17)
  assert.deepEqual(chaptersFor('alat'), ['02', '08'])
})

test('remote list: cleaned, merged over the configuration, at most 24 new videos', () => {
  assert.equal(feedClean(null), null)
  assert.equal(feedClean([1]), null)
  assert.equal(feedClean('x'), null)
  const raw = {
    kanal: 'https://www.youtube.com/@baru',
    video: { '03': 'dQw4w9WgXcQ', '04': '', '05': 7 },
    lengkap: { yt: '', bab: { '01': 5 } },
    baru: [
      ...Array.from({ length: 30 }, (_, i) => ({ yt: 'vid' + String(i).padStart(8, '0'), j: 'Video ' + i })),
      'bukan objek',
    ],
  }
  const clean = feedClean(raw)
  assert.deepEqual(clean.video, { '03': 'dQw4w9WgXcQ' })
  assert.equal(clean.lengkap, null)
  assert.equal(clean.baru.length, 24)
  const cfg = {
    ...VTCFG,
    lengkap: { yt: 'AAAAAAAAAAA', bab: { '01': 5 } },
    video: { '03': 'BBBBBBBBBBB', '04': 'CCCCCCCCCCC' },
    baru: [
      { yt: 'vid00000000', j: 'dobel' },
      { yt: 'DDDDDDDDDDD', j: 'konfigurasi' },
    ],
  }
  const m = vtMerge(cfg, clean)
  assert.equal(m.kanal, 'https://www.youtube.com/@baru')
  assert.equal(m.video['03'], 'dQw4w9WgXcQ')
  assert.equal(m.video['04'], 'CCCCCCCCCCC')
  assert.deepEqual(m.lengkap, cfg.lengkap) // the remote one names no video
  assert.equal(m.baru.length, 25)
  assert.equal(m.baru[0].j, 'Video 0')
  assert.equal(m.baru[24].j, 'konfigurasi')
  assert.deepEqual(vtMerge(VTCFG, null).video, {})
})

// A window stand-in whose timers run at once and whose fetch answers from `reply`.
function fakeWin({ online = true, reply }) {
  const calls = []
  return {
    calls,
    navigator: { onLine: online },
    setTimeout: fn => (fn(), 1),
    clearTimeout: () => {},
    AbortController,
    fetch: async (url, opts) => {
      calls.push([url, opts.cache])
      return reply()
    },
  }
}

test('remote list fetch: stored and reported when good, silent otherwise', async () => {
  assert.equal(feedUrl('https://feed.test/v.json?a=1', 7200000 * 3 + 5), 'https://feed.test/v.json?a=1&t=6')
  const good = { ok: true, json: async () => ({ kanal: 'https://www.youtube.com/@x', baru: [] }) }
  const cases = [
    ['good reply', { reply: () => good }, true],
    ['offline', { online: false, reply: () => good }, false],
    ['http error', { reply: () => ({ ok: false, json: async () => ({}) }) }, false],
    ['not json', { reply: () => ({ ok: true, json: async () => Promise.reject(new Error('x')) }) }, false],
    ['a list', { reply: () => ({ ok: true, json: async () => [1, 2] }) }, false],
    ['network down', { reply: () => Promise.reject(new TypeError('Failed to fetch')) }, false],
  ]
  for (const [name, opt, stored] of cases) {
    const ls = fakeStorage({ [VT_KEYS.feed]: '{"kanal":"lama"}' })
    const win = fakeWin(opt)
    let told = 0
    const list = await vtFeed({ win, url: 'https://feed.test/v.json', ls, onList: () => told++ })
    assert.equal(!!list, stored, name)
    assert.equal(told, stored ? 1 : 0, name)
    const kept = JSON.parse(ls.getItem(VT_KEYS.feed)).kanal
    assert.equal(kept, stored ? 'https://www.youtube.com/@x' : 'lama', name)
    if (opt.online !== false) assert.equal(win.calls[0][1], 'no-store', name)
    else assert.equal(win.calls.length, 0, name)
  }
  // No feed configured: nothing is asked.
  const win = fakeWin({ reply: () => good })
  assert.equal(await vtFeed({ win, url: '', ls: fakeStorage(), onList: () => {} }), null)
  assert.equal(win.calls.length, 0)
})

test('hint bar and video tab markup', () => {
  const m = vtMerge(VTCFG, null)
  assert.equal(vtHint('vid', m, false), '')
  assert.equal(vtHint('rab', m, true), '')
  assert.equal(vtHint('aman', m, false).includes('data-vt="16"'), true)
  const hint = vtHint('alat', m, false)
  assert.equal((hint.match(/data-vt=/g) || []).length, 2)
  assert.match(hint, /target="_blank" rel="noopener" data-vt="02"/)
  assert.match(hint, /title="Tonton di YouTube: Bab 2 · Harga dasar/)
  // A feed cannot break the markup.
  const evil = vtMerge(VTCFG, feedClean({ baru: [{ yt: 'https://x.test/"><script>', j: '<b>' }] }))
  const html = vidHtml(evil, new Set(), false, '')
  assert.ok(!html.includes('<script>') && !html.includes('<b><b>'))
  assert.ok(html.includes('&lt;b&gt;'))

  const ls = fakeStorage()
  vtMarkSeen(ls, '03')
  vtMarkSeen(ls, '03')
  vtMarkSeen(ls, '16')
  assert.deepEqual([...vtSeen(ls)], ['03', '16'])
  const tab = vidHtml(m, vtSeen(ls), false, '')
  assert.match(tab, /2 dari 17 bab sudah ditonton/)
  assert.match(tab, /id="vtreset"/)
  assert.equal((tab.match(/class="vtc seen"/g) || []).length, 2)
  assert.match(tab, /Subscribe kanal/)
  assert.doesNotMatch(tab, /Putar semua|Video lengkap|Video terbaru/)
  assert.match(vidHtml(m, new Set(), false, 'zzz'), /Tidak ada bab yang cocok\./)
  const found = vidHtml(m, new Set(), false, 'KURVA')
  assert.equal((found.match(/class="vtc[ "]/g) || []).length, 1)
  // Broken storage reads as nothing watched.
  const broken = {
    getItem: () => {
      throw new Error('x')
    },
    setItem: () => {
      throw new Error('x')
    },
  }
  assert.equal(vtSeen(broken).size, 0)
  vtMarkSeen(broken, '01')
})

test('summary panel: figures from the bill and the schedule, redone when the bill changes', async () => {
  const { S, replaceState, seed, buildHM, setDB, touched } =
    await import('../../../../ui/legacy/core/state.js')
  const { heroData, heroHtml, heroHooks } = await import('../../../../ui/legacy/page/hero.js')
  const { DB_NEW } = await import('../../fixtures/legacy-db.js')
  replaceState(seed())
  buildHM()
  assert.equal(heroData().T, 0) // without a database the workers are not typed as labour
  setDB(DB_NEW)
  buildHM()
  const before = heroData()
  assert.equal(before.rows, 2)
  assert.equal(before.groups, 1)
  assert.ok(before.T > 0 && before.kal >= before.T)
  assert.equal(before.unpriced, 0)
  assert.deepEqual(before.steps, { set: true, hsd: true, rab: true, vol: true, jad: false, lap: false })
  // Same inputs: the same schedule; a hundredfold volume: a longer one.
  assert.equal(heroData().T, before.T)
  S.rab[0].v = 120000
  touched() // what the edit's save counts
  assert.ok(heroData().T > before.T)
  // A price removed: counted as unpriced and marked.
  S.hsd[0].h = 0
  buildHM()
  const d = heroData()
  assert.equal(d.unpriced, 1)
  let html = heroHtml(d, 'vol')
  assert.match(html, /class="hk bad" data-go="hsd".*1 belum diisi/)
  assert.match(html, /class="hst done cur" data-go="vol" aria-current="step"/)
  assert.doesNotMatch(html, /Validasi otomatis/)
  // The validation strip and the progress figure come from their hooks; a failing hook draws nothing.
  heroHooks.check = () => ({ crit: 2, warn: 1, locked: true })
  heroHooks.progress = () => ({ real: 41.26, dev: -6.04 })
  html = heroHtml(heroData(), 'set')
  assert.match(html, /⛔ 2 kesalahan kritis.*⚠ 1 peringatan.*dokumen final dikunci, hanya draf/)
  assert.match(html, /class="hk bad" data-go="mon".*41,3%.*deviasi −6,0%/)
  heroHooks.check = () => {
    throw new Error('x')
  }
  assert.doesNotMatch(heroHtml(heroData(), 'set'), /Validasi otomatis/)
  heroHooks.check = heroHooks.progress = null
  // Escaped project text; no rows: no schedule, "belum ada pekerjaan".
  S.set.proyek = '<img src=x>'
  S.rab = []
  html = heroHtml(heroData(), 'set')
  assert.match(html, /&lt;img src=x&gt;/)
  assert.match(html, /belum ada pekerjaan/)
  assert.match(html, /0 hari kerja · 0 minggu/)
})
