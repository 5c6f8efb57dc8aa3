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
  create: null,
}
