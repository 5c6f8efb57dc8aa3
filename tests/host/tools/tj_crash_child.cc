// Child process of crash_test: opens (or first creates) a project through
// invoke_handler and writes until it is killed, printing "ack N" after each
// reply of batch N.
//
//   tj_crash_child put <folder> <project> <first batch> <rows per batch>
//     project_put batches of rows "b<N>-r<i>" in namespace "crash"
//   tj_crash_child replace <folder> <project> <first batch> <rows per batch>
//     project_replace_ns of namespace "crash" with rows "r<i>" of batch N
//   tj_crash_child blob <folder> <project> <first batch> <kilobytes>
//     project_put_blob of ("crash", "model"): "batch N " and filler
//   tj_crash_child saveas <folder> <project> <first batch> <unused>
//     project_save_as of the open project to <project>.a and .b in turn
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "commands/dispatcher.h"
#include "store/fs_util.h"

namespace {

void say(const std::string& line) {
  const std::string text = line + "\n";
  // One write per line, unbuffered: the parent sees every line written
  // before the kill.
  if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) std::_Exit(3);
}

tj::ChannelReply call(tj::AppState& state, const tj::HostEnv& env, const std::string& name,
                      const std::string& body, bool raw = false,
                      std::vector<std::pair<std::string, std::string>> headers = {}) {
  tj::ChannelRequest req;
  req.name = name;
  req.body = body;
  req.raw = raw;
  req.headers = std::move(headers);
  auto reply = tj::invoke_handler(state, env, req);
  if (!reply || reply->status != tj::kOk) {
    say("error " + name + " " + (reply ? reply->body : "unhandled"));
    std::_Exit(2);
  }
  return *reply;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string put_body(long batch, int rows) {
  const std::string padding(120, 'x');
  std::string body = "{\"entries\":[";
  for (int i = 0; i < rows; ++i) {
    if (i) body += ',';
    const std::string b = std::to_string(batch), r = std::to_string(i);
    body +=
        "[\"crash\",\"b" + b + "-r" + r + "\",\"batch " + b + " row " + r + " " + padding + "\"]";
  }
  return body + "]}";
}

std::string replace_body(long batch, int rows) {
  const std::string padding(120, 'x');
  std::string body = "{\"ns\":\"crash\",\"entries\":[";
  for (int i = 0; i < rows; ++i) {
    if (i) body += ',';
    const std::string b = std::to_string(batch), r = std::to_string(i);
    body += "[\"r" + r + "\",\"batch " + b + " row " + r + " " + padding + "\"]";
  }
  return body + "]}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s <mode> <folder> <project> <first batch> <size>\n", argv[0]);
    return 64;
  }
  const std::string mode = argv[1];
  const std::filesystem::path folder = argv[2];
  const std::string project = argv[3];
  const long first = std::atol(argv[4]);
  const int size = std::atoi(argv[5]);

  tj::AppState state;
  tj::HostEnv env;
  env.config_dir = folder / "config";
  env.data_dir = folder / "data";
  env.args = {argv[0]};

  if (tj::is_regular_file(project)) {
    call(state, env, "project_open", "{\"path\":" + quoted(project) + "}");
  } else {
    call(state, env, "project_new", "{}");
    call(state, env, "project_save_as", "{\"path\":" + quoted(project) + "}");
  }
  say("ready");

  for (long batch = first; batch < first + 1000000; ++batch) {
    if (mode == "put") {
      call(state, env, "project_put", put_body(batch, size));
    } else if (mode == "replace") {
      call(state, env, "project_replace_ns", replace_body(batch, size));
    } else if (mode == "blob") {
      std::string bytes = "batch " + std::to_string(batch) + " ";
      bytes.resize(static_cast<std::size_t>(size) * 1024, static_cast<char>('a' + batch % 26));
      call(state, env, "project_put_blob", bytes, true, {{"x-ns", "crash"}, {"x-key", "model"}});
    } else if (mode == "saveas") {
      const std::string target = project + (batch % 2 ? ".a" : ".b") + ".taksorajt";
      call(state, env, "project_save_as", "{\"path\":" + quoted(target) + "}");
    } else {
      return 64;
    }
    say("ack " + std::to_string(batch));
  }
  return 0;
}
