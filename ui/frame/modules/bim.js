// The BIM workspace: IFC model, 3D view and the BOQ sent to the bill.

// Ribbon arguments that show the BIM view and call one member of the module.
const SHOWN = {
  import: 'importIfc',
  val: 'showVal',
  fit: 'fit',
  cut: 'exportCut',
  backup: 'exportBackup',
  sta: 'exportSta',
}

export const NO_MODEL = 'Belum ada model IFC — impor model dulu.'

export const bim = {
  name: 'bim',
  label: 'Model 3D & BOQ',
  status: 'BIM · Model 3D & BOQ',
  icon: 'cube',
  nav: { group: 'BIM', at: 1 },
  pane: 'props',
  renderAgain: false,
  services: ['host', 'isDark', 'modal', 'video', 'flush'],
  // Sending and the CSV export work from any view; the rest shows the model first.
  act(m, arg, show) {
    if (arg === 'send') return m.send()
    if (arg === 'csv') return m.exportCsv('boq')
    show()
    const member = SHOWN[arg]
    if (member) return m[member]()
  },
  // Without a model only the import has something to act on.
  idle: (m, arg) => (arg !== 'import' && m && !m.hasModel ? NO_MODEL : ''),
  style: 'bim/bim.css',
  create: () => import('../../bim/bim.js').then(mod => mod.createBim),
}
