// Bill rows the BIM model sent carry its key: a group key of three fields joined
// by " | ", "::", a line id. Other modules' keys ("ukur::gal", "kal::…") are
// never the model's.
export function isModelKey(ifk) {
  const s = String(ifk || '')
  const at = s.indexOf('::')
  return at > 0 && at + 2 < s.length && s.slice(0, at).split(' | ').length === 3
}
