// The progress minute, the one-page report and the other documents that print
// planned progress carry the figures of the estimator's monitoring tab: for
// every project template, monitored week by week as a site team would, every
// week's plan, realisation and deviation read the same in both.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { S, touched } from '../../../ui/legacy/core/state.js'
import { calc } from '../../../ui/legacy/core/calc.js'
import { templates } from '../../../ui/legacy/plan/templates.js'
import { planOf } from '../../../ui/legacy/sched/plan-memo.js'
import { monData, planPct, weekEnds } from '../../../ui/legacy/exec/mon.js'
import { c2 } from '../../../ui/legacy/report/sections/mon.js'
import { docData } from '../../../ui/legacy/api/doc-data.js'
import '../../../ui/legacy/assemble.js'
import { resolveFields } from '../../../ui/docs/fields.js'
import { helpers } from '../../../ui/docs/format.js'
import { fix2, progress } from '../../../ui/docs/shared.js'
import { loadTemplates } from '../../../ui/docs/templates.js'
import { templateProject } from '../lib/template-doc-data.js'

const T = await loadTemplates()

// A site that runs behind its plan and never quite catches up: each item's
// realisation is its plan times a factor of its own, typed with two decimals;
// some weeks are skipped and one week records nothing, so values carry over.
function monitor(P) {
  const ends = weekEnds(P)
  const items = P.it.filter(x => x.A)
  const mon = {}
  for (let w = 1; w <= P.W; w++) {
    if (w % 4 === 3) continue
    const rec = (mon[w] = {})
    if (w === 2) continue
    items.forEach((x, i) => {
      const f = 0.55 + ((i * 37) % 41) / 100
      rec[x.o.r.id] = Math.round(planPct(x, w, P, ends) * f * 100) / 100
    })
  }
  return mon
}

function render(id, D, values) {
  const t = T[id]
  const H = helpers()
  const F = resolveFields({ [id]: values }, id, t.fields, D)
  H.F = F
  return String(t.render(D, F, H, { mc: {}, spk: { g: [] }, op: {}, esk: {}, reg: [], spkF: {}, photos: [] }))
    .replace(/<[^>]+>/g, ' ')
    .replace(/\s+/g, ' ')
}

for (const [key] of templates())
  test(`template ${key}: every week the documents print the monitoring tab's plan, realisation and deviation`, async () => {
    await templateProject(key)
    touched()
    const c = calc()
    const P = planOf(c)
    assert.ok(P && P.W > 3, 'a schedule of several weeks')
    S.mon = monitor(P)
    const D = docData()
    assert.ok(D.monL > 0)
    // One week past the schedule's end too: everything planned is due.
    for (let w = 1; w <= P.W + 1; w++) {
      const tab = monData(c, P, w, S.mon)
      const doc = progress(D, w)
      const at = `week ${w}`
      assert.ok(Math.abs(doc.P - tab.P) < 1e-9, `${at}: plan ${doc.P} against ${tab.P}`)
      assert.ok(Math.abs(doc.R - tab.R) < 1e-9, `${at}: realisation ${doc.R} against ${tab.R}`)
      assert.ok(Math.abs(doc.dev - tab.dev) < 1e-9, `${at}: deviation`)
      // What each prints: the tab's cards against the minute's and the report's texts.
      assert.equal(fix2(doc.P), c2(tab.P), at)
      assert.equal(fix2(doc.R), c2(tab.R), at)
      const minute = render('ba_prog', D, { minggu: String(w) })
      assert.match(minute, new RegExp(`Rencana kumulatif ${c2(tab.P)} %`), at)
      assert.match(minute, new RegExp(`Realisasi kumulatif ${c2(tab.R)} %`), at)
      const report = render('lap1', D, { minggu: String(w) })
      assert.ok(report.includes(`rencana ${c2(tab.P)}% · deviasi ${fix2(tab.dev, true)}%`), at)
    }
  })
