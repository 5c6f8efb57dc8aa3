/*
 * Runs a script from a file inside the page and writes its result, or a JSON error object, to
 * another file. install_test_probe offers the page a snapshot message, and run_test_probe wraps
 * the script in an async function and starts it once. Everything after that happens in callbacks
 * on the event loop: the result is written first, then the final snapshot is requested.
 */
#include "window/probe.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "window/gobject_ptr.h"

namespace tj {
namespace {

void write_text(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
}

void save_snapshot(WebKitWebView* view) {
  const char* path = g_getenv("TJ_TEST_SNAPSHOT");
  if (!path) return;
  webkit_web_view_get_snapshot(
      view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer) {
        // The error is passed as a raw out parameter and then given to an owner, so it is freed
        // whether or not a texture came back.
        GError* err = nullptr;
        GObjectPtr<GdkTexture> texture(
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &err));
        GErrorPtr owned_err(err);
        if (texture) gdk_texture_save_to_png(texture.get(), g_getenv("TJ_TEST_SNAPSHOT"));
      },
      nullptr);
}

// A probe that walks through several screens asks for a picture of each:
// window.webkit.messageHandlers.tjSnap.postMessage(path) answers once the PNG is written.
gboolean on_snap_message(WebKitUserContentManager*, JSCValue* msg, WebKitScriptMessageReply* reply,
                         WebKitWebView* view) {
  GCharPtr path(jsc_value_to_string(msg));
  // The answer is sent from the snapshot callback, after this handler has returned, so the reply
  // needs a reference of its own until then.
  webkit_script_message_reply_ref(reply);
  // Holds a reference to the reply and its context until the answer.
  struct Pending {
    std::string path;
    WebKitScriptMessageReply* reply;
    JSCContext* ctx;
    ~Pending() {
      webkit_script_message_reply_unref(reply);
      g_object_unref(ctx);
    }
  };
  auto* pending = new Pending{path ? path.get() : "", reply,
                              JSC_CONTEXT(g_object_ref(jsc_value_get_context(msg)))};
  webkit_web_view_get_snapshot(
      view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        // Takes over the request, so its destructor drops the reply and context references on
        // either outcome.
        std::unique_ptr<Pending> p(static_cast<Pending*>(data));
        GError* err = nullptr;
        GObjectPtr<GdkTexture> texture(
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &err));
        GErrorPtr owned_err(err);
        // False both when no snapshot was made and when the PNG could not be written; the page
        // gets the same error for either.
        const bool saved = texture && gdk_texture_save_to_png(texture.get(), p->path.c_str());
        if (saved) {
          GObjectPtr<JSCValue> ok(jsc_value_new_boolean(p->ctx, TRUE));
          webkit_script_message_reply_return_value(p->reply, ok.get());
        } else {
          webkit_script_message_reply_return_error_message(p->reply, "snapshot gagal");
        }
      },
      pending);
  // TRUE tells WebKit that the message is handled and the reply will follow, even though nothing
  // has been answered yet.
  return TRUE;
}

}  // namespace

void install_test_probe(WebKitWebView* view, WebKitUserContentManager* content) {
  if (!g_getenv("TJ_TEST_PROBE")) return;
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "tjSnap",
                                                                         nullptr);
  g_signal_connect(content, "script-message-with-reply-received::tjSnap",
                   G_CALLBACK(on_snap_message), view);
}

void run_test_probe(WebKitWebView* view, GtkWindow* window, ProbeState& state) {
  const char* script_path = g_getenv("TJ_TEST_PROBE");
  if (!script_path || state.ran) return;
  // Set before the asynchronous call starts, so a second load during a running script does not
  // start it again.
  state.ran = true;
  std::ifstream in(script_path);
  std::stringstream body;
  body << in.rdbuf();
  // The window's own title, as the desktop shows it, goes along.
  std::string title = gtk_window_get_title(window) ? gtk_window_get_title(window) : "";
  GVariantBuilder args;
  // WebKit passes each dictionary entry to the function as an argument of that name, so the script
  // can read windowTitle or windowWidth like local variables.
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&args, "{sv}", "windowTitle", g_variant_new_string(title.c_str()));
  g_variant_builder_add(&args, "{sv}", "windowWidth",
                        g_variant_new_int32(gtk_widget_get_width(GTK_WIDGET(window))));
  g_variant_builder_add(&args, "{sv}", "windowHeight",
                        g_variant_new_int32(gtk_widget_get_height(GTK_WIDGET(window))));
  g_variant_builder_add(&args, "{sv}", "maximized",
                        g_variant_new_int32(gtk_window_is_maximized(window) ? 1 : 0));
  // The script is a function body and must use return to give a result: "return {a: 1};" produces
  // {"a":1}. It may use await, since the outer function waits for it before converting to JSON.
  // The line break before the closing brace keeps a final // comment in the script from swallowing
  // that brace.
  std::string fn = "return JSON.stringify(await (async () => {" + body.str() + "\n})());";
  webkit_web_view_call_async_javascript_function(
      view, fn.c_str(), -1, g_variant_builder_end(&args), nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer) {
        GError* err = nullptr;
        GObjectPtr<JSCValue> value(webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, &err));
        GErrorPtr owned_err(err);
        std::string text;
        if (value) {
          GCharPtr s(jsc_value_to_string(value.get()));
          text = s ? s.get() : "null";
        } else {
          // The message may hold quotes or line breaks; the answer must stay JSON.
          std::string msg;
          // Quotes and backslashes get a backslash, a line break becomes the two characters \n,
          // and other control characters are dropped. The unsigned cast keeps the bytes of UTF-8
          // letters, which would be negative where char is signed.
          for (const char* c = err ? err->message : "?"; *c; ++c) {
            if (*c == '"' || *c == '\\') msg += '\\';
            if (*c == '\n')
              msg += "\\n";
            else if (static_cast<unsigned char>(*c) >= 0x20)
              msg += *c;
          }
          text = "{\"probeError\":\"" + msg + "\"}";
        }
        if (const char* out = g_getenv("TJ_TEST_PROBE_OUT")) write_text(out, text);
        // Requested only now so that the picture shows the page as the script left it.
        save_snapshot(WEBKIT_WEB_VIEW(source));
      },
      nullptr);
}

}  // namespace tj
