// Module worker: reads price lists and matches them off the page
// (list-job.js); the spreadsheet library loads with the first workbook.
import { createListJob } from './list-job.js'

const run = createListJob(() => import('../legacy/vendor/xlsx.module.js'))

self.onmessage = e => run(e.data, m => self.postMessage(m))
