// The Word writer's benchmark as page script (the body of an async function given `photo`, a
// base64 JPEG, and `RUNS`): a 200-page document with 1,000 table rows, the same with 120
// photos, and the CRC-32 rate over 64 MiB. Shared by the browser and the window benchmarks.
export const DOCX_RUN = `
  const { htmlToDocx, crc32 } = await import('/docs/docx.js')
  const { helpers } = await import('/docs/format.js')
  const { esc } = await import('/shared/text.js')
  const H = helpers(esc)
  H.F = {}
  const D = { set: { pembuat: 'PT Uji', proyek: 'Jalan Uji', lok: 'Kota Uji' } }
  const median = a => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)]
  const pages = (n, photos) => {
    let out = ''
    let row = 0
    for (let p = 0; p < n; p++) {
      const rows = []
      for (let k = 0; k < 5; k++, row++)
        rows.push([String(row + 1), 'Galian biasa segmen ' + row, H.num(row * 12.5), 'm³', H.rp(row * 1000)])
      out +=
        '<div class="pg' + (p % 10 === 9 ? ' ls' : '') + '">' +
        (p === 0 ? H.kop(D, 'Dokumen uji', 'X/001', '2026-12-15') : '') +
        '<h2>Bagian ' + (p + 1) + '</h2><p>Paragraf uraian pekerjaan dengan <b>tebal</b> dan <i>miring</i> halaman ' + (p + 1) + '.</p>' +
        H.table(['No', 'Uraian', 'Volume', 'Satuan', 'Jumlah'], rows, { n: [2, 4] }) +
        '<ol><li>Butir satu</li><li>Butir dua</li></ol>' +
        (photos ? '<div class="fg"><div><img src="data:image/jpeg;base64,' + photo + '"><div>Foto</div></div></div>' : '') +
        '</div>'
    }
    return out
  }
  const time = async markup => {
    const ms = []
    let size = 0
    for (let i = 0; i < RUNS; i++) {
      const t0 = performance.now()
      const bytes = await htmlToDocx(markup, { title: 'Uji' })
      ms.push(performance.now() - t0)
      size = bytes.length
    }
    return { ms: median(ms), size }
  }
  const plain = await time(pages(200, false))
  const withPhotos = await time(pages(120, true) + pages(80, false))
  const buf = new Uint8Array(64 << 20).map((_, i) => i * 31)
  const cm = []
  for (let i = 0; i < RUNS; i++) {
    const t0 = performance.now()
    crc32(buf)
    cm.push(performance.now() - t0)
  }
  return { plain, photos: withPhotos, crc: (64 * 1.048576) / (median(cm) / 1000) }
`

export const report = (where, runs, r) =>
  [
    `${where}, median of ${runs}:`,
    `  200 pages, 1000 table rows: ${r.plain.ms.toFixed(0)} ms (goal ≤ 3000), ${(r.plain.size / 1e6).toFixed(1)} MB`,
    `  200 pages with 120 photos: ${r.photos.ms.toFixed(0)} ms (goal ≤ 5000), ${(r.photos.size / 1e6).toFixed(1)} MB`,
    `  CRC-32: ${r.crc.toFixed(0)} MB/s (goal ≥ 200)`,
  ].join('\n')
