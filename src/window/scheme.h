// The custom scheme: bundle files and the command channel on one origin.
#pragma once

#include <webkit/webkit.h>

#include "app/host.h"

namespace tj {

inline constexpr const char* kScheme = "tj";
inline constexpr const char* kStartUri = "tj://app/index.html";

void handle_scheme_request(WebKitURISchemeRequest* request, gpointer host);

}  // namespace tj
