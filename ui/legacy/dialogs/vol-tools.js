// Openers of the volume calculators and the volume guide, filled in by the parts that
// own them; the volume tab shows its buttons either way and says when one is missing.

export const volTools = {
  dxf: null, // (row index) "Ambil dari DXF"
  bs: null, // (row index) "Hitung pembesian"
  bk: null, // (row index) "Hitung bekisting"
  pm: null, // (row index) "Hitung penampang"
  guide: null, // (row index) → markup of the volume guide above the detail lines
}

export const NOT_YET = 'Fitur ini belum tersedia di versi aplikasi ini.'
