// The page style of every document: on screen (the preview), on paper and as
// the source of the Word conversion. Where Times New Roman or Arial is missing
// the metric-compatible Liberation fonts take their place.

const SERIF = "'Times New Roman', 'Liberation Serif', Tinos, serif"
const SANS = "Arial, 'Liberation Sans', Arimo, sans-serif"

export const PAGE_CSS = `
html{-webkit-print-color-adjust:exact;print-color-adjust:exact}
body{margin:0;font:11pt/1.45 ${SERIF};color:#111}
.pg{box-sizing:border-box;background:#fff;overflow-wrap:break-word}
@media screen{
body{padding:12px 0;background:#dfe3e8}
.pg{width:210mm;min-height:297mm;margin:0 auto 12px;padding:16mm 16mm 18mm;box-shadow:0 1px 4px rgba(0,0,0,.25)}
.pg.ls{width:297mm;min-height:210mm}
body.edit .pg{outline:2px dashed #c9a227;outline-offset:-2px}
}
.kop{display:flex;gap:12px;align-items:center;border-bottom:3px double #222;padding-bottom:6px;margin-bottom:10px}
.kop .lg{width:52px;height:52px;object-fit:contain}
.kop .co{flex:1;font:bold 12.5pt ${SANS};text-transform:uppercase}
.kop .ad{font:normal 8.5pt ${SANS};text-transform:none}
.kop .pr{font-size:9pt;color:#555;text-align:right}
h1{font:bold 13pt ${SANS};text-align:center;text-decoration:underline;text-transform:uppercase;margin:10px 0 2px}
.no{text-align:center;font-size:10.5pt;margin-bottom:10px}
h2{font:bold 11.5pt ${SANS};margin:12px 0 4px}
h3{font:bold 11pt ${SANS};margin:10px 0 4px}
h4{font:bold 10.5pt ${SANS};margin:8px 0 3px}
h2.c,.c{text-align:center}
p,li{text-align:justify}
.sm{font-size:9.5pt;color:#555}
table.t{width:100%;border-collapse:collapse;font-size:9.5pt;margin:6px 0}
table.t th,table.t td{border:1px solid #777;padding:3px 5px;vertical-align:top}
table.t th{background:#e8ecf1;font:bold 8.5pt ${SANS}}
.n,table.t td.n,table.t th.n,table.kv td.n{text-align:right;white-space:nowrap}
tr.gh td{font-weight:bold;background:#f3f5f8}
tr.tot td{font-weight:bold;background:#f7f7f7}
table.pk{border-collapse:collapse;margin:4px 0}
table.pk td{border:0;padding:1px 6px 1px 0;vertical-align:top}
.nw{white-space:nowrap}
table.kv{width:100%;border-collapse:collapse;font-size:10pt;margin:6px 0}
table.kv td,table.kv th{border:1px solid #bbb;padding:3px 6px;vertical-align:top;text-align:left}
table.kv td:first-child{width:38%;background:#fafafa}
table.ttd{width:100%;margin-top:22px;border-collapse:collapse;break-inside:avoid;page-break-inside:avoid}
table.ttd td{text-align:center;vertical-align:top;padding:0 6px}
table.ttd .sg{height:64px}
.warn{border:1px solid #c9a227;background:#fff8e1;padding:6px 9px;margin:8px 0}
.emp{text-align:center;color:#777;padding:60px}
i.tg{font-style:normal;font-size:8pt;color:#666;background:#eef0f3;border-radius:3px;padding:0 4px}
i.tg.m{color:#1e6b34;background:#e3f3e7}
.kps{display:flex;gap:6px;margin:6px 0}
.kp{flex:1;border:1px solid #bbb;border-radius:4px;padding:5px 7px;text-align:center}
.kp.bad{border-color:#c0392b;color:#a93226}
.kp.warn{border-color:#c9a227;color:#8a6d0b}
.kp.ok{border-color:#2e8b57;color:#1e6b34}
.two{display:flex;gap:14px}
.two>*{flex:1;min-width:0}
.bar{display:flex;align-items:center;gap:6px;font-size:9pt;margin:2px 0}
.bar>:first-child{width:44%}
.bar>:nth-child(2){flex:1;height:8px;background:#eee;position:relative}
.bar>:last-child{width:34px;text-align:right}
.fg{display:grid;grid-template-columns:1fr 1fr;gap:10px}
.fg img{width:100%;height:200px;object-fit:cover;display:block}
.fg figcaption,.fg .cap{font-size:8.5pt}
.one{font-size:10pt}
body.edit [contenteditable="false"]{cursor:default}
@page{size:A4;margin:14mm 14mm 16mm}
@page ls{size:A4 landscape;margin:10mm 12mm 12mm}
@media print{
body{background:none;padding:0}
.pg{width:auto;min-height:0;padding:0;margin:0;box-shadow:none;break-after:page;page-break-after:always}
.pg:last-child{break-after:auto;page-break-after:auto}
.pg.ls{page:ls}
}
/* While the print page lays out its own sheets, they show alone. */
html.pg-on body>:not(.pgd){display:none!important}
html.pg-on,html.pg-on body,.pgd{margin:0!important;padding:0!important;border:0!important;background:none!important}
`
