// Page-wide view state: what the user is looking at, never saved with the project.

export const vs = {
  tab: 'set', // current tab id
  hsdAuto: false, // automatic-price panel of the basic-price tab open
}
