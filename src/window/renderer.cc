/*
 * Finds out whether OpenGL runs on the CPU by creating a temporary GDK context and matching its
 * renderer name against known software rasterisers.
 */
#include "window/renderer.h"

#include <epoxy/gl.h>
#include <gtk/gtk.h>

#include <string>

#include "window/gobject_ptr.h"

namespace tj {

bool is_software_renderer(std::string_view renderer) {
  std::string name(renderer);
  // Lower-casing first lets one spelling match every form, such as "LLVMpipe".
  for (auto& c : name) c = g_ascii_tolower(c);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

bool gl_is_software() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return true;
  GError* error = nullptr;
  GObjectPtr<GdkGLContext> context(gdk_display_create_gl_context(display, &error));
  GErrorPtr create_error(error);
  error = nullptr;
  // Software is the assumed answer: a failed context or a missing renderer string leaves the
  // result true.
  bool software = true;
  if (context && gdk_gl_context_realize(context.get(), &error)) {
    // glGetString needs a current context, so the name is read and compared before the context is
    // cleared.
    gdk_gl_context_make_current(context.get());
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software = !renderer || is_software_renderer(renderer);
    gdk_gl_context_clear_current();
  }
  GErrorPtr realize_error(error);
  return software;
}

}  // namespace tj
