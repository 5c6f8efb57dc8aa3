// The Word writer's benchmark (bench/docx-bench.js) in the desktop window's engine, under Xvfb
// when there is no display. Medians of 3 runs.
// Run: xvfb-run -a node bench/window-docx.js
import { runWindow, PROBE_UNTIL } from '../tests/desktop/lib.js'
import { DOCX_RUN, report } from './lib/docx-run.js'
import { benchPhoto } from './lib/photo.js'

const RUNS = 3
const probe =
  PROBE_UNTIL +
  `
  await until(() => document.querySelector('#start .card'), 'start')
  const photo = ${JSON.stringify(benchPhoto())}
  const RUNS = ${RUNS}
  ${DOCX_RUN}
`
const win = await runWindow({ probe, timeoutMs: 300000 })
try {
  if (!win.result || win.result.probeError)
    throw new Error('no answer: ' + JSON.stringify(win.result) + win.stderr)
  console.log(report('Window (WebKitGTK)', RUNS, win.result))
} finally {
  await win.stop()
}
