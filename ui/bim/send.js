// "Kirim ke RAB": the ticked groups' lines into the estimate. `m` is the BIM
// module's inner record (state `m.st`, services `m.s`, `m.refresh()`,
// `m.redraw()`, `m.linesOf(group)`, `m.isTicked(group)`).
export async function sendToRab(m) {
  if (!m.st.model || !m.tks()) return
  m.s.alertBox('Kirim ke RAB', 'Pengiriman ke RAB belum tersedia di versi ini.')
}
