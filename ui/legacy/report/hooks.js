// Pieces the schedule and monitoring views add to the printed sections. Until those views
// set them, the sections print without charts and without realisation figures.

export const later = {
  tkBars: null, // (c, P) → markup of the weekly labour bar chart
  jadwalBars: null, // (c, P, items) → markup of one block of the schedule bar chart
  kurvaTs: null, // (c, P, real) → markup of the time-schedule chart with the S-curve
  monReal: null, // (c, P) → [cumulative weighted realisation % of week 1, 2, …]
}

export const drawLater = (name, ...args) => (later[name] ? later[name](...args) || '' : '')
