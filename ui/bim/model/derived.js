// Works the model implies without drawing them, as pseudo-elements.
const QN = { A: 'Area', L: 'Length', V: 'Volume' }
const r3 = v => Math.round(v * 1000) / 1000
const has = (els, kat) => els.some(e => e.kat === kat)
const starts = (kat, list) => list.some(p => String(kat).startsWith(p))
const bottom = g => (g.Ab > 0 ? g.Ab : g.At || 0)

export function derivedElements(elements) {
  const real = elements.filter(e => !e.skip && !e.sx && e.g && e.g.min)
  const out = []
  if (!real.length) return out
  const make = (kat, name, k, v) => {
    if (!(v > 0.0005)) return
    out.push({
      id: -(out.length + 1),
      gid: '',
      cls: '(turunan model)',
      name,
      type: '',
      mat: '',
      pdt: '',
      kat,
      storey: null,
      sx: true,
      q: [{ n: QN[k], k, v: r3(v), set: 'turunan' }],
    })
  }
  const lowest = real.filter(e => e.lowest)
  if (!has(real, 'Penyiapan badan jalan')) {
    const a = lowest.reduce((s, e) => s + bottom(e.g), 0)
    make('Penyiapan badan jalan (turunan)', 'Luas bawah lapis perkerasan terbawah', 'A', a)
  }
  if (!has(real, 'Pembersihan dan pengupasan lahan')) {
    const earth = real.filter(e => starts(e.kat, ['Timbunan', 'Galian biasa', 'Galian batu']))
    let a = earth.length
      ? earth.reduce((s, e) => s + Math.max(e.g.At || 0, e.g.Ab || 0), 0)
      : 1.1 * lowest.reduce((s, e) => s + bottom(e.g), 0)
    for (const e of real) {
      if (
        !starts(e.kat, [
          'Pile cap',
          'Kepala jembatan',
          'Dinding sayap',
          'Gorong-gorong kotak',
          'Dinding penahan',
        ])
      )
        continue
      a += (e.g.Ab > 0 ? e.g.Ab : e.g.dx * e.g.dz) + 2 * (e.g.dx + e.g.dz) * 1.0
    }
    make('Pembersihan lahan (turunan)', 'Denah pekerjaan dari model', 'A', a)
  }
  if (!has(real, 'Galian struktur')) {
    let dig = 0
    let back = 0
    for (const e of real) {
      if (!String(e.kat).startsWith('Pile cap')) continue
      const g = e.g
      const L = g.Lp > 0 ? g.Lp : Math.max(g.dx, g.dz)
      const W = Math.max(0.3, (g.Ab > 0 ? g.Ab : g.dx * g.dz) / Math.max(L, 0.3))
      const pit = (L + 1) * (W + 1) * (g.dy + 0.1)
      dig += pit
      back += Math.max(0, pit - (g.V || 0) - L * W * 0.1)
    }
    make('Galian struktur (turunan)', 'Galian fondasi (pile cap / balok fondasi)', 'V', dig)
    make('Timbunan kembali (turunan)', 'Timbunan kembali bekas galian struktur', 'V', back)
  }
  return out
}
