// Asphalt mixes: pay item, compacted density t/m³, bitumen content %, minimum layer m.
export const MIX = {
  'Laston AC-WC': { a: '6.3.(4a1)', bj: 2.315, ka: 5.85, tmin: 0.04 },
  'Laston AC-BC': { a: '6.3.(5a1)', bj: 2.3, ka: 5.4, tmin: 0.05 },
  'Laston AC-Base': { a: '6.3.(6a1)', bj: 2.3, ka: 4.9, tmin: 0.06 },
  'Lataston HRS-WC': { a: '6.3.(3a)', bj: 2.23, ka: 7.3, tmin: 0.03 },
  'Lataston HRS-Base': { a: '6.3.(3b)', bj: 2.23, ka: 6.7, tmin: 0.035 },
  SMA: { a: '6.3.(1a1)', bj: 2.3, ka: 6.5, tmin: 0.03 },
}

export const isMix = kat => Object.hasOwn(MIX, kat)
