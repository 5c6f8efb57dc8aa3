// Contractor finance: ledger, cash, wages, materials and equipment.

export const kon = {
  name: 'kon',
  label: 'Keuangan proyek',
  icon: 'briefcase',
  nav: { after: 'ter', fallback: 'Keuangan' },
  pane: 'docsProps',
  renderAgain: true,
  services: ['excel'],
  create: () => import('../../kon/kon.js').then(m => m.createKon),
}
