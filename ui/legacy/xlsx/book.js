// The RAB workbook's sheets as data, built in the order their links need and returned in
// the order they are shown.

import { paramSheet } from './sheets/parameter.js'
import { pricesSheet } from './sheets/prices.js'
import { ahspSheet } from './sheets/ahsp.js'
import { hspSheet } from './sheets/hsp.js'
import { volumeSheet } from './sheets/volume.js'
import { rabSheet } from './sheets/rab.js'
import { rekapSheet } from './sheets/rekap.js'
import { smkkSheet } from './sheets/smkk.js'
import { materialSheet } from './sheets/material.js'
import { resourceSheet } from './sheets/resources.js'
import { scheduleSheet } from './sheets/schedule.js'
import { infoSheet } from './sheets/info.js'

export const ORDER = [
  'Rekap',
  'RAB',
  'Volume',
  'HSP',
  'AHSP',
  'Harga dasar',
  'SMKK',
  'Material',
  'Tenaga kerja',
  'Alat',
  'Jadwal & Kurva S',
  'Parameter',
  'Info',
]

// x: the bill and the helpers each builder names; x.smkk: the safety-cost groups, or null
// when that cost is not applied. The safety-cost sheet comes before the basic prices, whose
// price of that cost links to its total.
export function rabSheets(x) {
  const smkk = x.smkk ? smkkSheet(x, x.smkk) : null
  const made = [
    paramSheet(x),
    pricesSheet(x),
    ahspSheet(x),
    hspSheet(x),
    volumeSheet(x),
    rabSheet(x),
    rekapSheet(x),
    smkk,
    materialSheet(x),
    resourceSheet(x, 'A'),
    resourceSheet(x, 'C'),
    scheduleSheet(x),
    infoSheet(x),
  ].filter(Boolean)
  const by = new Map(made.map(s => [s.name, s]))
  return ORDER.filter(n => by.has(n)).map(n => by.get(n))
}
