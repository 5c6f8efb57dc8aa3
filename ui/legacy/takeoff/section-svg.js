// Small drawings of the cross-section types, scaled from the element (drawing defaults
// where a field is empty), each with its caption.

import { esc } from '../../shared/text.js'
import { numID, fq } from '../../shared/format.js'
import { staRows } from './section.js'

const N = (x, def) => numID(x) || def
const r1 = x => Math.round(x * 10) / 10
const pts = list => list.map(([x, y]) => r1(x) + ',' + r1(y)).join(' ')
const poly = (list, fill, stroke = '#374151', extra = '') =>
  '<polygon points="' + pts(list) + '" fill="' + fill + '" stroke="' + stroke + '"' + extra + '/>'
const line = (a, b, stroke, w = 2, extra = '') =>
  '<line x1="' +
  r1(a[0]) +
  '" y1="' +
  r1(a[1]) +
  '" x2="' +
  r1(b[0]) +
  '" y2="' +
  r1(b[1]) +
  '" stroke="' +
  stroke +
  '" stroke-width="' +
  w +
  '"' +
  extra +
  '/>'
const text = (x, y, t, extra = '') =>
  '<text x="' +
  r1(x) +
  '" y="' +
  r1(y) +
  '" font-size="9" text-anchor="middle"' +
  extra +
  '>' +
  esc(t) +
  '</text>'

const CAP = {
  lap: 'lapisan perkerasan (tebal diperbesar)',
  lpt: 'lapisan beraspal (tebal diperbesar)',
  smp: 'semprotan aspal di atas permukaan',
  asp: 'kadar aspal campuran',
  mrk: 'marka tepi menerus & sumbu putus',
  bdj: 'badan jalan di atas timbunan',
  trap: 'arsir = luas galian',
  lin: 'cokelat = lining tebal t',
  kel: 'hijau = keliling basah',
  tgl: 'badan tanggul',
  tld: 'dinding pasangan (tegak di sisi kiri)',
  kts: 'penampang persegi',
  lgk: 'penampang lingkaran',
  brj: 'bronjong (anyaman kawat diisi batu)',
  lrg: 'hijau = bidang lereng',
  sta: 'luas penampang sepanjang STA',
}

// A trapezoid open at the top: base b, depth h, slope 1:m, fitted into the box.
function ditch(b, h, m) {
  const top = b + 2 * m * h
  const k = Math.min(150 / Math.max(top, 0.01), 80 / Math.max(h, 0.01))
  const cx = 90,
    y0 = 25
  return {
    k,
    p: [
      [cx - (top * k) / 2, y0],
      [cx + (top * k) / 2, y0],
      [cx + (b * k) / 2, y0 + h * k],
      [cx - (b * k) / 2, y0 + h * k],
    ],
  }
}

