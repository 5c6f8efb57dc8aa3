// The host's page object, installed into the top-level document before its
// own scripts: the command channel, dialogs, opener, window and events.
// Iframes never get it.
;(function () {
  'use strict'
  if (window.top !== window || window.__RAREVUZ__) return

  var POLL_EVENTS = typeof __RV_POLL_EVENTS__ !== 'undefined' && __RV_POLL_EVENTS__
  var listeners = new Map()

  function isBytes(v) {
    var tag = Object.prototype.toString.call(v)
    return ArrayBuffer.isView(v) || tag === '[object ArrayBuffer]'
  }

  function invoke(cmd, args, options) {
    var headers = {}
    var given = (options && options.headers) || {}
    Object.keys(given).forEach(function (name) {
      var value = String(given[name])
      // The loopback host's HTTP library percent-decodes header values once
      // on arrival; escaping "%" makes that decoding give back the value sent.
      headers[name] = POLL_EVENTS ? value.replace(/%/g, '%25') : value
    })
    var body
    if (isBytes(args)) {
      body = args
      headers['content-type'] = 'application/octet-stream'
    } else {
      body = JSON.stringify(args === undefined ? {} : args)
      headers['content-type'] = 'application/json'
    }
    return fetch('/ipc/' + encodeURIComponent(cmd), {
      method: 'POST',
      headers: headers,
      body: body,
      credentials: 'same-origin',
      cache: 'no-store',
    }).then(function (res) {
      var type = res.headers.get('content-type') || ''
      if (res.ok) {
        if (type.indexOf('application/json') === 0) return res.json()
        return res.arrayBuffer()
      }
      return res.text().then(function (text) {
        var message = text
        try {
          message = JSON.parse(text)
        } catch (e) {}
        throw typeof message === 'string' ? message : String(text)
      })
    })
  }

  function service(name, args) {
    return invoke('svc.' + name, args || {})
  }

  function listen(event, handler) {
    var set = listeners.get(event)
    if (!set) listeners.set(event, (set = new Set()))
    set.add(handler)
    return service('event.listen', { event: event }).then(function () {
      return function unlisten() {
        set.delete(handler)
        if (set.size === 0) service('event.unlisten', { event: event })
      }
    })
  }

  // Called by the host. A close request destroys the window once every
  // handler resolved, unless one prevented it; a rejection keeps it open.
  function deliver(event) {
    var handlers = Array.from(listeners.get(event) || [])
    if (event !== 'close-requested') {
      handlers.forEach(function (h) {
        h({ event: event })
      })
      return Promise.resolve(true)
    }
    var prevented = false
    var payload = {
      event: event,
      preventDefault: function () {
        prevented = true
      },
    }
    return handlers
      .reduce(function (p, h) {
        return p.then(function () {
          return h(payload)
        })
      }, Promise.resolve())
      .then(
        function () {
          if (!prevented)
            return service('window.destroy').then(function () {
              return true
            })
          return false
        },
        function () {
          return false
        },
      )
  }

  var current = {
    label: 'main',
    setTitle: function (title) {
      return service('window.set_title', { title: String(title) })
    },
    setTheme: function (theme) {
      return service('window.set_theme', { theme: theme || null })
    },
    destroy: function () {
      return service('window.destroy')
    },
    close: function () {
      return service('window.close')
    },
    setSize: function (size) {
      return service('window.set_size', { size: size })
    },
    minimize: function () {
      return service('window.minimize')
    },
    maximize: function () {
      return service('window.maximize')
    },
    onCloseRequested: function (handler) {
      return listen('close-requested', handler)
    },
  }

  var api = {
    core: { invoke: invoke },
    dialog: {
      open: function (options) {
        return service('dialog.open', options || {})
      },
      save: function (options) {
        return service('dialog.save', options || {})
      },
      message: function (text, options) {
        return service('dialog.message', { text: String(text), options: options || {} })
      },
      ask: function (text, options) {
        return service('dialog.ask', { text: String(text), options: options || {} })
      },
      confirm: function (text, options) {
        return service('dialog.confirm', { text: String(text), options: options || {} })
      },
    },
    opener: {
      openUrl: function (url) {
        return service('opener.open_url', { url: String(url) })
      },
      openPath: function (path) {
        return service('opener.open_path', { path: String(path) })
      },
      revealItemInDir: function (path) {
        return service('opener.reveal_item_in_dir', { path: String(path) })
      },
    },
    window: {
      getCurrentWindow: function () {
        return current
      },
    },
    event: { listen: listen },
  }
  Object.defineProperty(api, '__deliver', { value: deliver })
  Object.defineProperty(window, '__RAREVUZ__', { value: Object.freeze(api) })

  // The dialog service's page script: alert and confirm go to its message
  // dialog (which the page is not granted, so they fail quietly).
  window.alert = function (text) {
    api.dialog.message(text).catch(function () {})
  }
  window.confirm = function (text) {
    return api.dialog.confirm(text).then(
      function (ok) {
        return ok === true
      },
      function () {
        return false
      },
    )
  }

  // The opener's page script: plain clicks on outside links open in the
  // system's default handler.
  document.addEventListener('click', function (e) {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return
    var a = e.target && e.target.closest ? e.target.closest('a[href]') : null
    if (!a) return
    if (!(a.target === '_blank' || e.ctrlKey || e.shiftKey)) return
    var url
    try {
      url = new URL(a.href, document.baseURI)
    } catch (err) {
      return
    }
    if (['http:', 'https:', 'mailto:', 'tel:'].indexOf(url.protocol) < 0) return
    e.preventDefault()
    api.opener.openUrl(url.href).catch(function () {})
  })

  // The loopback host cannot call into the page, so the page asks for events.
  if (POLL_EVENTS) {
    var after = -1
    ;(function poll() {
      fetch('/__rv/events?after=' + after, { credentials: 'same-origin', cache: 'no-store' })
        .then(function (res) {
          return res.ok ? res.json() : null
        })
        .then(
          function (reply) {
            if (!reply) return setTimeout(poll, 1000)
            after = reply.next
            reply.events.forEach(function (ev) {
              deliver(ev)
            })
            setTimeout(poll, 0)
          },
          function () {
            setTimeout(poll, 1000)
          },
        )
    })()
  }
})()
