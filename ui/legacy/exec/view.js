// Page variables of the execution tabs; never saved.
export const ev = {
  monW: 0, // monitoring week chosen on the tab (0 = the latest monitored one)
}
