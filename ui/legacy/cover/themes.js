// Cover colour themes and layouts. The theme's primary colour also heads the reports and
// the workbooks.

// key → [primary, accent, label]
export const CVT = {
  oranye: ['#b5470c', '#f2b705', 'Oranye'],
  aspal: ['#2b2b2b', '#f2b705', 'Hitam aspal'],
  biru: ['#1f3a5f', '#c9a227', 'Biru tua'],
  hijau: ['#1e5b3a', '#c9a227', 'Hijau'],
  tosca: ['#0f5257', '#d4a84b', 'Hijau tosca'],
  marun: ['#6d1a2a', '#d4a84b', 'Marun'],
  hitam: ['#23272e', '#d4a84b', 'Hitam'],
}

export const theme = key => (Object.hasOwn(CVT, key) ? CVT[key] : CVT.oranye)

// key → label, in the order the cover tab shows them.
export const CVL = {
  jalan: 'Jalan (perspektif & marka)',
  jembatan: 'Jembatan (siluet rangka)',
  klasik: 'Klasik (bingkai ganda)',
  modern: 'Modern (foto penuh)',
  minimalis: 'Minimalis',
  formal: 'Formal instansi',
}

export const DEFAULT_CVL = 'jalan'
