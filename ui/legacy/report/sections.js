// Every report section renderer registers here, one import per area.

import './sections/rekap.js'
import './sections/rab.js'
import './sections/vol.js'
import './sections/hsd.js'
import './sections/hsp.js'
import './sections/ahsp.js'
import './sections/mat.js'
import './sections/tk.js'
import './sections/alat.js'
import './sections/jadwal.js'
import './sections/kurva.js'
import '../buy/section.js'
