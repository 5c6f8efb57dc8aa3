// A small writer of IFC STEP text: numbered entities in order, strings in the
// standard's encoding, fixed number formats and repeatable GlobalIds.

const B64 = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$'

export function createStep() {
  const lines = []
  let n = 0
  let g = 0
  const put = body => {
    lines.push(`#${++n}=${body};`)
    return '#' + n
  }
  // 22 characters of the IFC alphabet from a counter, mixed so that
  // neighbours differ; the first stays below 4 (128 bits in all).
  const gid = () => {
    let h = (++g * 2654435761) >>> 0
    let s = B64[h % 4]
    for (let k = 1; k < 22; k++) {
      h = (Math.imul(h ^ (h >>> 15), 2246822519) + k * 3266489917) >>> 0
      s += B64[h % 64]
    }
    return `'${s}'`
  }
  return { put, gid, lines }
}

// Text in quotes: quote and backslash doubled, anything past ASCII as \X2\.
export function str(s) {
  let out = ''
  for (const ch of String(s)) {
    const c = ch.codePointAt(0)
    if (ch === "'") out += "''"
    else if (ch === '\\') out += '\\\\'
    else if (c >= 32 && c < 127) out += ch
    else out += '\\X2\\' + c.toString(16).toUpperCase().padStart(4, '0') + '\\X0\\'
  }
  return `'${out}'`
}

// A real number: at most `d` decimals, never an exponent, always a point.
export function real(v, d = 4) {
  let t = (Math.round(v * 10 ** d) / 10 ** d).toFixed(d).replace(/0+$/, '')
  if (t === '-0.') t = '0.'
  return t
}

export const list = xs => '(' + xs.join(',') + ')'

export function document(lines, name) {
  return (
    'ISO-10303-21;\nHEADER;\n' +
    "FILE_DESCRIPTION(('ViewDefinition [Reference]'),'2;1');\n" +
    `FILE_NAME(${str(name)},'2026-01-05T08:00:00',('Taksora'),('Taksora'),'tools/sample-model','Taksora Jalantara','');\n` +
    "FILE_SCHEMA(('IFC4X3_ADD2'));\nENDSEC;\nDATA;\n" +
    lines.join('\n') +
    '\nENDSEC;\nEND-ISO-10303-21;\n'
  )
}
