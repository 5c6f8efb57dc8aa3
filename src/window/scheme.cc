/*
 * Answers the web view's requests on the custom scheme. A path that names a command becomes a
 * ChannelRequest, filled from the HTTP headers and body, and goes to handle_channel with a
 * callback that writes the reply; any other path is looked up in the bundle. Both routes end in
 * finish, which builds the WebKit response. A command may be answered after the handler has
 * returned, so the request is held by a reference until its callback has run.
 */
#include "window/scheme.h"

#include <malloc.h>

#include <cctype>
#include <string>

#include "app/bundle.h"
#include "window/gobject_ptr.h"

namespace tj {
namespace {

void finish(WebKitURISchemeRequest* request, int status, const std::string& type,
            const std::string& body) {
  // g_bytes_new copies the body, so the caller's string may go away as soon as this function
  // returns.
  GBytesPtr bytes(g_bytes_new(body.data(), body.size()));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(body.size())));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

std::string read_body(WebKitURISchemeRequest* request) {
  std::string body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return body;
  // The getter hands over a reference, which the wrapper releases on return.
  GObjectPtr<GInputStream> owned(stream);
  char chunk[64 * 1024];
  for (;;) {
    gssize n = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr);
    if (n <= 0) break;
    body.append(chunk, static_cast<std::size_t>(n));
  }
  return body;
}

// Names are stored in lower case, so a lookup such as "content-type" matches however the sender
// wrote it. tolower is undefined for negative values, hence the cast to unsigned char.
void collect_header(const char* name, const char* value, gpointer out) {
  std::string lower = name;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static_cast<ChannelRequest*>(out)->headers.emplace_back(lower, value);
}

// A project's state travels in bodies of megabytes, parsed into many small pieces. Once they
// are written, the allocator keeps the freed heap (10-20 MiB after a few edits of a large
// bill) unless asked to give it back; that takes a few milliseconds, so it waits until the
// window has nothing else to do.
constexpr std::size_t kLargeBody = 256 * 1024;
bool trim_pending = false;

void release_freed_heap_soon() {
  // One idle callback serves all large replies that finish before it runs.
  if (trim_pending) return;
  trim_pending = true;
  g_idle_add_full(
      G_PRIORITY_LOW,
      [](gpointer) -> gboolean {
        trim_pending = false;
        malloc_trim(0);
        return G_SOURCE_REMOVE;
      },
      nullptr, nullptr);
}

}  // namespace

void handle_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  Host& host = *static_cast<Host*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  std::string p = path ? path : "/";

  if (auto name = channel_command_from_path(p)) {
    if (!method || std::string(method) != "POST") {
      finish(request, 405, "application/json", "\"POST\"");
      return;
    }
    ChannelRequest creq;
    creq.name = *name;
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request))
      soup_message_headers_foreach(headers, collect_header, &creq);
    const std::string* type = creq.header("content-type");
    // Matching the prefix lets "application/json; charset=utf-8" count as JSON too; a missing type
    // means raw bytes.
    creq.raw = !(type && type->rfind("application/json", 0) == 0);
    creq.body = read_body(request);
    // A JSON command sent without arguments still gets an object to parse.
    if (!creq.raw && creq.body.empty()) creq.body = "{}";
    g_object_ref(request);  // a dialog answers later
    const bool large = creq.body.size() >= kLargeBody;
    // The callback may outlive this call, so it captures the pointer and the flag by value and
    // nothing from creq.
    handle_channel(host, creq, [request, large](ChannelReply reply) {
      finish(request, reply.status, reply.raw ? "application/octet-stream" : "application/json",
             reply.body);
      // Gives back the reference taken before handle_channel; the request must not be touched
      // after this.
      g_object_unref(request);
      if (large || reply.body.size() >= kLargeBody) release_freed_heap_soon();
    });
    return;
  }

  BundleResponse file = bundle_serve(p);
  finish(request, 200, file.content_type, file.body);
}

}  // namespace tj
