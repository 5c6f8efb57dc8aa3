// The reader of percentage fields (overhead and profit, VAT), shared by the estimator's
// programming interface and the frame's properties pane. Either decimal mark is read
// ("12,5" and "12.5" are both 12.5); anything but a plain number from 0 to 100 is refused.

export function pctNum(v) {
  if (typeof v === 'number') return Number.isFinite(v) && v >= 0 && v <= 100 ? v : null
  const t = String(v ?? '')
    .trim()
    .replace(/\s*%$/, '')
  if (!/^\d+([.,]\d+)?$/.test(t)) return null
  const n = parseFloat(t.replace(',', '.'))
  return n <= 100 ? n : null
}
