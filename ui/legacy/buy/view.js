// The purchase list block of the material tab.

export const viewBuy = c => (void c, '')

export function bindBuy(root) {
  void root
}
