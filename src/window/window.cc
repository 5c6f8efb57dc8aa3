/*
 * Builds the GTK window and its WebKit view, ties their signals to one shared WindowState, and
 * runs the main loop until no toplevel window is left. build_window prepares the session, the
 * scheme, the injected scripts and the settings first, because the view takes them at
 * construction, and loads the start page last. Closing is a round trip: the close request is
 * delivered to the page as an event, and the page then asks for destruction through the destroy
 * service. Signal handlers and services keep a pointer to the WindowState, so it must outlive the
 * window.
 */
#include "window/window.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/page_object.h"
#include "window/dialogs.h"
#include "window/gobject_ptr.h"
#include "window/print.h"
#include "window/probe.h"
#include "window/renderer.h"
#include "window/scheme.h"

namespace tj {
namespace {

using UserScriptPtr = std::unique_ptr<WebKitUserScript, FreeWith<webkit_user_script_unref>>;

// The pointer is cleared before the window is destroyed, so a second queued destroy finds null and
// returns at once.
void destroy_window(WindowState& window) {
  if (!window.gtk) return;
  GtkWindow* w = window.gtk;
  window.gtk = nullptr;
  gtk_window_destroy(w);
}

gboolean on_close_request(GtkWindow*, gpointer data) {
  WindowState& window = *static_cast<WindowState*>(data);
  if (!window.host->close_listener) return FALSE;  // nobody listens: close at once
  // A second click on the close button, while the first event is still being delivered, is
  // swallowed and sends no new event.
  if (window.closing) return TRUE;
  window.closing = true;
  // The page writes what is pending and then destroys the window itself.
  webkit_web_view_evaluate_javascript(
      window.view, "window.__RAREVUZ__ && window.__RAREVUZ__.__deliver('close-requested')", -1,
      nullptr, nullptr, nullptr,
      [](GObject*, GAsyncResult*, gpointer state) {
        // Runs when the script has been evaluated or has failed, which says nothing about whether
        // the page has finished its writing. From here on a new close request is delivered to the
        // page again.
        static_cast<WindowState*>(state)->closing = false;
      },
      &window);
  // TRUE stops GTK's default handler, which would destroy the window right away.
  return TRUE;
}

// Only the bundle's own pages load inside the view; everything else is
// refused (drops of files included).
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
  // FALSE leaves responses to WebKit's default handling. The two other types, navigation and new
  // window, both carry a navigation decision, so the cast below holds.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  WebKitURIRequest* req = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(req);
  std::string u = uri ? uri : "";
  // The type is tested as well as the address: a page that asks for a new window is refused even
  // for a "tj:" address.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      (u.rfind("tj:", 0) == 0 || u == "about:blank" || u == "about:srcdoc")) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Every permission a page may ask for is denied without a prompt; TRUE tells WebKit that the
// request has been answered.
gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  WindowState& window = *static_cast<WindowState*>(data);
  // A freshly committed page has not subscribed to the close event yet. Without this reset, a flag
  // left by the previous page would make on_close_request wait for an answer nobody gives.
  if (event == WEBKIT_LOAD_COMMITTED) window.host->close_listener = false;
  if (event == WEBKIT_LOAD_FINISHED) run_test_probe(view, window.gtk, window.probe);
}

// Runs however the window came to be destroyed. Code that runs later, such as the set_title
// service, tests the pointer and does nothing once it is null.
void on_destroy(GtkWidget*, gpointer data) {
  WindowState& window = *static_cast<WindowState*>(data);
  window.gtk = nullptr;
  window.view = nullptr;
}

}  // namespace

void register_window_services(Host& host, WindowState& state) {
  WindowState* w = &state;
  // The services hold a pointer to the state and read its gtk field when called, so they may be
  // registered before the window exists.
  host.services.pick_file = [w](const DialogRequest& d,
                                std::function<void(std::optional<std::string>)> done) {
    show_file_dialog(w->gtk, d, std::move(done));
  };
  host.services.open_url = [](const std::string& url) {
    g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, nullptr, nullptr);
  };
  host.services.set_title = [w](const std::string& title) {
    if (w->gtk) gtk_window_set_title(w->gtk, title.c_str());
  };
  host.services.set_theme = [w](const std::string& theme) {
    GtkSettings* s = gtk_settings_get_default();
    if (!s) return;
    // Any name other than "dark" or "light", the empty one included, goes back to the desktop's
    // choice that build_window read at the start.
    gboolean dark = theme == "dark" ? TRUE : theme == "light" ? FALSE : w->system_prefers_dark;
    g_object_set(s, "gtk-application-prefer-dark-theme", dark, nullptr);
  };
  host.services.destroy = [w] {
    // Not inside the request that asked for it.
    g_idle_add_once([](gpointer data) { destroy_window(*static_cast<WindowState*>(data)); }, w);
  };
}

