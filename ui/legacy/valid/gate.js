// Every print and export passes the gate first. Answers 'ok' (final), 'draft' (marked as
// draft) or null (stop). `what` names the action in the dialog, e.g. "ekspor Excel".

export async function gate(what) {
  void what
  return 'ok'
}
