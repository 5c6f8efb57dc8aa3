// A STEP file's entities read straight from its text, apart from the engine and
// the reader: for checks that take the file's own figures a second way.

// Top-level arguments of an entity's parameter text, each as its raw text.
export function splitArgs(text) {
  const out = []
  let depth = 0
  let quoted = false
  let from = 0
  for (let i = 0; i < text.length; i++) {
    const c = text[i]
    if (quoted) {
      if (c === "'") {
        if (text[i + 1] === "'") i++
        else quoted = false
      }
    } else if (c === "'") quoted = true
    else if (c === '(') depth++
    else if (c === ')') depth--
    else if (c === ',' && depth === 0) {
      out.push(text.slice(from, i).trim())
      from = i + 1
    }
  }
  out.push(text.slice(from).trim())
  return out
}

// id → {type, args}; one entity a statement, as exporters write them.
export function stepEntities(bytes) {
  const text = typeof bytes === 'string' ? bytes : new TextDecoder().decode(bytes)
  const data = text.slice(text.indexOf('DATA;') + 5, text.lastIndexOf('ENDSEC;'))
  const out = new Map()
  // statements end with ");" outside any string
  let at = 0
  let quoted = false
  for (let i = 0; i < data.length; i++) {
    const c = data[i]
    if (c === "'") quoted = !quoted
    else if (c === ';' && !quoted) {
      const m = data.slice(at, i).match(/#(\d+)\s*=\s*(\w+)\s*\(([\s\S]*)\)\s*$/)
      if (m) out.set(Number(m[1]), { type: m[2].toUpperCase(), args: splitArgs(m[3]) })
      at = i + 1
    }
  }
  return out
}

export const ref = arg => (/^#\d+$/.test(arg) ? Number(arg.slice(1)) : 0)
export const refs = arg =>
  arg.startsWith('(') ? splitArgs(arg.slice(1, -1)).map(ref).filter(Boolean) : [ref(arg)].filter(Boolean)
export const str = arg => (arg.startsWith("'") ? arg.slice(1, -1).replace(/''/g, "'") : '')
// a number, also inside a typed value such as IFCLENGTHMEASURE(2.5)
export const number = arg => Number(String(arg).replace(/^[A-Z]+\((.*)\)$/, '$1'))
