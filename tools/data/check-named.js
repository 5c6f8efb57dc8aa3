// Lists the code-shaped tokens of a specification text that tools/data/named-codes.tsv does not
// cover, and the codes of the table that the database lacks. Usage:
//   node tools/data/check-named.js <path of piece-01.md>
// Analysis codes are "d.d.(x)" with optional ".suffix" parts (7.6.(11).400.400, 7.2.(9).16,5);
// basic-item codes are those of Part 3.102's families (L01, M01a, E100a, XL.01, LS.1.2, ALB ...).

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { DATA_DIR } from './lib/build.js';
import { readTsv } from './lib/tsv.js';

const ANALYSIS = /\b\d{1,2}\.\d{1,2}\.\([0-9a-z]+\)(?:\.\d[0-9,-]*(?<![.,-]))*/g;
const BASIC = /\b(?:L\d\d|M\d{2,3}[a-z]?|E\d{2,3}[a-z]?|X[LMEA]\.\d\d|ALB)\b/g;
const LSC = /\bLS\.[0-9a-z.()]*[0-9a-z)]/g;

export function tokens(text) {
  const found = new Map();
  const lines = text.split('\n');
  lines.forEach((line, i) => {
    for (const re of [ANALYSIS, BASIC, LSC]) {
      for (const m of line.matchAll(re)) if (!found.has(m[0])) found.set(m[0], i + 1);
    }
  });
  return found;
}

if (process.argv[1] && process.argv[1].endsWith('check-named.js')) {
  const spec = process.argv[2];
  if (!spec) { console.error('usage: node tools/data/check-named.js <spec.md>'); process.exit(2); }
  const { DB } = await import('../../ui/legacy/ahsp-db.js');
  const named = readTsv(join(DATA_DIR, 'named-codes.tsv'));
  const covered = new Set(named.map(r => r.code));
  const codes = new Set([...DB.a.map(a => a[0]), ...DB.h.map(h => h[0])]);
  let missing = 0;
  for (const [tok, line] of tokens(readFileSync(spec, 'utf8'))) {
    if (covered.has(tok)) continue;
    const inDb = codes.has(tok) || [...codes].some(c => c.startsWith(tok));
    console.log(`${inDb ? 'not listed ' : 'NOT IN DB  '} ${tok} (line ${line})`);
    if (!inDb) missing++;
  }
  console.log(missing ? `${missing} token(s) not in the database` : 'every token is in the database');
}
