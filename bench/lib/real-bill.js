// A large bill as estimators write one: the built-in templates' items repeated over as many
// road segments as the row count asks, each segment's volumes a share of the template's example
// so that the whole contract fills about two years, with the schedule settings of a multi-year
// contract. `realBill` runs in node and, as text (`realBillText`), in the page.

// (TPL, known(code), rows) → {bag: [{id, n}], rab: [{id, a, v, b, u}], jd}
export function realBill(TPL, known, rows) {
  const items = []
  for (const t of Object.values(TPL))
    for (const [section, list] of t.bag)
      for (const [a, v, u] of list) if (known(a)) items.push({ section, a, v, u })
  const names = [...new Set(items.map(x => x.section))]
  const bag = names.map((n, k) => ({ id: 'b' + k, n }))
  // The work of three sets of templates in all, spread over the segments; each segment
  // differs a little from the next, as measured lengths do.
  const segments = Math.max(1, rows / items.length)
  const share = 3 / segments
  const rab = []
  for (let i = 0; i < rows; i++) {
    const it = items[i % items.length],
      seg = Math.floor(i / items.length)
    const spread = 0.7 + ((i * 7919) % 61) / 100
    rab.push({
      id: 'r' + String(i).padStart(7, '0'),
      a: it.a,
      v: Math.max(1, Math.round(it.v * share * spread * 100) / 100),
      b: 'b' + names.indexOf(it.section),
      u: it.u + ' – ruas ' + (seg + 1),
    })
  }
  const jd = { v2: 1, hk: 6, jk: 7, mode: 'kontrak', kt: 730, ls: 200000, mx: 0, ma: 2, cb: 30 }
  return { bag, rab, jd }
}

export const realBillText = realBill.toString()
