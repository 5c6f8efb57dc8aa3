// One photo of about 250 kB as base64, as a site camera's JPEG scaled for a report.
import { execFileSync } from 'node:child_process'

export const benchPhoto = () =>
  execFileSync('convert', ['-size', '1400x1050', 'plasma:', '-quality', '88', 'jpeg:-'], {
    maxBuffer: 1 << 26,
  }).toString('base64')
