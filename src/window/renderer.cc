#include "window/renderer.h"

#include <epoxy/gl.h>
#include <gtk/gtk.h>

#include <string>

namespace tj {

bool is_software_renderer(std::string_view renderer) {
  std::string name(renderer);
  for (auto& c : name) c = g_ascii_tolower(c);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

bool gl_is_software() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return true;
  GError* error = nullptr;
  GdkGLContext* context = gdk_display_create_gl_context(display, &error);
  bool software = true;
  if (context && gdk_gl_context_realize(context, &error)) {
    gdk_gl_context_make_current(context);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software = !renderer || is_software_renderer(renderer);
    gdk_gl_context_clear_current();
  }
  if (error) g_error_free(error);
  if (context) g_object_unref(context);
  return software;
}

}  // namespace tj
