// Page-wide view state: what the user is looking at, never saved with the project.

export const vs = {
  tab: 'set', // current tab id
  hsdAuto: false, // automatic-price panel of the basic-price tab open
  vOpen: new Set(), // volume tab: indexes of the bill rows whose card is open
  ahq: '', // AHSP tab: search text
  ahd: '', // AHSP tab: division filter
  av: null, // AHSP tab scope "used" | "all" | "man"; null picks by the bill
  hsq: '', // basic-price tab: search text
  hz: false, // basic-price tab: only unpriced items
  hv: null, // basic-price tab scope "used" | "all" | "kost"; null picks by the bill
}
