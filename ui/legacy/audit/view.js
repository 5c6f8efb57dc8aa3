// The audit history block of the validation tab.

export const auditHistory = () => ''

export function bindAuditHistory(root) {
  void root
}
