// Addresses the frame opens with the system's handler. No DOM.

export const TUTORIAL_URL = 'https://www.taksora.id/tutorial'
export const SUPPORT_CHAT_URL = 'https://wa.me/6281100000000'

// Tutorial links come from the estimator's video table; only secure web
// addresses are handed to the system.
export function isHttps(url) {
  try {
    return new URL(String(url)).protocol === 'https:'
  } catch {
    return false
  }
}

export const supportChatLink = text => SUPPORT_CHAT_URL + '?text=' + encodeURIComponent(text)
