// The one-page project report: value, progress and S-curve, terms, the main
// sections, the last field report and the latest register entries.

import { html } from '../../shared/text.js'
import { numText } from '../format.js'
import { contractRows, contractValue, critical, fieldNumber, fix2, progress, statusWords } from '../shared.js'

const cut = (t, n) => {
  const s = String(t ?? '')
  return s.length > n ? s.slice(0, n) + '…' : s
}

export function thresholds(text) {
  return String(text ?? '')
    .split(/[,;]/)
    .map(x => Number(x.trim().replace(',', '.')))
    .filter(x => Number.isFinite(x) && x > 0)
}

export default {
  id: 'lap1',
  desc: 'Ringkasan kondisi proyek dalam satu halaman: nilai, progres & Kurva S, CCO, termin, laporan lapangan terakhir, dan isu.',
  fields: [
    { k: 'tanggal', l: 'Tanggal laporan', type: 'date' },
    { k: 'minggu', l: 'Kondisi s.d. minggu ke-', type: 'num', def: D => String(D?.monL || 1) },
    { k: 'isu', l: 'Isu / kendala utama', type: 'area' },
    { k: 'tindak', l: 'Rencana tindak lanjut', type: 'area' },
  ],
  render(D, F, H, X) {
    if (!D?.rows?.length) return H.empty('Isi RAB dulu.')
    const w = Math.max(1, Math.floor(fieldNumber(F.minggu, 1)))
    const pr = progress(D, w)
    const base = contractValue(D)
    const change = (Number(D.total) || 0) - base
    const W = D.plan?.W || w
    const ths = thresholds(D.ter?.tl)
    const reached = ths.filter(t => t <= pr.R + 1e-9).length
    const box = (cls, label, value, note) =>
      html`<div class="kp${cls ? ' ' + cls : ''}"><div class="sm">${label}</div><div><b>${value}</b></div><div class="sm">${note}</div></div>`
    const ratio = base ? change / base : null
    const changeNote =
      Math.abs(change) < 0.5
        ? 'tidak ada perubahan'
        : html`${change > 0 ? '+' : ''}${H.rp(change)} (${ratio == null ? '–' : fix2(ratio * 100) + '%'})`
    const progCls = critical(pr.dev, pr.P) ? 'bad' : pr.dev < 0 ? 'warn' : 'ok'
    const plan = D.plan
    const kps = html`<div class="kps">${[
      box('', 'Nilai kontrak', H.rp(base), contractRows(D).src),
      box(
        ratio != null && Math.abs(ratio) > 0.1 ? 'bad' : '',
        'Nilai RAB saat ini',
        H.rp(D.total),
        changeNote,
      ),
      box(
        progCls,
        `Progres minggu ke-${w}`,
        fix2(pr.R) + '%',
        `rencana ${fix2(pr.P)}% · deviasi ${fix2(pr.dev, true)}%`,
      ),
      plan
        ? box(
            '',
            'Waktu',
            `minggu ${w} dari ${W}`,
            html`${plan.kal} hari kalender${plan.t0 ? html` · mulai ${H.tgl(plan.t0)}` : ''}`,
          )
        : box('', 'Waktu', '–', 'atur di Jadwal'),
      ths.length
        ? box(
            '',
            'Termin',
            `${reached} dari ${ths.length} tercapai`,
            'syarat progres: ' + ths.map(t => numText(t, 2)).join(', ') + '%',
          )
        : box('', 'Termin', '–', 'atur di Termin'),
    ]}</div>`
    const status = statusWords(pr.dev, pr.P)
    const left = html`<div><h3>Kurva S rencana dan realisasi</h3>${H.curve(D, W, w)}<p>Status: <span class="dv">${status}</span>${
      critical(pr.dev, pr.P) ? ' — perlu rapat pembuktian (show cause meeting) dan rencana percepatan.' : ''
    }</p></div>`
    const top = pr.gs
      .slice()
      .sort((a, b) => b.bo - a.bo)
      .slice(0, 6)
    const bars = top.map(g => {
      const pct = g.bo > 0 ? Math.min(100, (g.re / g.bo) * 100) : 0
      return html`<div class="bar"><span>${g.n}</span><span><i style="position:absolute;left:0;top:0;bottom:0;width:${pct.toFixed(1)}%;background:#7a4a1e"></i></span><span>${Math.round(pct)}%</span></div>`
    })
    const log = D.log?.[0]
    const weather =
      'Cuaca: ' +
      (log?.cu || '–') +
      (log?.jh > 0 ? ` (hujan ${numText(log.jh, 2)} jam)` : '') +
      ` · tenaga ${log?.tk} orang`
    const report = log
      ? html`<h4>Laporan lapangan terakhir (${H.tgl(log.d)})</h4><p class="sm"><span class="dv">${weather}</span><br><span class="dv">${cut(log.kj, 220)}</span>${
          log.kd ? html`<br>Kendala: <span class="dv">${cut(log.kd, 160)}</span>` : ''
        }</p>`
      : ''
    const right = html`<div><h3>Progres kelompok utama</h3>${bars}${report}</div>`
    const text = t =>
      String(t ?? '').trim() ? html`<span class="dv">${H.br(t)}</span>` : html`<span class="dv">–</span>`
    const issues = html`<div class="two"><div><h4>Isu / kendala</h4><p>${text(F.isu)}</p></div><div><h4>Rencana tindak lanjut</h4><p>${text(F.tindak)}</p></div></div>`
    const reg = (X?.reg || []).slice(-5).reverse()
    const docs = reg.length
      ? html`<p class="sm"><b>Dokumen terakhir:</b> <span class="dv">${reg.map(e => `${e.no} – ${e.t}`).join(' · ')}</span></p>`
      : ''
    return html`<div class="pg one">${[
      H.kop(D, 'LAPORAN PROYEK', F.nomor, F.tanggal),
      kps,
      html`<div class="two">${left}${right}</div>`,
      issues,
      docs,
      H.ttd([{ r: 'Dilaporkan oleh', s: D.set?.pembuat || '', n: D.set?.pj || '', j: D.set?.jab || '' }]),
    ]}</div>`
  },
}
