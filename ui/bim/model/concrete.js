// Concrete codes by grade: a line's code follows the model's grade f'c.
export const FC = {
  50: '7.1.(1a2)',
  45: '7.1.(2a2)',
  40: '7.1.(3a2)',
  35: '7.1.(4a7)',
  30: '7.1.(5a4)',
  25: '7.1.(6a)',
  20: '7.1.(7a)',
  15: '7.1.(8)',
  10: '7.1.(10)',
}

export function codeGrade(code) {
  const c = String(code || '')
  if (c === '7.1.(1a2)') return 50
  if (c === '7.1.(2a1)' || c === '7.1.(2a2)') return 45
  if (c === '7.1.(3a2)') return 40
  if (/^7\.1\.\(4a[1-7]\)$/.test(c)) return 35
  if (/^7\.1\.\(5a[1-4]\)$/.test(c)) return 30
  if (c === '7.1.(6a)') return 25
  if (c === '7.1.(7a)') return 20
  if (c === '7.1.(8)') return 15
  if (c === '7.1.(10)') return 10
  return 0
}

// A code chosen for its use survives a grade within 2.5 MPa; lean concrete never moves.
export function concreteCode(code, fc) {
  const g = codeGrade(code)
  if (!(fc > 0) || !g || code === '7.1.(10)' || Math.abs(g - fc) < 2.5) return code
  let best = 0
  for (const k of Object.keys(FC).map(Number)) {
    const d = Math.abs(k - fc)
    const bd = Math.abs(best - fc)
    if (!best || d < bd || (d === bd && k > best)) best = k
  }
  return FC[best]
}
