// Crew, duration and day counts must not jump a step on float noise:
// 0.1 × 30 is 3.0000000000000004 and must still count as 3.

const EPS = 1e-9

// + 0 turns the -0 of a zero count into 0.
export const up = x => Math.ceil(x - EPS) + 0
export const down = x => Math.floor(x + EPS)
