// People on site per work day, for finding room for a crew. Days are
// grouped in blocks; a segment tree over the blocks keeps each range's
// largest and smallest load, so the next crowded (or free) day is found in
// O(log T) steps and one block scan instead of a scan over every day in
// between. Days never loaded hold 0.

const BLOCK = 16

// A day is crowded for a crew of `crew` people when it already has people
// and the crew would take it past `cap`. Crowded grows with the load, so a
// range's largest load tells whether any of its days is crowded and its
// smallest whether any is not.
const crowded = (load, crew, cap) => load > 0 && load + crew > cap + 1e-9

// First block from `from` on holding a day whose crowdedness is `want`; -1
// if none. tree: the largest loads when looking for a crowded day, else the
// smallest.
function firstBlock(tree, leaves, from, crew, cap, want) {
  if (from >= leaves) return -1
  let v = from + leaves
  while (crowded(tree[v], crew, cap) != want) {
    while (v & 1) v >>= 1 // a right child: the next range starts higher up
    if (v == 0) return -1
    v++
  }
  while (v < leaves) {
    v *= 2
    if (crowded(tree[v], crew, cap) != want) v++
  }
  return v - leaves
}

export class SiteLoad {
  constructor() {
    this.alloc(16)
  }

  alloc(leaves) {
    this.leaves = leaves
    this.days = new Float64Array(leaves * BLOCK)
    this.top = new Float64Array(2 * leaves)
    this.bottom = new Float64Array(2 * leaves)
  }

  // Adds `persons` on days s … s + D - 1.
  add(s, D, persons) {
    const end = s + D - 1
    if (end >= this.days.length) this.grow(end + 1)
    const days = this.days
    for (let d = s; d <= end; d++) days[d] += persons
    this.refresh(Math.floor(s / BLOCK), Math.floor(end / BLOCK))
  }

  grow(need) {
    const old = this.days
    let leaves = this.leaves
    while (leaves * BLOCK < need) leaves *= 2
    this.alloc(leaves)
    this.days.set(old)
    this.refresh(0, old.length / BLOCK - 1)
  }

  // Recomputes the extremes of blocks a … b and of the ranges above them.
  refresh(a, b) {
    const { days, top, bottom, leaves } = this
    for (let k = a; k <= b; k++) {
      let hi = days[k * BLOCK],
        lo = hi
      for (let d = k * BLOCK + 1; d < (k + 1) * BLOCK; d++) {
        hi = Math.max(hi, days[d])
        lo = Math.min(lo, days[d])
      }
      top[leaves + k] = hi
      bottom[leaves + k] = lo
    }
    for (a = (a + leaves) >> 1, b = (b + leaves) >> 1; a >= 1; a >>= 1, b >>= 1)
      for (let v = a; v <= b; v++) {
        top[v] = Math.max(top[2 * v], top[2 * v + 1])
        bottom[v] = Math.min(bottom[2 * v], bottom[2 * v + 1])
      }
  }

  // First day from `from` on whose crowdedness is `want`; days past the
  // array are free, so a crowded one may not exist (-1).
  firstDay(from, crew, cap, want) {
    const days = this.days
    if (from >= days.length) return want ? -1 : from
    const k = Math.floor(from / BLOCK)
    for (let d = from; d < (k + 1) * BLOCK; d++) if (crowded(days[d], crew, cap) == want) return d
    const b = firstBlock(want ? this.top : this.bottom, this.leaves, k + 1, crew, cap, want)
    if (b < 0) return want ? -1 : days.length
    for (let d = b * BLOCK; ; d++) if (crowded(days[d], crew, cap) == want) return d
  }

  firstCrowded(from, crew, cap) {
    return this.firstDay(from, crew, cap, true)
  }

  firstFree(from, crew, cap) {
    return this.firstDay(from, crew, cap, false)
  }
}
