// Text rules of the schedule: resource names, hour/day units, lead and
// support equipment. A rule is a substring test on lower-cased text, or a
// RegExp where the rule is about words.

// Word rules match whole words only: "vibrator" must not catch
// "vibratory roller", "cor" must not catch "corong". The word's start is the text's start or
// a character that is neither letter nor digit, consumed rather than looked behind at:
// JavaScriptCore runs a lookbehind in its slow interpreter, ten times slower on a long bill.
// A word that is plain letters and digits is looked for as a substring first, which both
// engines find far faster than the pattern can.
export const WORD_START = '(?:^|[^\\p{L}\\p{N}])'
const PLAIN = new WeakMap()
function pattern(src, end) {
  const re = new RegExp(WORD_START + '(?:' + src + ')' + end, 'u')
  if (/^[\p{Ll}\p{N} ]+$/u.test(src)) PLAIN.set(re, src)
  return re
}
export const word = src => pattern(src, '(?![\\p{L}\\p{N}])')
// A word's start only: "beton" also in "betonisasi", never in "pembetonan".
export const wordStart = src => pattern(src, '')

// A plain loop: a callback per test allocates on every row.
export function matchAny(text, rules) {
  for (const rule of rules) {
    if (typeof rule == 'string') {
      if (text.includes(rule)) return true
      continue
    }
    const plain = PLAIN.get(rule)
    if ((plain === undefined || text.includes(plain)) && rule.test(text)) return true
  }
  return false
}

// A text function remembered per text: JavaScriptCore lower-cases a text with any character
// beyond ASCII (a dash, a quote, a ×) many times slower than V8, and the rules read the same
// descriptions on every draw. A memo forgets everything when it grows past a few long bills.
export function textMemo(fn) {
  const memo = new Map()
  return text => {
    let t = memo.get(text)
    if (t === undefined) {
      if (memo.size >= 50000) memo.clear()
      t = fn(text)
      memo.set(text, t)
    }
    return t
  }
}

export const lower = textMemo(text => text.toLowerCase())

export function unitKind(unit) {
  const s = String(unit || '').toLowerCase()
  return s.includes('jam') ? 'jam' : s.includes('hari') ? 'hari' : ''
}

export const isKost = code => /^Kost-[1-9]\d*$/.test(String(code))

export const isBoss = name => {
  const s = String(name).toLowerCase()
  return s.includes('mandor') || s.includes('kepala')
}

const TUKANG = [
  [['batu', 'tembok'], 'Tukang batu'],
  [['besi', 'las'], 'Tukang besi'],
  [['kayu'], 'Tukang kayu'],
  [['cat', 'pelitur', 'plitur'], 'Tukang cat'],
  [['pipa', 'plumb'], 'Tukang pipa'],
  [['listrik', 'elektr'], 'Tukang listrik'],
  [['aluminium', 'kaca'], 'Tukang aluminium/kaca'],
  [['keramik', 'ubin', 'lantai'], 'Tukang keramik'],
  [['gali', 'tanah'], 'Tukang gali'],
  [['taman', 'tanam'], 'Tukang taman'],
]

const STARTS_PEKERJA = /^pekerja(?![\p{L}\p{N}])/u

// Labour names of many databases say the same trade in many ways; the
// schedule counts people per trade.
export function labName(name) {
  const s = String(name).toLowerCase().trim()
  if (s.includes('mandor')) return 'Mandor'
  if (s.includes('kepala tukang')) return 'Kepala tukang'
  if (STARTS_PEKERJA.test(s) || s.includes('pembantu tukang')) return 'Pekerja'
  if (s.includes('juru ukur')) return s.includes('pembantu') ? 'Pembantu juru ukur' : 'Juru ukur'
  if (s.includes('operator')) return 'Operator'
  if (s.includes('tenaga ahli')) return name
  if (s.includes('tukang')) {
    for (const [tests, label] of TUKANG) if (matchAny(s, tests)) return label
    return 'Tukang (umum)'
  }
  return name
}

// env: {hsdOf(code) → basic-price row, typ(code) → "A" | "B" | "C"}
export function cname(comp, env) {
  const row = env.hsdOf(comp.k)
  const base = comp.n || (row && row.n) || comp.k
  return env.typ(comp.k) == 'A' && !isKost(comp.k) ? labName(base) : base
}

const LEAD = [
  'asphalt mixing',
  word('amp'),
  'finisher',
  'paver',
  'cold milling',
  'recycler',
  'exca',
  'bulldozer',
  'buldozer',
  'grader',
  'loader',
  'crane',
  'drill',
  'bor',
  'roller',
  'pile',
  'hammer',
  'batching',
  'pulvi',
  'distributor',
  'slurry',
  'marking',
  'spreader',
  'stamper',
  'tamper',
  /jack ?hammer/,
  'pemadat',
  'vibro',
  'mixer',
  'molen',
]

// Hauling and service equipment follows the lead machine. A truck crane is
// a crane, not a truck.
const SUPPORT = [
  'dump ?truck',
  'dt',
  'truck(?![\\p{L}\\p{N}])(?!\\s*crane)',
  'tongkang',
  'trailer',
  'ponton',
  'tug ?boat',
  'water ?tank',
  'tanker',
  'flat ?bed',
  'genset',
  'generator',
  'vibrator',
  'compressor',
  'kompresor',
  'power broom',
].map(word)

export function isLead(name) {
  const s = String(name).toLowerCase()
  return matchAny(s, LEAD) && !matchAny(s, SUPPORT)
}
