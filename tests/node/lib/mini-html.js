// A small HTML reader for tests of code that walks a parsed body: elements, text and the
// entities our markup uses. Enough for well-formed document markup, nothing more.

const VOID = new Set(['br', 'img', 'hr', 'input', 'meta', 'link', 'col', 'wbr'])
const ENT = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0', '#39': "'" }

const decode = s =>
  s.replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, (m, e) =>
    e[0] === '#'
      ? String.fromCodePoint(
          e[1] === 'x' || e[1] === 'X' ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10),
        )
      : (ENT[e] ?? m),
  )

class Text {
  constructor(v) {
    this.nodeType = 3
    this.nodeValue = v
  }
  get textContent() {
    return this.nodeValue
  }
}

class El {
  constructor(name, attrs) {
    this.nodeType = 1
    this.tagName = name.toUpperCase()
    this.attrs = attrs
    this.childNodes = []
  }
  getAttribute(k) {
    return Object.hasOwn(this.attrs, k) ? this.attrs[k] : null
  }
  get children() {
    return this.childNodes.filter(n => n.nodeType === 1)
  }
  get textContent() {
    return this.childNodes.map(n => n.textContent).join('')
  }
}

export function parseBody(html) {
  const body = new El('body', {})
  const stack = [body]
  const re =
    /<!--[\s\S]*?-->|<\/([a-zA-Z0-9]+)\s*>|<([a-zA-Z0-9]+)((?:\s+[^\s=>/]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))?)*)\s*(\/?)>|([^<]+|<)/g
  let m
  while ((m = re.exec(html))) {
    const top = stack[stack.length - 1]
    if (m[5] != null) top.childNodes.push(new Text(decode(m[5])))
    else if (m[1]) {
      const name = m[1].toLowerCase()
      for (let i = stack.length - 1; i > 0; i--)
        if (stack[i].tagName.toLowerCase() === name) {
          stack.length = i
          break
        }
    } else if (m[2]) {
      const attrs = {}
      for (const a of m[3].matchAll(/([^\s=>/]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?/g))
        attrs[a[1].toLowerCase()] = decode(a[2] ?? a[3] ?? a[4] ?? '')
      const el = new El(m[2], attrs)
      top.childNodes.push(el)
      if (!VOID.has(m[2].toLowerCase()) && !m[4]) stack.push(el)
    }
  }
  return body
}
