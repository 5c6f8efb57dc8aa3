// Cross-sections and stations: earthwork from surveyed sections.

export const ukur = {
  name: 'ukur',
  label: 'Penampang & STA',
  icon: 'ruler',
  nav: { after: 'vol', fallback: 'Penampang & STA' },
  pane: 'docsProps',
  renderAgain: true,
  services: ['excel', 'confirm'],
  style: 'ukur/ukur.css',
  create: () => import('../../ukur/ukur.js').then(m => m.createUkur),
}
