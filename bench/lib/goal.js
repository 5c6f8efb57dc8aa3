// One line per goal, the same shape in every benchmark: what was measured, the
// goal, and whether this run met it (against the floor, when the goal is a ratio).

const fmt = x => (Math.abs(x) >= 100 ? x.toFixed(0) : Math.abs(x) >= 10 ? x.toFixed(1) : x.toFixed(2))

/**
 * goal('levels 1-2, 5k rows', 142, 'ms', { max: 150 }) prints
 * "  levels 1-2, 5k rows  142 ms   goal ≤ 150 ms: met" and answers whether it was met.
 * Give `min` for a floor (frames a second), `note` for what the figure stands against.
 */
export function goal(label, value, unit, { max, min, note = '' } = {}) {
  const met = (max === undefined || value <= max) && (min === undefined || value >= min)
  const want = [max !== undefined && `≤ ${fmt(max)}`, min !== undefined && `≥ ${fmt(min)}`]
    .filter(Boolean)
    .join(', ')
  const tail = note ? `  (${note})` : ''
  console.log(
    `  ${label.padEnd(44)} ${(fmt(value) + ' ' + unit).padStart(12)}   goal ${want} ${unit}: ${met ? 'met' : 'NOT met'}${tail}`,
  )
  return met
}
