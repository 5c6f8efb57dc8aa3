// The alert shown when another page of the same origin writes the working state.

export const MTAB_HTML =
  '<b>Aplikasi ini juga terbuka di tab atau jendela lain.</b>' +
  '<p>Data proyek baru saja diubah di sana. Agar perubahan tidak saling menimpa, muat ulang halaman ini dan pakai satu tab saja.</p>' +
  '<div class="bar"><button type="button" class="b g" data-mtab="x">Nanti</button>' +
  '<button type="button" class="b" data-mtab="r">Muat ulang</button></div>'

// Shown once at a time; "Nanti" closes it, "Muat ulang" reloads the page.
export function showMtab(doc = globalThis.document, reload = () => doc.defaultView.location.reload()) {
  if (doc.getElementById('mtab')) return
  const el = doc.createElement('div')
  el.id = 'mtab'
  el.className = 'mtab noprint'
  el.setAttribute('role', 'alertdialog')
  el.innerHTML = MTAB_HTML
  el.addEventListener('click', e => {
    const b = e.target.closest('[data-mtab]')
    if (!b) return
    if (b.getAttribute('data-mtab') === 'r') reload()
    else el.remove()
  })
  doc.body.appendChild(el)
}
