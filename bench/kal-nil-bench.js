// Field calculator and assessment speed in Chromium against the loopback host:
// the haul view drawn from a live earthwork survey of 2,000 stations, the
// lot table of 200 lots beside a bill of 1,000 rows, and a stored road list
// of 50,000 segments opened.
// Run: node bench/kal-nil-bench.js
import { launchBrowser, startHost } from '../tests/e2e/lib/harness.js'
import { blankProject } from './lib/legacy-page.js'
import { bigSurvey } from './lib/survey.js'

const RUNS = 7
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]

const host = await startHost()
const browser = await launchBrowser()
try {
  const page = await blankProject(browser, host)
  const res = await page.evaluate(
    async ([text, runs]) => {
      const paint = () => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))
      const shell = window.__shell
      const T = shell.state.legacy.TKS
      shell.exec({ go: 'ukur' })
      const box = document.querySelector('#ukurHost .uk-txt')
      box.value = text
      box.dispatchEvent(new Event('change', { bubbles: true }))
      shell.exec({ go: 'kal' })
      await paint()
      const haul = []
      for (let i = 0; i < runs; i++) {
        const t0 = performance.now()
        shell.kal.render()
        await paint()
        haul.push(performance.now() - t0)
      }
      const code = T.ahspFind('galian biasa')[0].k
      await T.addRab(
        Array.from({ length: 1000 }, (_, i) => ({ ifk: 'b::' + i, a: code, v: i + 1, u: 'Pekerjaan ' + i })),
      )
      shell.exec({ go: 'nil' })
      document.querySelector('#nilHost [data-view="mutu"]').click()
      const D = shell.nil._state.D
      for (let i = 0; i < 200; i++)
        D.lot.push({
          nm: 'Lot ' + i,
          jenis: 'acwc',
          tr: 40,
          ta: 37,
          kp: 97,
          kl: 0,
          v: 100,
          h: 150000,
          rab: '',
        })
      const lots = [],
        sync = []
      for (let i = 0; i < runs; i++) {
        const t0 = performance.now()
        shell.nil.render()
        sync.push(performance.now() - t0)
        await paint()
        lots.push(performance.now() - t0)
      }
      // The road list as a project stores it, loaded, then its view opened.
      const jl = Array.from({ length: 50000 }, (_, i) => ({
        a: i * 100,
        b: i * 100 + 100,
        iri: 2 + (i % 12),
        w: 6,
      }))
      shell.exec({ go: 'ukur' })
      shell.nil.load([{ ns: 'nil', key: 'd', value: JSON.stringify({ jl }) }])
      await paint()
      const t0 = performance.now()
      shell.exec({ act: 'nil:jalan' })
      await paint()
      const road = performance.now() - t0
      return {
        haul,
        lots,
        sync,
        road,
        rows: T.summary().items,
        stations: shell.ukur._state.U.txt.split('\n').length - 1,
      }
    },
    [bigSurvey(2000), RUNS],
  )
  console.log(`Chromium: survey of ${res.stations} lines, ${res.rows} bill rows, median of ${RUNS}`)
  console.log(`  haul view drawn to paint          ${median(res.haul).toFixed(0)} ms (goal ≤ 150)`)
  console.log(
    `  200 lots with the bill to paint   ${median(res.lots).toFixed(0)} ms (goal ≤ 200; built ${median(res.sync).toFixed(0)} ms)`,
  )
  console.log(`  50,000 stored segments opened to paint ${res.road.toFixed(0)} ms (goal ≤ 1000)`)
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
