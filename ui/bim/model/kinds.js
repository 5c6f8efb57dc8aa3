// Quantity kinds a pay-item line can take, and which units each suits.
export const KINDS = {
  vol: { label: 'Volume', unit: 'm³' },
  area: { label: 'Luas', unit: 'm²' },
  top: { label: 'Luas atas (permukaan)', unit: 'm²' },
  bot: { label: 'Luas bawah', unit: 'm²' },
  side: { label: 'Luas sisi tegak', unit: 'm²' },
  len: { label: 'Panjang', unit: "m'" },
  vol_t: { label: 'Volume × berat isi padat → ton', unit: 'm³' },
  vol_kg: { label: 'Volume × berat isi × kadar aspal → kg aspal', unit: 'm³' },
  wt_t: { label: 'Berat (ton)', unit: 'ton' },
  bot_prime: {
    label: 'Luas bawah di atas lapis berbutir × takaran → liter (lapis resap pengikat)',
    unit: 'm²',
  },
  bot_tack: {
    label: 'Luas bawah di atas lapis beraspal/beton × takaran → liter (lapis perekat)',
    unit: 'm²',
  },
  top_l: { label: 'Luas atas × takaran → liter', unit: 'm²' },
  dig: { label: 'Galian: luas dasar × tinggi (estimasi)', unit: 'm³' },
  len_n: { label: 'Panjang ÷ panjang per unit → buah', unit: "m'" },
  rb_main: { label: 'Tulangan pokok (detail)', unit: 'kg' },
  rb_stir: { label: 'Sengkang (detail)', unit: 'kg' },
  rb_mesh: { label: 'Tulangan anyaman (detail)', unit: 'kg' },
  cnt: { label: 'Jumlah', unit: 'bh' },
  wt: { label: 'Berat', unit: 'kg' },
}

export const KIND_DIM = {
  vol: 'V',
  area: 'A',
  top: 'A',
  bot: 'A',
  side: 'A',
  len: 'L',
  vol_t: 'T',
  vol_kg: 'W',
  wt_t: 'T',
  bot_prime: 'Lt',
  bot_tack: 'Lt',
  top_l: 'Lt',
  dig: 'V',
  len_n: 'C',
  rb_main: 'W',
  rb_stir: 'W',
  rb_mesh: 'W',
  cnt: 'C',
  wt: 'W',
}

export const DEFAULT_KIND = { V: 'vol', A: 'area', L: 'len', W: 'wt', T: 'vol_t', Lt: 'top_l', C: 'cnt' }

export function dimOfUnit(unit) {
  const u = String(unit ?? '')
    .toLowerCase()
    .replace(/[\s'’‘`]/g, '')
    .replace(/³/g, '3')
    .replace(/²/g, '2')
  if (u === 'm3' || u.startsWith('kubik')) return 'V'
  if (u === 'm2' || u.startsWith('meterpersegi')) return 'A'
  if (u === 'm' || u === 'm1' || u === 'meter' || u === 'mlari') return 'L'
  if (u === 'kg') return 'W'
  if (u === 'ton') return 'T'
  if (u === 'liter' || u === 'ltr' || u === 'l') return 'Lt'
  return 'C'
}
