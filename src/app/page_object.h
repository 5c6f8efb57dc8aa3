// The page object script that both platform layers install into the
// top-level document.
#pragma once

#include <string>

namespace tj {

// `poll_events`: the page asks the host for events (loopback host), since
// that host cannot call into the page.
std::string page_object_script(bool poll_events);

// The frame page with the page object's script tag placed at the start of
// its head, for hosts that cannot inject scripts themselves.
std::string with_page_object_tag(const std::string& html, const std::string& src);

}  // namespace tj
