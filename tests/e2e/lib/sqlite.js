// The sqlite3 command on a project file, which the host may be writing at that moment:
// with a busy timeout it waits for the host's transaction instead of failing at once.
import { execFileSync } from 'node:child_process'

export const sqlite3 = (file, statement, args = []) =>
  execFileSync('sqlite3', ['-cmd', '.timeout 10000', ...args, file, statement], {
    encoding: 'utf8',
    maxBuffer: 1 << 28,
  })

// The rows of a query as objects.
export const sql = (file, query) => JSON.parse(sqlite3(file, query, ['-json']) || '[]')
