// The document centre: site, payment, contract-change and technical documents.

export const docs = {
  name: 'docs',
  label: 'Pusat Dokumen',
  icon: 'files',
  nav: { lead: 'Dokumen' },
  pane: 'docsProps',
  renderAgain: true,
  // Its changes touch no figure of the status bar.
  quietStatus: true,
  services: ['video', 'hasModel', 'bimBackup', 'bimSta'],
  style: 'docs/docs.css',
  // Its templates load before the module is made, so every entry knows at once
  // whether its document is there.
  async create() {
    const { createDocs, loadTemplates } = await import('../../docs/view.js')
    const templates = await loadTemplates()
    return services => createDocs(services, templates)
  },
}