function body(e) {
  const v = (k, def) => N(e[k], def)
  switch (e.t) {
    case 'lap':
    case 'lpt': {
      const dark = e.t === 'lpt'
      return (
        '<rect x="15" y="60" width="150" height="24" fill="' +
        (dark ? '#1f2937' : '#d6c7a1') +
        '" stroke="#374151"/>' +
        (dark ? line([15, 72], [165, 72], '#facc15', 1.5, ' stroke-dasharray="8 6"') : '') +
        text(90, 100, 'lebar ' + fq(v('W', 6)) + ' m · tebal ' + fq(v('tb', 0.05)) + ' m')
      )
    }
    case 'smp': {
      let s = '<rect x="15" y="80" width="150" height="14" fill="#9ca3af"/>'
      for (let x = 25; x < 165; x += 14) s += line([x, 50], [x - 4, 76], '#1f2937', 1.2)
      return s + text(90, 110, fq(v('k', 0.8)) + ' liter/m²')
    }
    case 'asp':
      return (
        '<rect x="40" y="35" width="100" height="50" fill="#1f2937"/>' +
        text(90, 66, fq(v('As', 5.85)) + '%', ' fill="#fff" font-size="14"') +
        text(90, 105, fq(v('T', 0)) + ' ton campuran')
      )
    case 'mrk':
      return (
        '<rect x="15" y="30" width="150" height="70" fill="#374151"/>' +
        line([15, 36], [165, 36], '#fff', 3) +
        line([15, 94], [165, 94], '#fff', 3) +
        line([15, 65], [165, 65], '#fff', 3, ' stroke-dasharray="18 12"') +
        text(90, 116, 'lebar ' + fq(v('W', 0.12)) + ' m · rasio ' + fq(v('r', 1)))
      )
    case 'bdj':
    case 'tgl': {
      const B = v('B', e.t === 'bdj' ? 9 : 3),
        H = v('H', 1)
      const m1 = e.t === 'bdj' ? v('m', 2) : v('m1', 2),
        m2 = e.t === 'bdj' ? m1 : v('m2', 2)
      const bot = B + (m1 + m2) * H
      const k = Math.min(150 / bot, 70 / H)
      const x0 = 90 - (bot * k) / 2,
        y1 = 100
      const p = [
        [x0, y1],
        [x0 + bot * k, y1],
        [x0 + (m1 * H + B) * k, y1 - H * k],
        [x0 + m1 * H * k, y1 - H * k],
      ]
      return (
        poly(p, '#d6c7a1') +
        text(90, y1 - H * k - 5, 'B = ' + fq(B)) +
        text(90, y1 + 12, 'H = ' + fq(H) + ' · 1:' + fq(m1))
      )
    }
    case 'trap':
    case 'lin':
    case 'kel': {
      const b = v('b', 1),
        h = v('h', 1),
        m = v('m', 1)
      const { p } = ditch(b, h, m)
      const hatch = e.t === 'trap' ? poly(p, '#fde68a', '#92400e') : poly(p, 'none', '#9ca3af')
      const wet =
        e.t === 'trap'
          ? ''
          : '<polyline points="' +
            pts([p[0], p[3], p[2], p[1]]) +
            '" fill="none" stroke="' +
            (e.t === 'lin' ? '#92400e' : '#16a34a') +
            '" stroke-width="' +
            (e.t === 'lin' ? 6 : 3) +
            '"/>'
      return hatch + wet + text(90, 128, 'b = ' + fq(b) + ' · h = ' + fq(h) + ' · 1:' + fq(m))
    }
    case 'tld': {
      const a = v('a', 0.3),
        b = v('b', 0.6),
        h = v('h', 1.5)
      const bp = v('bp', 0),
        tp = v('tp', 0)
      const k = Math.min(110 / Math.max(b, bp, 0.01), 90 / (h + tp))
      const x0 = 50,
        y1 = 110 - tp * k
      let s = poly(
        [
          [x0, y1],
          [x0 + b * k, y1],
          [x0 + a * k, y1 - h * k],
          [x0, y1 - h * k],
        ],
        '#d1d5db',
      )
      if (bp && tp)
        s +=
          '<rect x="' +
          r1(x0) +
          '" y="' +
          r1(y1) +
          '" width="' +
          r1(bp * k) +
          '" height="' +
          r1(tp * k) +
          '" fill="#9ca3af" stroke="#374151"/>'
      return s + text(120, 30, 'a = ' + fq(a)) + text(120, 128, 'b = ' + fq(b) + ' · h = ' + fq(h))
    }
    case 'kts': {
      const b = v('b', 1),
        h = v('h', 1)
      const k = Math.min(130 / b, 90 / h)
      return (
        '<rect x="' +
        r1(90 - (b * k) / 2) +
        '" y="' +
        r1(65 - (h * k) / 2) +
        '" width="' +
        r1(b * k) +
        '" height="' +
        r1(h * k) +
        '" fill="#d1d5db" stroke="#374151"/>' +
        text(90, 128, 'b = ' + fq(b) + ' · h = ' + fq(h))
      )
    }
    case 'lgk': {
      const D = v('D', 1),
        d = Math.min(v('d', 0), D)
      const R = 50,
        ri = (R * d) / D
      return (
        '<circle cx="90" cy="62" r="' +
        R +
        '" fill="#d1d5db" stroke="#374151"/>' +
        (ri ? '<circle cx="90" cy="62" r="' + r1(ri) + '" fill="#fff" stroke="#374151"/>' : '') +
        text(90, 128, 'D = ' + fq(D) + (d ? ' · d = ' + fq(d) : ''))
      )
    }
    case 'brj': {
      let s = '<rect x="30" y="40" width="120" height="60" fill="#e5e7eb" stroke="#374151"/>'
      for (let x = 40; x < 150; x += 14) s += line([x, 40], [x + 10, 100], '#6b7280', 0.8)
      return s + text(90, 120, fq(v('p', 2)) + ' × ' + fq(v('l', 1)) + ' × ' + fq(v('tt', 0.5)) + ' m')
    }
    case 'lrg': {
      const h = v('h', 2),
        m = v('m', 2)
      const k = Math.min(140 / (m * h), 90 / h)
      const p0 = [20, 110],
        p1 = [20 + m * h * k, 110 - h * k]
      return (
        poly([p0, [p1[0], 110], p1], '#d6c7a1') +
        line(p0, p1, '#16a34a', 4) +
        text(120, 124, 'h = ' + fq(h) + ' · 1:' + fq(m))
      )
    }
    case 'sta': {
      const P = staRows(e.tx)
      if (P.length < 2) return text(90, 70, 'isi minimal dua STA')
      const x0 = P[0].x,
        x1 = P[P.length - 1].x || x0 + 1
      const amax = Math.max(...P.map(p => p.A), 0.01)
      const X = x => 15 + ((x - x0) / (x1 - x0 || 1)) * 150
      const Y = A => 105 - (A / amax) * 80
      const list = [[X(x0), 105], ...P.map(p => [X(p.x), Y(p.A)]), [X(x1), 105]]
      return (
        poly(list, '#fde68a', '#92400e') +
        text(15, 118, P[0].s, ' text-anchor="start"') +
        text(165, 118, P[P.length - 1].s, ' text-anchor="end"')
      )
    }
    case 'pg':
      return text(90, 70, 'pengurang', ' font-size="14"')
  }
  return ''
}

export function pmSvg(e) {
  return (
    '<figure class="pmfig"><svg viewBox="0 0 180 150" width="170" role="img" aria-label="Gambar penampang">' +
    body(e) +
    '</svg>' +
    (CAP[e.t] ? '<figcaption>' + esc(CAP[e.t]) + '</figcaption>' : '') +
    '</figure>'
  )
}
