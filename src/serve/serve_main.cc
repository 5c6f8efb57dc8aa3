// Loopback test host: the bundle and the command channel over HTTP on
// 127.0.0.1, guarded by a per-launch token, with scripted dialog answers.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "app/config.h"
#include "app/host.h"
#include "serve/loopback.h"

namespace {

std::string random_token() {
  std::random_device rd;
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 32; ++i) token += kHex[rd() & 15];
  return token;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::vector<std::string> args{argc > 0 ? argv[0] : "taksora-jalantara-serve"};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else {
      args.push_back(a);
    }
  }

  // Signals go to one thread that stops the server cleanly.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  tj::Host host;
  host.config = tj::make_app_config();
  host.env = tj::host_env_from_process(tj::kAppIdentifier, argc, argv);
  host.env.args = args;

  tj::Loopback loopback(host, random_token());
  int bound = loopback.bind(port);
  if (bound <= 0) {
    std::cerr << "taksora-jalantara-serve: port " << port << " tidak bisa dipakai\n";
    return 1;
  }
  std::cout << "http://127.0.0.1:" << bound << "/?token=" << loopback.token() << std::endl;

  std::thread stopper([&] {
    int sig = 0;
    sigwait(&signals, &sig);
    loopback.stop();
  });
  stopper.detach();
  loopback.serve();
  return 0;
}
