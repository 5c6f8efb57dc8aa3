// The per-user folders as both hosts derive them from the process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "app/config.h"
#include "user/host_env.h"

namespace tj {
namespace {

// Sets (or, for null, removes) one variable for the test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string because the pointer from getenv may become invalid once the variable
    // changes. An unset variable leaves old_ empty, which differs from one set to "".
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // Unsetting a variable that did not exist before matters, since an empty value left behind is
    // not the same as none.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would put the old value back twice, the first time while the test still needs the new
  // one.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

struct EnvCase {
  const char* name;
  const char* config_home;  // null: unset
  const char* data_home;
  const char* home;
  const char* config_dir;  // expected
  const char* data_dir;
};

class HostEnvFolders : public ::testing::TestWithParam<EnvCase> {};

TEST_P(HostEnvFolders, FollowXdgUnderTheApplicationIdentifier) {
  const EnvCase& c = GetParam();
  // The three objects live to the end of the test, so the variables are in place when the folders
  // are derived.
  ScopedEnv config("XDG_CONFIG_HOME", c.config_home);
  ScopedEnv data("XDG_DATA_HOME", c.data_home);
  ScopedEnv home("HOME", c.home);
  // Arrays rather than literals, because argv holds pointers to non-const characters.
  char program[] = "/usr/bin/taksora-jalantara";
  char file[] = "/tmp/a.taksorajt";
  char* argv[] = {program, file};
  const HostEnv env = host_env_from_process(kAppIdentifier, 2, argv);
  EXPECT_EQ(env.config_dir.string(), c.config_dir);
  EXPECT_EQ(env.data_dir.string(), c.data_dir);
  EXPECT_EQ(env.args, (std::vector<std::string>{program, file}));
}

// An XDG value counts only when it is an absolute path: "config" and "" give the same folders as
// unset variables. Without HOME the base is /tmp, as in "/tmp/.config/id.taksora.jalantara". The
// final lambda names each test after its case, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(UserFolders, HostEnvFolders,
                         ::testing::Values(EnvCase{"Absolute", "/x/config", "/x/data", "/home/u",
                                                   "/x/config/id.taksora.jalantara",
                                                   "/x/data/id.taksora.jalantara"},
                                           EnvCase{"Unset", nullptr, nullptr, "/home/u",
                                                   "/home/u/.config/id.taksora.jalantara",
                                                   "/home/u/.local/share/id.taksora.jalantara"},
                                           EnvCase{"RelativeIsIgnored", "config", "", "/home/u",
                                                   "/home/u/.config/id.taksora.jalantara",
                                                   "/home/u/.local/share/id.taksora.jalantara"},
                                           EnvCase{"NoHome", nullptr, nullptr, nullptr,
                                                   "/tmp/.config/id.taksora.jalantara",
                                                   "/tmp/.local/share/id.taksora.jalantara"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tj
