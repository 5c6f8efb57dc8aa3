// Child process of crash_test: opens (or first creates) a project through
// invoke_handler and writes a stream of project_put batches, printing
// "ack N" after each reply, until it is killed.
//
//   tj_crash_child <folder> <project path> <first batch> <rows per batch>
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
                      const std::string& body) {
  tj::ChannelRequest req;
  req.name = name;
  req.body = body;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <folder> <project> <first batch> <rows per batch>\n", argv[0]);
    return 64;
  }
  const std::filesystem::path folder = argv[1];
  const std::string project = argv[2];
  const long first = std::atol(argv[3]);
  const int rows = std::atoi(argv[4]);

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

  const std::string padding(120, 'x');
  for (long batch = first; batch < first + 1000000; ++batch) {
    std::string body = "{\"entries\":[";
    for (int i = 0; i < rows; ++i) {
      if (i) body += ',';
      const std::string b = std::to_string(batch), r = std::to_string(i);
      body +=
          "[\"crash\",\"b" + b + "-r" + r + "\",\"batch " + b + " row " + r + " " + padding + "\"]";
    }
    body += "]}";
    call(state, env, "project_put", body);
    say("ack " + std::to_string(batch));
  }
  return 0;
}
