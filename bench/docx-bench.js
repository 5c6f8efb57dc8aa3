// The Word writer in Chromium against the loopback host: a 200-page document with 1,000
// table rows (goal ≤ 3 s), the same with 120 photos of about 30 MB (goal ≤ 5 s), and the
// CRC-32 rate (goal ≥ 200 MB/s). Medians of 5 runs.
// Run: node bench/docx-bench.js
import { execFileSync } from 'node:child_process'
import { launchBrowser, openFrame, startHost } from '../tests/e2e/lib/harness.js'

const RUNS = 5
// One photo of about 250 kB, as a site camera's JPEG scaled for a report.
const photo = execFileSync('convert', ['-size', '1400x1050', 'plasma:', '-quality', '88', 'jpeg:-'], {
  maxBuffer: 1 << 26,
}).toString('base64')

const host = await startHost()
const browser = await launchBrowser()
try {
  const page = await openFrame(browser, host)
  await page.waitForFunction(() => window.__shell)
  const r = await page.evaluate(
    async ({ photo, RUNS }) => {
      const { htmlToDocx, crc32 } = await import('/docs/docx.js')
      const { helpers } = await import('/docs/format.js')
      const { esc } = await import('/text.js')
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
            rows.push([
              String(row + 1),
              'Galian biasa segmen ' + row,
              H.num(row * 12.5),
              'm³',
              H.rp(row * 1000),
            ])
          out +=
            `<div class="pg${p % 10 === 9 ? ' ls' : ''}">` +
            (p === 0 ? H.kop(D, 'Dokumen uji', 'X/001', '2026-12-15') : '') +
            `<h2>Bagian ${p + 1}</h2><p>Paragraf uraian pekerjaan dengan <b>tebal</b> dan <i>miring</i> halaman ${p + 1}.</p>` +
            H.table(['No', 'Uraian', 'Volume', 'Satuan', 'Jumlah'], rows, { n: [2, 4] }) +
            '<ol><li>Butir satu</li><li>Butir dua</li></ol>' +
            (photos
              ? `<div class="fg"><div><img src="data:image/jpeg;base64,${photo}"><div>Foto</div></div></div>`
              : '') +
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
      const photos = await time(pages(120, true) + pages(80, false))
      const buf = new Uint8Array(64 << 20).map((_, i) => i * 31)
      const cm = []
      for (let i = 0; i < RUNS; i++) {
        const t0 = performance.now()
        crc32(buf)
        cm.push(performance.now() - t0)
      }
      return { plain, photos, crc: (64 * 1.048576) / (median(cm) / 1000) }
    },
    { photo, RUNS },
  )
  console.log(`Chromium, median of ${RUNS}:`)
  console.log(
    `  200 pages, 1000 table rows: ${r.plain.ms.toFixed(0)} ms (goal ≤ 3000), ${(r.plain.size / 1e6).toFixed(1)} MB`,
  )
  console.log(
    `  200 pages with 120 photos: ${r.photos.ms.toFixed(0)} ms (goal ≤ 5000), ${(r.photos.size / 1e6).toFixed(1)} MB`,
  )
  console.log(`  CRC-32: ${r.crc.toFixed(0)} MB/s (goal ≥ 200)`)
} finally {
  await browser.close()
  await host.stop({ clean: true })
}
