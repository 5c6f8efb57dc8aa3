// What draws the window's GL: a software rasterizer or a real GPU.
#pragma once

#include <string_view>

namespace tj {

// Whether an OpenGL renderer name is a software rasterizer (Mesa's llvmpipe,
// softpipe, swrast and the like).
bool is_software_renderer(std::string_view renderer);

// Whether GL on the default display is drawn in software, or missing. Needs
// GTK initialised.
bool gl_is_software();

}  // namespace tj
