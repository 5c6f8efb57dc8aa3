// The frame modules, one descriptor each. A descriptor is plain data and
// holds everything the frame knows of its module:
//   name         the module's view, project-file namespace and host element
//                prefix (`<name>Host`)
//   label        its navigator entry; `status` the status bar's name when
//                it differs; `icon` its navigator icon
//   nav          where the navigator puts it: {group, at} a group of its
//                own at that place, {lead} first in the group whose name
//                begins so, {after, fallback} right after that estimator tab
//   pane         the preference that shows the properties pane in its view
//   renderAgain  whether choosing its view again (and undo or redo) redraws it
//   quietStatus  its changes leave the status bar alone
//   services     the services it receives beyond the common set
//   act          (module, argument, show) for its "name:argument" commands;
//                without it the frame calls `open(argument)` and shows it
//   idle         (module, argument) → why that command cannot act now, or ''
//   style        its style sheet, linked once the module exists
//   create       null until the module exists, else () → promise of its
//                factory, loaded when the frame starts
// Adding a module is adding its line here (and filling in its `create`).

import { bim } from './bim.js'
import { docs } from './docs.js'
import { hrg } from './hrg.js'
import { kal } from './kal.js'
import { kon } from './kon.js'
import { nil } from './nil.js'
import { ukur } from './ukur.js'

// In the order the frame mounts, loads and clears them.
export const MODULES = [bim, docs, kon, kal, nil, hrg, ukur]

// The order in which their factories are called.
export const CREATE_ORDER = ['bim', 'docs', 'kon', 'ukur', 'hrg', 'nil', 'kal']

export const moduleNamed = name => MODULES.find(d => d.name === name) ?? null
