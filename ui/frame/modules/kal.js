// The field calculators.

export const kal = {
  name: 'kal',
  label: 'Kalkulator lapangan',
  icon: 'calculator',
  nav: { after: 'hsd', fallback: 'Kalkulator lapangan' },
  pane: 'docsProps',
  renderAgain: true,
  services: ['excel', 'confirm'],
  style: 'kal/kal.css',
  create: () => import('../../kal/kal.js').then(m => m.createKal),
}
