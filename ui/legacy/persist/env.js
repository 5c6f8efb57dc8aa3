// What the persistence code needs from the page and the other estimator areas.
// The page fills it once at start; tests pass fakes.

export const env = {
  ls: null, // localStorage-like: getItem, setItem, removeItem
  idb: null, // IndexedDB factory
  photos: {
    // field-report photo store: get(id) → data URL or null, put(id, url)
    get: async () => null,
    put: async () => {},
  },
  toast: () => {}, // (message, ms)
  onStatus: () => {}, // (SV) after every change of the save status
  audit: () => {}, // writes an audit point
  updMeta: () => {}, // writes the open project's entry into the project list
  metaNow: null, // () → ProjectMeta of the open project
  newPid: null, // () → a new project id
  switchProj: null, // (pid, parts) → promise: loads parts as the open project
  dkReplace: async () => true, // (kind) → promise of true when the content may be replaced
  download: null, // (name, text) → promise of the saved name, null when not saved
  fname: base => base, // (base word) → file-name base with the project name
}

export function persistInit(o) {
  Object.assign(env, o)
}
