// The build to capture, named before anything imports the test harness: the harness
// reads TJ_BUILD_DIR once, when it is first imported, and would otherwise start the
// checkout's own build whatever --build said.
import { resolve } from 'node:path'

const at = process.argv.indexOf('--build')
if (at > 0 && process.argv[at + 1]) process.env.TJ_BUILD_DIR = resolve(process.argv[at + 1])
