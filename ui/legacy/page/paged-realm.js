// Loaded into the frame the print pages are laid out in: paged.js works on the document of
// the realm that loads it.
const VENDOR = '../vendor/paged.esm.js'

globalThis.tjPaged = import(VENDOR)
