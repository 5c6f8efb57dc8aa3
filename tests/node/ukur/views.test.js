// The workspace's view markup over small surveys: which parts a survey
// draws, the settings and tables as text, and the survey box's summary line.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { sample, survey } from '../../../ui/shared/earthwork.js'
import { newState } from '../../../ui/ukur/ukur-state.js'
import { results } from '../../../ui/ukur/ukur-view-results.js'
import { summary } from '../../../ui/ukur/ukur-view-page.js'

const X = `<i>&"x'</i>`
const EX = '&lt;i&gt;&amp;&quot;x&#39;&lt;/i&gt;'
const t = {
  ahspInfo: codes => codes.map(c => (c === X ? { k: X, n: X, s: X } : null)),
}
const partsOf = (text, state = newState()) => results(survey(text), state, { gs: [{ n: X }] }, t)

test('the parts a survey draws, each in its frame', () => {
  const two = sample().split('\n').slice(0, 19).join('\n')
  for (const [text, keys] of [
    [sample(), 'cards draw pick xs mass set seg sta'],
    [two, 'cards draw pick xs mass set seg sta'],
    [sample().split('\n').slice(0, 10).join('\n'), 'none sta'],
    ['', 'none'],
  ])
    assert.equal(
      partsOf(text)
        .map(p => p[0])
        .join(' '),
      keys,
      text.slice(0, 30),
    )
  const inFrame = partsOf(sample()).filter(p => p[2])
  assert.deepEqual(
    inFrame.map(p => [p[0], p[2]]),
    [
      ['pick', 'draw'],
      ['xs', 'draw'],
      ['mass', 'draw'],
    ],
  )
})

test('settings, chooser and station table: texts escaped, the choices marked', () => {
  const state = newState()
  Object.assign(state.U, { gal: X, bag: X, f: 1.25 })
  state.find.tim = [{ k: X, n: X, s: X }]
  state.sel = 2
  const text = sample() + '\n0+400;0;100;'
  const parts = Object.fromEntries(partsOf(text, state).map(([k, markup]) => [k, String(markup)]))
  assert.ok(!Object.values(parts).some(m => m.includes(X)))
  assert.match(parts.set, /<input data-set="f" inputmode="decimal" value="1,25">/)
  assert.ok(parts.set.includes(`<input data-set="bag" list="ukBags" value="${EX}">`))
  assert.ok(parts.set.includes(`<datalist id="ukBags"><option value="${EX}"></option></datalist>`))
  assert.ok(parts.set.includes(`<div class="uk-cur"><b>${EX}</b> ${EX} <span>(${EX})</span></div>`))
  assert.ok(parts.set.includes(`<div class="uk-cur">belum dipilih</div>`))
  assert.ok(parts.set.includes(`<option value="${EX}">${EX} – ${EX} (${EX})</option>`))
  assert.match(parts.pick, /<option value="2" selected>STA 0\+050<\/option>/)
  assert.match(parts.sta, /<tr data-i="2" class="uk-on"><td>0\+050<\/td><td class="n">9\/7<\/td>/)
  assert.match(parts.sta, /<tr data-i="13"><td>0\+400 <span class="chip warn">data kurang<\/span><\/td>/)
  assert.match(parts.seg, /<tfoot><tr><td>Jumlah<\/td><td class="n">300<\/td>/)
})

test("the survey box's summary: what was read, the lines that were not, the stations left out", () => {
  const bad = Array.from({ length: 9 }, () => 'rusak').join('\n')
  for (const [text, want] of [
    [sample(), /^Data ukur <small>143 titik · 13 STA<\/small>$/],
    [
      sample() + '\n' + bad,
      / · <span class="bad">9 baris tidak terbaca \(baris 145, 146, 147, 148, 149, 150, 151, 152, …\)<\/span><\/small>$/,
    ],
    [
      sample() + '\n1e308;-5;1;1\n1e308;5;1;1',
      /13 STA · <span class="bad">1 STA dilewati: nilainya di luar ±1\.000\.000\.000 dan tidak bisa dihitung<\/span><\/small>$/,
    ],
  ])
    assert.match(String(summary(survey(text))), want)
})
