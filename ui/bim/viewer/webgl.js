// What the viewer needs to know of WebGL before its 3D engine is loaded: whether
// the page has WebGL at all (without it the engine is not loaded, the view only
// says so) and whether it draws in software. Asked once, of throwaway contexts.

export const NO_GL =
  'Tampilan 3D tidak tersedia di komputer ini (WebGL tidak aktif). BOQ dan fungsi lain tetap berjalan.'

// Software GL (llvmpipe, SwiftShader…) spends most of a frame on multisampling:
// measured at about 2.7 × the frame time of the same scene without it.
const SOFTWARE_GL = /llvmpipe|softpipe|lavapipe|swiftshader|software|mesa offscreen/i

let known = null

// → {gl, software}
export function probeGl(doc = globalThis.document) {
  if (known) return known
  known = { gl: false, software: false }
  try {
    const gl =
      doc.createElement('canvas').getContext('webgl2') || doc.createElement('canvas').getContext('webgl')
    if (!gl) return known
    known.gl = true
    // the window's host knows; WebKit masks the renderer's name
    if (globalThis.__TJ_SOFTWARE_GL__ === true) known.software = true
    else {
      const ext = gl.getExtension('WEBGL_debug_renderer_info')
      known.software = SOFTWARE_GL.test(
        String(gl.getParameter(ext ? ext.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || ''),
      )
    }
    gl.getExtension('WEBGL_lose_context')?.loseContext()
  } catch {
    // no WebGL, or one that fails on its first call: drawn as without
  }
  return known
}

// The line shown where the picture would be (empty: none).
export function notice(host, text) {
  let el = host.querySelector(':scope > .viewer-note')
  if (!el) {
    el = document.createElement('div')
    el.className = 'viewer-note'
    el.style.cssText =
      'position:absolute;inset:0;display:flex;align-items:center;justify-content:center;' +
      'padding:16px;text-align:center;color:#5b6778;font-size:13px;pointer-events:none'
    if (getComputedStyle(host).position === 'static') host.style.position = 'relative'
    host.appendChild(el)
  }
  el.textContent = text
  el.hidden = !text
}
