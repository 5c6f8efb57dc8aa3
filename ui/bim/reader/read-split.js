// One read split over two engines that work at the same time, each on its own
// copy of the file: the line part checks the file and reads the elements, the
// mesh part streams the meshes to the page and measures them. The meshes are
// those of the products the element read keeps (their class is told by type
// code); their measures go to the line part by element id, which puts them in
// its element rows and posts the result as the whole read does (compact form).
import { geoTable } from '../model/geo-table.js'
import { alignWithAxis, engineAxis } from './alignment.js'
import { skipped } from './extract.js'
import { idMap, maxIdOf } from './id-map.js'
import { streamMeshes } from './meshes.js'
import { NOT_IFC, closeIfc, compactMeta, errText, openIfc, readLines, stylesOf } from './read.js'
import { code, listIds } from './values.js'

// post: to the page (progress, mesh batches, then {t: 'end'}); send: to the line part, once,
// {t: 'geo', ids, geo, axis} (row r of `geo` measures element ids[r]) or
// {t: 'fail', msg}.
export function readMeshPart(api, W, bytes, post, send) {
  let mid = -1
  try {
    mid = openIfc(api, bytes)
    const products = listIds(api, W, mid, code(W, 'IFCPRODUCT'), true)
    const isProduct = idMap(maxIdOf(api, mid))
    for (const id of products) isProduct.set(id, 0)
    const styles = stylesOf(api, W, mid)
    const geo = geoTable(products.length)
    const ids = []
    const rowOf = id => {
      if (!isProduct.has(id) || skipped(api, mid, id)) return -1
      ids.push(id)
      return ids.length - 1
    }
    const progress = (p, msg) => post({ t: 'progress', p, msg })
    streamMeshes(
      api,
      mid,
      rowOf,
      styles,
      (pack, transfer) => post({ t: 'mesh', pack }, transfer),
      progress,
      geo.set,
    )
    const axis = engineAxis(api, mid)
    const { geo: g, transfer } = geo.done()
    const idList = Float64Array.from(ids)
    send({ t: 'geo', ids: idList, geo: g, axis }, [...transfer, idList.buffer])
    post({ t: 'end' })
  } catch (e) {
    send({ t: 'fail', msg: errText(e) })
  } finally {
    closeIfc(api, mid)
  }
}

// measures: a promise of the mesh part's {ids, geo, axis}, rejected with its failure.
export async function readLinePart(api, W, bytes, post, measures) {
  try {
    const progress = (p, msg) => post({ t: 'progress', p, msg })
    const { mid, model: data, table: rows, rowOf } = readLines(api, W, bytes, progress)
    // nothing more is read from the model while the measures come
    closeIfc(api, mid)
    const { ids, geo: src, axis } = await measures
    const geo = geoTable(rows.rows())
    for (let r = 0; r < ids.length; r++) {
      const row = rowOf(ids[r])
      if (row >= 0) geo.take(src, r, row)
    }
    data.align = alignWithAxis(data.align, axis)
    post(...compactMeta(data, rows, geo))
  } catch (e) {
    post({ t: 'error', msg: errText(e) })
  }
}

// The mesh part's one answer on the line part's port, as readLinePart's promise.
export function answerOn(port) {
  const answer = new Promise((resolve, reject) => {
    port.onmessage = ({ data: a }) => {
      port.close()
      if (a && a.t === 'geo') resolve(a)
      else reject(new Error(String((a && a.msg) || NOT_IFC)))
    }
  })
  // a failure before the line part waits for it is still reported by that wait
  answer.catch(() => {})
  return answer
}
