// The cover tab: identity fields, colour theme, layout thumbnails, photo and logo, and the
// cover itself at full column width.

import { esc, options } from '../../shared/text.js'
import { S, hooks } from '../core/state.js'
import { CVT, CVL } from '../cover/themes.js'
import { coverHTML, layoutOf } from '../cover/cover.js'
import { imgFile } from '../page/image.js'
import { toast } from '../kit/toast.js'
import { printError, printNow } from '../page/print.js'
import { fieldOf } from './set.js'

const FOTO_PX = 1600
const LOGO_PX = 500

const themeSelect = () => {
  const cur = Object.hasOwn(CVT, S.set?.cvt) ? S.set.cvt : 'oranye'
  return (
    '<label>Warna<select data-set="cvt">' +
    options(
      Object.entries(CVT).map(([k, [, , n]]) => [k, n]),
      cur,
    ) +
    '</select></label>'
  )
}

const thumbs = () => {
  const cur = layoutOf()
  return (
    '<div class="cvths">' +
    Object.entries(CVL)
      .map(
        ([k, n]) =>
          '<button type="button" class="cvth" data-cvl="' +
          esc(k) +
          '" aria-pressed="' +
          (k === cur) +
          '">' +
          coverHTML(k) +
          '<span>' +
          esc(n) +
          '</span></button>',
      )
      .join('') +
    '</div>'
  )
}

const imgBlock = (kind, id, what) => {
  const has = !!S.img?.[kind]
  return (
    '<div class="bar"><label class="b g">' +
    esc((has ? 'Ganti ' : 'Pilih ') + what) +
    '<input type="file" id="' +
    id +
    '" accept="image/*"></label>' +
    (has
      ? '<button type="button" class="b g" data-imgdel="' + kind + '">' + esc('Hapus ' + what) + '</button>'
      : '') +
    '</div>'
  )
}

export function viewCover() {
  return (
    '<div class="cvtab"><div class="cvside">' +
    '<section class="card"><div class="fgrid">' +
    ['proyek', 'lok', 'client', 'ta', 'pembuat'].map(fieldOf).join('') +
    themeSelect() +
    '</div></section>' +
    '<section class="card"><h2>Template cover</h2>' +
    thumbs() +
    '</section>' +
    '<section class="card"><h2>Foto / gambar proyek</h2>' +
    imgBlock('foto', 'ifoto', 'foto') +
    '<p class="comp">Bisa foto ruas jalan/jembatan, peta situasi, atau potongan gambar kerja. Gambar otomatis diperkecil. Template Jalan dan Modern paling cocok dengan foto berorientasi mendatar.</p></section>' +
    '<section class="card"><h2>Logo perusahaan / pembuat RAB</h2>' +
    imgBlock('logo', 'ilogo', 'logo') +
    '</section>' +
    '<div class="bar"><button type="button" class="b" id="cvprn">Cetak cover</button>' +
    '<button type="button" class="b g" data-go="lap">Buka Laporan</button></div>' +
    '</div><div class="cvmain">' +
    coverHTML() +
    '</div></div>'
  )
}

export function bindCover(root, redraw) {
  const setImg = (kind, url) => {
    S.img = { foto: '', logo: '', ...S.img, [kind]: url }
    hooks.save()
    redraw()
  }
  for (const b of root.querySelectorAll('[data-cvl]'))
    b.addEventListener('click', () => {
      if (!S.set) S.set = {}
      S.set.cvl = b.getAttribute('data-cvl')
      hooks.save()
      redraw()
    })
  for (const b of root.querySelectorAll('[data-imgdel]'))
    b.addEventListener('click', () => setImg(b.getAttribute('data-imgdel'), ''))
  const pick = (id, kind, px, done) => {
    const input = root.querySelector('#' + id)
    input?.addEventListener('change', () => {
      const f = input.files && input.files[0]
      input.value = ''
      if (!f) return
      imgFile(
        f,
        px,
        url => {
          setImg(kind, url)
          toast(done)
        },
        toast,
      )
    })
  }
  pick('ifoto', 'foto', FOTO_PX, 'Foto proyek dipasang.')
  pick('ilogo', 'logo', LOGO_PX, 'Logo dipasang.')
  root
    .querySelector('#cvprn')
    ?.addEventListener('click', () =>
      printNow(window).catch(e => toast(printError(e, 'Cetak tidak tersedia di sini.'))),
    )
}
