// Where templates plug in. Each document of the list is one plain module,
//   ui/docs/templates/<id>.js
// whose default export is the template object:
//   {
//     id,                      the list id (registry.js), e.g. 'mc0'
//     desc,                    text under the form heading and list tooltip
//     fields: [DocField],      the document's own fields after `nomor`:
//                              {k, l, type: 'text'|'date'|'num'|'area'|'sel'|'rev'|'row',
//                               ph, opt: [text], def(D, F) → text}
//     render(D, F, H, X),      → markup (`html`) of one or more `<div class="pg">`
//                              pages ("pg ls" landscape); D the DocData
//                              snapshot, F the resolved field values (own
//                              and shared), H the format helpers (format.js;
//                              they answer markup; H.F === F), X the stored extras {mc, spk, op,
//                              esk, reg} plus spkF ({}) and photos (list, or
//                              null while loading). Mark every printed value
//                              and block with the helpers, so edited wording
//                              merges with fresh figures.
//     banner(D, F, X),         optional: {kind: 'warn'|'info', html} shown
//                              above the preview (markup), or null
//     rows(D, X),              only for a table editor: "mc" → {src, rows:
//                              [{id, u, v, s}]} (contract rows); "esk" →
//                              [{k, n, share}] (components, share in %)
//   }
// Group, title, register code, icon and flags (tpl, common, table, photos)
// stay in registry.js. Nothing else registers a template: the engine loads
// ui/docs/templates/<id>.js for every document id of the list, and an id
// whose module is missing or fails to load shows that its document is not
// available yet. Shared template pieces live beside the templates
// (e.g. ui/docs/shared.js) and are imported by them directly.

import { TEMPLATE_IDS } from './registry.js'

const valid = t => t && typeof t === 'object' && typeof t.render === 'function'

// id → template; ids whose module did not load are absent. `load` is the importer
// (node tests give their own).
export async function loadTemplates(load = id => import(`./templates/${id}.js`), ids = TEMPLATE_IDS) {
  const found = {}
  const settled = await Promise.allSettled(ids.map(id => load(id)))
  settled.forEach((r, i) => {
    const t = r.status === 'fulfilled' ? r.value?.default : null
    if (valid(t) && (t.id == null || t.id === ids[i])) found[ids[i]] = t
  })
  return found
}
