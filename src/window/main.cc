// Program entry of the desktop application: registers the services, the
// state and the dispatcher, creates the configuration on a start-up thread
// with a large stack, builds the window and runs the event loop.
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/config.h"
#include "app/host.h"
#include "window/window.h"

namespace {

constexpr std::size_t kStartupStack = 8u * 1024u * 1024u;

struct ConfigJob {
  tj::AppConfig config;
  bool ok = false;
};

void* make_config(void* arg) {
  auto* job = static_cast<ConfigJob*>(arg);
  try {
    job->config = tj::make_app_config();
    job->ok = true;
  } catch (...) {
    job->ok = false;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  auto host = std::make_unique<tj::Host>();
  auto window = std::make_unique<tj::WindowState>();
  host->env = tj::host_env_from_process(tj::kAppIdentifier, argc, argv);
  // Dialogs and the opener first, then the empty state; the dispatcher is
  // the channel's fixed entry point.
  tj::register_window_services(*host, *window);

  ConfigJob job;
  pthread_attr_t attr;
  pthread_t thread;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStartupStack);
  if (pthread_create(&thread, &attr, make_config, &job) != 0) {
    std::fputs("unable to create thread with 8MiB stack\n", stderr);
    return 101;
  }
  pthread_attr_destroy(&attr);
  pthread_join(thread, nullptr);
  if (!job.ok) {
    std::fputs("konfigurasi aplikasi tidak bisa dibuat\n", stderr);
    return 101;
  }
  host->config = job.config;

  std::string error;
  if (!tj::build_window(*host, *window, &error)) {
    std::fprintf(stderr, "gagal menjalankan aplikasi Taksora: %s\n", error.c_str());
    return 101;
  }
  tj::run_event_loop();
  return 0;
}
