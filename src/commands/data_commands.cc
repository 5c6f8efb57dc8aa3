// Project data commands: decode the arguments, call the store, encode the
// reply.
#include "commands/args.h"
#include "commands/commands.h"
#include "commands/headers.h"
#include "json/json_write.h"
#include "store/project_data.h"
#include "user/recent.h"

namespace tj::cmd {

// Writes the JSON array by hand, row by row as visit_rows delivers them, with the lock held. No
// rows gives "[]".
ChannelReply project_entries(Call& call) {
  ArgDecoder args(call.req, "project_entries");
  const std::string prefix = args.text("prefix");
  if (args.failed()) return args.failure();

  Held held = call.hold();
  // Past this test project() is not null, because the command table lists this command with
  // Needs::ProjectData; the dereference below relies on that.
  if (!held) return held.refusal();
  std::string out;
  // One reservation up front: a row's JSON form is its texts plus 27 bytes of
  // keys and punctuation, and escapes are rare.
  out.reserve(64 * 1024);
  out += '[';
  const Status result =
      visit_rows(*held.project()->conn, prefix,
                 [&out](std::string_view ns, std::string_view key, std::string_view value) {
                   // A size of 1 means only the '[' is there, so the first row gets no comma. This
                   // works only while nothing else is written ahead of the rows.
                   out += out.size() == 1 ? "{\"ns\":" : ",{\"ns\":";
                   append_json_string_utf8(out, ns);
                   out += ",\"key\":";
                   append_json_string_utf8(out, key);
                   out += ",\"value\":";
                   append_json_string_utf8(out, value);
                   out += '}';
                 });
  // A failure midway drops the partial array.
  if (result) return failed(*result);
  out += ']';
  return json_reply(std::move(out));
}

ChannelReply project_put(Call& call) {
  ArgDecoder args(call.req, "project_put");
  const std::vector<Entry> entries = args.entries("entries");
  // One bad entry anywhere in the list ends the command here, before the lock is taken or a row is
  // written.
  if (args.failed()) return args.failure();

  Held held = call.hold();
  if (!held) return held.refusal();
  if (auto e = put_rows(*held.project()->conn, entries)) return failed(*e);
  return null_reply();
}

ChannelReply project_replace_ns(Call& call) {
  ArgDecoder args(call.req, "project_replace_ns");
  const std::string ns = args.text("ns");
  const std::vector<KeyValue> pairs = args.pairs("entries");
  // Must stay ahead of replace_namespace: after a failed read, ns or pairs is merely empty and
  // would pass for real input.
  if (args.failed()) return args.failure();

  Held held = call.hold();
  if (!held) return held.refusal();
  if (auto e = replace_namespace(*held.project()->conn, ns, pairs)) return failed(*e);
  return null_reply();
}

ChannelReply project_set_title(Call& call) {
  ArgDecoder args(call.req, "project_set_title");
  const std::string title = args.text("title");
  if (args.failed()) return args.failure();

  std::string project_path;
  {
    Held held = call.hold();
    if (!held) return held.refusal();
    Project& project = *held.project();
    if (auto e = write_title(*project.conn, title)) return failed(*e);
    auto info = read_info(project);
    if (!info) return failed(info.error());
    // Copied out because the open project may be replaced once the lock is gone.
    project_path = info.value().path;
  }  // the lock is released before the recent list is touched
  retitle_recent(call.env, project_path, title);
  return null_reply();
}

ChannelReply project_put_blob(Call& call) {
  std::string names[2];
  const char* headers[2] = {"x-ns", "x-key"};
  for (int i = 0; i < 2; ++i) {
    // An absent header and one whose bytes header_text refuses get the same reply. The order of
    // the array matters: names[0] is passed on as the namespace and names[1] as the key.
    auto value = header_text(call.req, headers[i]);
    if (!value) return error_reply(std::string("Header ") + headers[i] + " tidak ada.");
    auto decoded = percent_decode(*value);
    if (!decoded) return error_reply(kInvalidName);
    names[i] = std::move(*decoded);
  }
  // Any JSON body orders the blob deleted.
  std::optional<std::string_view> bytes;
  // A view into the request, not a copy. An empty raw body still sets bytes, to a view of length
  // 0, which differs from leaving it unset.
  if (call.req.raw) bytes = call.req.body;

  Held held = call.hold();
  if (!held) return held.refusal();
  if (auto e = put_blob(*held.project()->conn, names[0], names[1], bytes)) return failed(*e);
  return null_reply();
}

ChannelReply project_get_blob(Call& call) {
  ArgDecoder args(call.req, "project_get_blob");
  const std::string ns = args.text("ns");
  const std::string key = args.text("key");
  if (args.failed()) return args.failure();

  Held held = call.hold();
  if (!held) return held.refusal();
  auto bytes = read_blob(*held.project()->conn, ns, key);
  if (!bytes) return failed(bytes.error());
  // The connection is not needed any more, so other commands need not wait while the reply is
  // built.
  held.release();
  return raw_reply(bytes.take());
}

}  // namespace tj::cmd
