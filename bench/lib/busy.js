// One busy loop per core (or `n`), to measure on a machine that is loaded on purpose, as
// `TJ_TEST_LOAD=1 scripts/test.sh` does for the tests. `stop()` ends them; they also end
// with this process.
import { spawn } from 'node:child_process'
import { availableParallelism, loadavg } from 'node:os'

export function busyLoops(n = availableParallelism()) {
  const kids = Array.from({ length: n }, () =>
    spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' }),
  )
  const stop = () => kids.forEach(k => k.exitCode === null && k.kill('SIGKILL'))
  process.once('exit', stop)
  return { n, stop }
}

// "load 3,2" as uptime shows its one-minute figure.
export const loadNow = () => 'load ' + loadavg()[0].toFixed(1).replace('.', ',')
