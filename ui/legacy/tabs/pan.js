// The guide tab: the illustrated guide opens in the frame's help view; this page only
// points there.

export const viewGuide = () =>
  '<section class="card"><h2>Panduan</h2><p>Panduan Taksora Jalantara ada di <b>Bantuan › Panduan</b> ' +
  '(tombol <b>F1</b>).</p></section>'

export function bindGuide() {
  try {
    globalThis.TaksoraHost?.openHelp()
  } catch {
    /* the frame shows its own trouble */
  }
}

export const pan = { html: viewGuide, bind: bindGuide }
