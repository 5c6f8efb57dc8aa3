// Material groups: the groups a material need is listed under.

// items [[code, basic-price row or null, quantity]] → [[group name, items]] in display order
export const groupMat = items => (items.length ? [['Lain-lain', items]] : [])
