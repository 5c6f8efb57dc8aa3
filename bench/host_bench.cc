// Benchmark driver for bench/host-bench.sh: times the host's commands
// through invoke_handler (argument decoding, the command body and reply
// building included), printing one line of milliseconds per measurement.
//
//   tj_host_bench make <project path> <rows> <row bytes> [<blob MB>]
//   tj_host_bench put <work dir> <rows> <row bytes> <runs>
//   tj_host_bench entries <project path> <runs>
//   tj_host_bench saveas <project path> <work dir> <runs>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/dispatcher.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

tj::ChannelReply call(tj::AppState& state, const tj::HostEnv& env, const std::string& name,
                      std::string body, bool raw = false,
                      std::vector<std::pair<std::string, std::string>> headers = {}) {
  tj::ChannelRequest req;
  req.name = name;
  req.raw = raw;
  req.body = std::move(body);
  req.headers = std::move(headers);
  auto reply = tj::invoke_handler(state, env, req);
  if (!reply || reply->status != tj::kOk) {
    std::fprintf(stderr, "%s failed: %s\n", name.c_str(),
                 reply ? reply->body.c_str() : "unhandled");
    std::exit(1);
  }
  return std::move(*reply);
}

tj::HostEnv env_in(const fs::path& dir) {
  tj::HostEnv env;
  env.config_dir = dir / "config";
  env.data_dir = dir / "data";
  env.args = {"tj_host_bench"};
  return env;
}

// {"entries":[["legacy.ls","k<first>","<row bytes of value>"],...]}
std::string put_body(long first, long rows, std::size_t bytes) {
  std::string body = "{\"entries\":[";
  for (long i = first; i < first + rows; ++i) {
    if (i != first) body += ',';
    std::string value = "baris " + std::to_string(i) + " ";
    value.resize(bytes, 'x');
    body += "[\"legacy.ls\",\"k" + std::to_string(i) + "\",\"" + value + "\"]";
  }
  return body + "]}";
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void print(const std::vector<double>& times) {
  for (std::size_t i = 0; i < times.size(); ++i) std::printf("%s%.3f", i ? " " : "", times[i]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const std::string mode = argv[1];
  if (mode == "make" && argc >= 5) {
    const std::string path = argv[2];
    const long rows = std::atol(argv[3]);
    const std::size_t bytes = std::strtoul(argv[4], nullptr, 10);
    const long blob_mb = argc >= 6 ? std::atol(argv[5]) : 0;
    const fs::path work = fs::path(path).parent_path() / ".make-env";
    tj::AppState state;
    const tj::HostEnv env = env_in(work);
    call(state, env, "project_new", "{}");
    for (long first = 0; first < rows; first += 10000)
      call(state, env, "project_put", put_body(first, std::min(10000L, rows - first), bytes));
    if (blob_mb > 0) {
      std::string blob(static_cast<std::size_t>(blob_mb) << 20, '\0');
      unsigned x = 12345;
      for (auto& c : blob) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
      call(state, env, "project_put_blob", blob, true, {{"x-ns", "bim"}, {"x-key", "ifc"}});
    }
    call(state, env, "project_save_as", "{\"path\":" + quoted(path) + "}");
    fs::remove_all(work);
    return 0;
  }
  if (mode == "put" && argc >= 6) {
    const fs::path work = argv[2];
    const long rows = std::atol(argv[3]);
    const std::size_t bytes = std::strtoul(argv[4], nullptr, 10);
    const int runs = std::atoi(argv[5]);
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
      const fs::path dir = work / ("put-" + std::to_string(r));
      tj::AppState state;
      const tj::HostEnv env = env_in(dir);
      call(state, env, "project_new", "{}");
      std::string body = put_body(0, rows, bytes);
      const auto start = Clock::now();
      call(state, env, "project_put", std::move(body));
      times.push_back(ms_since(start));
      state.project.reset();
      fs::remove_all(dir);
    }
    print(times);
    return 0;
  }
  if (mode == "entries" && argc >= 4) {
    const std::string path = argv[2];
    const int runs = std::atoi(argv[3]);
    const fs::path work = fs::path(path).parent_path() / ".entries-env";
    tj::AppState state;
    const tj::HostEnv env = env_in(work);
    call(state, env, "project_open", "{\"path\":" + quoted(path) + "}");
    std::vector<double> times;
    std::size_t size = 0;
    for (int r = 0; r < runs; ++r) {
      const auto start = Clock::now();
      size = call(state, env, "project_entries", "{\"prefix\":\"\"}").body.size();
      times.push_back(ms_since(start));
    }
    std::fprintf(stderr, "entries reply: %zu bytes\n", size);
    print(times);
    fs::remove_all(work);
    return 0;
  }
  if (mode == "saveas" && argc >= 5) {
    const std::string path = argv[2];
    const fs::path work = argv[3];
    const int runs = std::atoi(argv[4]);
    tj::AppState state;
    const tj::HostEnv env = env_in(work / "env");
    call(state, env, "project_open", "{\"path\":" + quoted(path) + "}");
    std::vector<double> times;
    std::string previous;
    for (int r = 0; r < runs; ++r) {
      const std::string target = (work / ("kopi-" + std::to_string(r) + ".taksorajt")).string();
      const auto start = Clock::now();
      call(state, env, "project_save_as", "{\"path\":" + quoted(target) + "}");
      times.push_back(ms_since(start));
      if (!previous.empty()) fs::remove(previous);
      previous = target;
    }
    state.project.reset();
    if (!previous.empty()) fs::remove(previous);
    fs::remove_all(work / "env");
    print(times);
    return 0;
  }
  std::fprintf(stderr, "unknown mode or missing arguments\n");
  return 64;
}
