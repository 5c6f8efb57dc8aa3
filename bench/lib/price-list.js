// A regional price list as a regency publishes it, for the price benchmarks: the database's
// own names with brands, sizes and other units mixed in, most of them matching nothing.
export function priceList(bases, count, seed = 99) {
  let x = seed
  const rnd = () => (x = (x * 1103515245 + 12345) % 2147483648) / 2147483648
  const pick = list => list[Math.floor(rnd() * list.length)]
  const BRANDS = ['', ' merk lokal', ' SNI', ' tipe A', ' ex pabrik', ' (kualitas baik)']
  const lines = ['Kode;Uraian Barang;Spesifikasi;Satuan;Harga Satuan']
  for (let i = 0; i < count; i++) {
    const b = pick(bases)
    const name =
      rnd() < 0.3
        ? b.n + pick(BRANDS)
        : 'Barang belanja ' + i + ' ' + pick(['kantor', 'listrik', 'cat', 'kabel'])
    const price = Math.round(1000 + rnd() * 1e6).toLocaleString('id-ID')
    lines.push(`1.1.${i};${name};${rnd() < 0.2 ? '50 kg' : ''};${rnd() < 0.8 ? b.s : 'buah'};${price}`)
  }
  return lines.join('\n')
}
