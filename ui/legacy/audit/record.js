// Audit points: a record of the price build-up and what moved the bill sum.

export function audRec() {}
