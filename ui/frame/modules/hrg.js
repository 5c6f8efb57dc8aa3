// Prices and their sources: price lists, database lock, provenance.

export const hrg = {
  name: 'hrg',
  label: 'Harga & sumber',
  icon: 'tag',
  nav: { after: 'hsd', fallback: 'Harga & sumber' },
  pane: 'docsProps',
  renderAgain: true,
  services: ['excel', 'confirm'],
  style: 'hrg/hrg.css',
  create: () => import('../../hrg/hrg.js').then(m => m.createHrg),
}
