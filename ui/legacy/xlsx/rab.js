// The RAB workbook. Callers pass the gate first.

export async function exportXlsx() {}
