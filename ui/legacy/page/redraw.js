// The draw cycle as dialogs and views reach it outside their `bind`. The cycle installs
// itself here, so that nothing below it imports the cycle that imports every view.

let full = () => {}

export function installDraw(draw) {
  full = draw
}

// Rebuilds the open tab from the state.
export const redraw = () => full()
