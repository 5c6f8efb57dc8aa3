/*
 * Matches papers announced by the page with the prints that follow, using the queue in PrintState.
 * on_print_message validates a paper and appends it; on_print takes the front one, turns it into a
 * GtkPageSetup and lets WebKit carry on. The message therefore has to arrive before its print. For
 * test runs the print is also pointed at a PDF file, and a timer answers the dialog.
 */
#include "window/print.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "window/gobject_ptr.h"

namespace tj {
namespace {

// The standard papers carry their system names so a printer picks the right tray.
const char* gtk_paper_name(const std::string& key) {
  if (key == "A4") return GTK_PAPER_NAME_A4;
  if (key == "A3") return "iso_a3";
  if (key == "Letter") return GTK_PAPER_NAME_LETTER;
  if (key == "Legal") return GTK_PAPER_NAME_LEGAL;
  return nullptr;
}

// A missing or non-numeric member becomes NAN, which the finite check in read_paper then refuses.
double member_number(JSCValue* obj, const char* name) {
  GObjectPtr<JSCValue> v(jsc_value_object_get_property(obj, name));
  return v && jsc_value_is_number(v.get()) ? jsc_value_to_double(v.get()) : NAN;
}

std::optional<Paper> read_paper(JSCValue* msg) {
  if (!jsc_value_is_object(msg)) return std::nullopt;
  Paper p;
  GObjectPtr<JSCValue> key(jsc_value_object_get_property(msg, "paper"));
  if (key && jsc_value_is_string(key.get())) {
    GCharPtr s(jsc_value_to_string(key.get()));
    p.key = s.get();
  }
  p.w = member_number(msg, "w");
  p.h = member_number(msg, "h");
  GObjectPtr<JSCValue> ls(jsc_value_object_get_property(msg, "landscape"));
  p.landscape = ls && jsc_value_to_boolean(ls.get());
  // Paper between a postcard and A0; anything else is not a paper.
  auto sane = [](double mm) { return std::isfinite(mm) && mm >= 50 && mm <= 1200; };
  // A4 at 210 by 297 passes; a width of 40 or a missing height rejects the whole message, so no
  // paper is queued.
  if (!sane(p.w) || !sane(p.h)) return std::nullopt;
  return p;
}

gboolean on_print_message(WebKitUserContentManager*, JSCValue* msg, WebKitScriptMessageReply* reply,
                          gpointer data) {
  PrintState& state = *static_cast<PrintState*>(data);
  std::optional<Paper> paper = read_paper(msg);
  if (!paper) {
    webkit_script_message_reply_return_error_message(reply, "ukuran kertas tidak dikenal");
    return TRUE;
  }
  state.papers.push_back(std::move(*paper));
  // The answer must be created in the context of the page's own message. It is sent only after the
  // paper is queued, so a page that waits for it can print knowing its paper is in place.
  GObjectPtr<JSCValue> ok(jsc_value_new_boolean(jsc_value_get_context(msg), TRUE));
  webkit_script_message_reply_return_value(reply, ok.get());
  return TRUE;
}

// Builds the setup from the portrait size and states the turn separately through the orientation.
// A landscape A4 thus stays 210 by 297 here and GTK swaps the sides itself.
GObjectPtr<GtkPageSetup> page_setup(const Paper& p) {
  GObjectPtr<GtkPageSetup> setup(gtk_page_setup_new());
  const char* name = gtk_paper_name(p.key);
  // For a known key the system size is used and w and h are ignored; other keys get a custom size
  // in millimetres, with fixed names when the key is empty.
  std::unique_ptr<GtkPaperSize, FreeWith<gtk_paper_size_free>> size(
      name ? gtk_paper_size_new(name)
           : gtk_paper_size_new_custom(p.key.empty() ? "custom" : p.key.c_str(),
                                       p.key.empty() ? "Kertas" : p.key.c_str(), p.w, p.h,
                                       GTK_UNIT_MM));
  gtk_page_setup_set_paper_size(setup.get(), size.get());
  gtk_page_setup_set_orientation(
      setup.get(), p.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_page_setup_set_top_margin(setup.get(), 0, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(setup.get(), 0, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(setup.get(), 0, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(setup.get(), 0, GTK_UNIT_MM);
  return setup;
}

// Test runs answer WebKit's own print dialog (only that dialog prints the frame that asked)
// as soon as it has picked the file printer, one numbered PDF per print.
gboolean confirm_test_dialog(gpointer) {
  GListModel* tops = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(tops); i++) {
    // g_list_model_get_item returns a new reference, which the pointer releases at the end of each
    // pass.
    GObjectPtr<GObject> w(G_OBJECT(g_list_model_get_item(tops, i)));
    if (g_strcmp0(G_OBJECT_TYPE_NAME(w.get()), "GtkPrintUnixDialog") != 0) continue;
    // The printer types live in the unix-print headers; their properties do not.
    GObject* printer = nullptr;
    g_object_get(w.get(), "selected-printer", &printer, nullptr);
    // g_object_get hands out a reference to the printer and a copy of its name, so both need an
    // owner, including on the early return.
    GObjectPtr<GObject> owned(printer);
    char* name = nullptr;
    if (printer) g_object_get(printer, "name", &name, nullptr);
    GCharPtr owned_name(name);
    // The dialog may be up before its printer is selected; continuing makes the timer try again on
    // the next tick.
    if (g_strcmp0(name, "Print to File") != 0) return G_SOURCE_CONTINUE;
    gtk_dialog_response(GTK_DIALOG(w.get()), GTK_RESPONSE_OK);
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

void prepare_test_file(WebKitPrintOperation* op, PrintState& state) {
  const char* dir = g_getenv("TJ_TEST_PRINT_DIR");
  if (!dir || !*dir) return;
  // The counter rises before use, so the first file is print-1.pdf.
  std::string path = std::string(dir) + "/print-" + std::to_string(++state.printed) + ".pdf";
  GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  // g_filename_to_uri fails for a relative path; the print then proceeds with its normal dialog.
  if (!uri) return;
  GObjectPtr<GtkPrintSettings> settings(gtk_print_settings_new());
  gtk_print_settings_set_printer(settings.get(), "Print to File");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  webkit_print_operation_set_print_settings(op, settings.get());
  // The dialog opens only after on_print has returned, so it is looked for every 100 ms until
  // confirm_test_dialog has answered it.
  g_timeout_add(100, confirm_test_dialog, nullptr);
}

gboolean on_print(WebKitWebView*, WebKitPrintOperation* op, gpointer data) {
  PrintState& state = *static_cast<PrintState*>(data);
  if (!state.papers.empty()) {
    GObjectPtr<GtkPageSetup> setup = page_setup(state.papers.front());
    webkit_print_operation_set_page_setup(op, setup.get());
    // Removing the used paper keeps the queue in step: with A4 and A3 queued, the first print gets
    // A4 and the next A3.
    state.papers.pop_front();
  }
  prepare_test_file(op, state);
  // WebKit then opens its dialog for the frame that called print(); printing the
  // operation here would print the top document instead.
  return FALSE;
}

}  // namespace

// Both handlers receive the address of state, so it must outlive the signal connections. The name
// registered here has to match the detail after "::" in the signal.
void install_printing(WebKitWebView* view, WebKitUserContentManager* content, PrintState& state) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "tjPrint",
                                                                         nullptr);
  g_signal_connect(content, "script-message-with-reply-received::tjPrint",
                   G_CALLBACK(on_print_message), &state);
  g_signal_connect(view, "print", G_CALLBACK(on_print), &state);
}

}  // namespace tj
