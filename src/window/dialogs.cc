/*
 * Shows a native file chooser without blocking and hands the outcome to a callback.
 * show_file_dialog configures the dialog and returns at once; on_response later reads the choice,
 * releases the dialog and calls done with a path or nullopt.
 */
#include "window/dialogs.h"

#include <filesystem>

#include "window/gobject_ptr.h"

namespace tj {
namespace {

struct Pending {
  std::function<void(std::optional<std::string>)> done;
};

void on_response(GtkNativeDialog* dialog, int response, gpointer data) {
  // Takes back the allocation made in show_file_dialog, so the callback is freed on return.
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    GObjectPtr<GFile> file(gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog)));
    if (file) {
      // A chosen file without a local path gives null here and is reported like a cancelled
      // dialog.
      GCharPtr p(g_file_get_path(file.get()));
      if (p) path = p.get();
    }
  }
  // Drops the reference from gtk_file_chooser_native_new; the path has already been copied out.
  g_object_unref(dialog);
  pending->done(path);
}

// "*.xlsx" in either case, since GTK's patterns are case-sensitive.
std::string any_case_pattern(const std::string& ext) {
  std::string pattern = "*.";
  for (char c : ext) {
    // Each letter becomes a two-character set, so "mp3" gives "*.[mM][pP]3".
    if (g_ascii_isalpha(c)) {
      pattern += '[';
      pattern += g_ascii_tolower(c);
      pattern += g_ascii_toupper(c);
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

}  // namespace

void show_file_dialog(GtkWindow* parent, const DialogRequest& request,
                      std::function<void(std::optional<std::string>)> done) {
  const bool save = request.save;
  std::string title = !request.title.empty() ? request.title : save ? "Simpan file" : "Buka file";
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      title.c_str(), parent, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      save ? "_Simpan" : "_Buka", "_Batal");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  for (const auto& f : request.filters) {
    GObjectPtr<GtkFileFilter> filter(gtk_file_filter_new());
    gtk_file_filter_set_name(filter.get(), f.name.c_str());
    for (const auto& ext : f.extensions)
      gtk_file_filter_add_pattern(filter.get(), any_case_pattern(ext).c_str());
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter.get());
  }
  if (!request.default_path.empty()) {
    std::filesystem::path p(request.default_path);
    // For "/home/u/a.pdf" the folder is "/home/u" and the suggested name "a.pdf"; a bare file name
    // sets no folder.
    if (p.has_parent_path() && std::filesystem::is_directory(p.parent_path())) {
      GObjectPtr<GFile> folder(g_file_new_for_path(p.parent_path().c_str()));
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder.get(), nullptr);
    }
    if (save) gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), p.filename().c_str());
  }
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), new Pending{std::move(done)});
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace tj