bool build_window(Host& host, WindowState& state, std::string* error) {
  if (!gtk_init_check()) {
    *error = "tampilan grafis tidak tersedia (DISPLAY/WAYLAND_DISPLAY)";
    return false;
  }
  state.host = &host;
  if (GtkSettings* s = gtk_settings_get_default())
    g_object_get(s, "gtk-application-prefer-dark-theme", &state.system_prefers_dark, nullptr);

  const WindowConfig& wc = host.config.window;
  std::filesystem::path store = host.env.data_dir / "webview";
  std::error_code ec;
  std::filesystem::create_directories(store / "data", ec);
  std::filesystem::create_directories(store / "cache", ec);
  GObjectPtr<WebKitNetworkSession> session(
      webkit_network_session_new((store / "data").c_str(), (store / "cache").c_str()));
  GObjectPtr<WebKitWebContext> context(webkit_web_context_new());
  // The host is passed as a plain pointer without a destroy function, so it has to live as long as
  // the context can serve requests.
  webkit_web_context_register_uri_scheme(context.get(), kScheme, handle_scheme_request, &host,
                                         nullptr);
  // Dates, numbers and the page's language follow Indonesian whatever the machine's locale:
  // date fields otherwise show the system's own order (12/15/2026 on an English desktop).
  const char* const languages[] = {"id-ID", "id", nullptr};
  webkit_web_context_set_preferred_languages(context.get(), languages);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);

  GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  std::string script = page_object_script(false);
  // Injected at document start, so the object exists before the page's own scripts run, and in the
  // top frame only, so embedded frames do not get it.
  UserScriptPtr user_script(
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  webkit_user_content_manager_add_script(content.get(), user_script.get());
  // Has to come after gtk_init_check, as the check needs GTK initialised; the result steers both a
  // page flag and the acceleration policy below.
  const bool software_gl = gl_is_software();
  // WebKit hides the GL renderer's name from the page; the 3D view needs to
  // know, as multisampling under a software rasterizer costs most of a frame.
  if (software_gl) {
    UserScriptPtr flag(webkit_user_script_new(
        "window.__TJ_SOFTWARE_GL__ = true;", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content.get(), flag.get());
  }

  GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  webkit_settings_set_enable_developer_extras(settings.get(), wc.devtools);
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
  // Under a software rasterizer the compositing path costs a shader compile
  // on every first frame and a larger content process; a real GPU keeps
  // WebKit's default.
  if (software_gl)
    webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  if (g_getenv("TJ_CONSOLE"))
    webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(), TRUE);

  // The context, the session and the content manager can be given to a view only while it is being
  // constructed. The view takes its own references, so the local pointers may release theirs on
  // return.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "network-session", session.get(),
      "user-content-manager", content.get(), "settings", settings.get(), nullptr));
  if (!view) {
    *error = "tampilan web tidak bisa dibuat";
    return false;
  }
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &state);
  install_printing(view, content.get(), state.print);
  install_test_probe(view, content.get());

  GtkWidget* window = gtk_window_new();
  gtk_window_set_title(GTK_WINDOW(window), std::string(wc.title).c_str());
  int width = wc.width, height = wc.height;
  bool maximize = wc.maximized;
  // A value such as "1280x800" yields both numbers, replaces the configured size and turns
  // maximizing off, since a maximized window would ignore the size.
  if (const char* size = g_getenv("TJ_TEST_WINDOW_SIZE"))
    if (std::sscanf(size, "%dx%d", &width, &height) == 2) maximize = false;
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  gtk_widget_set_size_request(window, wc.min_width, wc.min_height);
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  g_signal_connect(window, "close-request", G_CALLBACK(on_close_request), &state);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), &state);
  // The state is filled before the page is loaded, because on_load_changed passes the window on to
  // the test probe.
  state.gtk = GTK_WINDOW(window);
  state.view = view;
  if (maximize) gtk_window_maximize(GTK_WINDOW(window));
  gtk_window_present(GTK_WINDOW(window));
  webkit_web_view_load_uri(view, kStartUri);
  return true;
}

void run_event_loop() {
  // A destroyed window leaves GTK's toplevel list, which ends the loop. The blocking iteration
  // sleeps until there is something to dispatch, and the list is looked at again after each round.
  while (g_list_model_get_n_items(gtk_window_get_toplevels()) > 0)
    g_main_context_iteration(nullptr, TRUE);
}

}  // namespace tj
