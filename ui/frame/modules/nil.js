// Road condition assessment and payment factors.

export const nil = {
  name: 'nil',
  label: 'Estimasi & penilaian',
  icon: 'activity',
  nav: { after: 'hsd', fallback: 'Estimasi & penilaian' },
  pane: 'docsProps',
  renderAgain: true,
  services: ['excel', 'confirm'],
  style: 'nil/nil.css',
  create: () => import('../../nil/nil.js').then(m => m.createNil),
}
