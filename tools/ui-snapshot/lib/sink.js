// The output folder: one file per captured output, under a relative name whose
// every part is kept to characters any file system takes.
import { mkdirSync, writeFileSync } from 'node:fs'
import { dirname, join } from 'node:path'

export const safePart = part => part.replace(/[^A-Za-z0-9._-]+/g, '_').replace(/^\.+/, '_') || '_'

export const safeName = name => name.split('/').map(safePart).join('/')

// Bytes as latin1 map one to one onto characters, so a replacement leaves
// every other byte of a binary file as it was.
const replaced = (data, masks) => {
  let text = Buffer.from(data).toString('latin1')
  for (const [from, to] of masks) text = text.replaceAll(from, to)
  return Buffer.from(text, 'latin1')
}

export function createSink(root) {
  const names = new Set()
  const masks = []
  return {
    root,
    // Every later output has `from` written as `to`.
    mask(from, to) {
      masks.push([from, to])
    },
    // data: text or bytes. A name taken twice is an error of the tool.
    put(name, data) {
      const rel = safeName(name)
      if (names.has(rel)) throw new Error('output written twice: ' + rel)
      names.add(rel)
      const file = join(root, rel)
      mkdirSync(dirname(file), { recursive: true })
      writeFileSync(file, replaced(data, masks))
    },
    get count() {
      return names.size
    },
  }
}
