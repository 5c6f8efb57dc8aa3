// The standalone report: one self-contained HTML document that prints like the report tab.

export const reportHTML = () => ''
