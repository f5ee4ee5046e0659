/*
 * Finds the program's directories from environment variables, the executable's location and the
 * build-time places in build_paths.h, and maps the suite's Windows-style paths onto them.
 * DiscoverSuitePaths picks each directory through ChoosePlace, testing candidates with
 * HasSuiteConfig or IsDirectory. MapSuitePath is separate and needs only the data directory.
 */
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include "build_paths.h"

namespace pavodin {
namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // An empty variable counts as unset, so "PAVODIN_CONFIG_DIR=" falls through to the searched
  // places.
  return (v && *v) ? std::string(v) : fallback;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HasSuiteConfig(const std::string& dir) {
  struct stat st;
  // Either all-capital or all-small letters count; a mixed-case file name is not looked for.
  return ::stat((dir + "/KELDAM.INI").c_str(), &st) == 0 || ::stat((dir + "/keldam.ini").c_str(), &st) == 0;
}

std::string WithoutTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string ProgramDirectory(const char* argv0) {
  char buf[4096];
  // readlink does not end the text with a zero, so its returned length is used and one byte is
  // kept spare. If it fails, the directory comes from argv0.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe;
  if (n > 0) {
    exe.assign(buf, static_cast<size_t>(n));
  } else if (argv0) {
    exe = argv0;
  }
  const size_t slash = exe.rfind('/');
  // No slash, as with a bare program name from argv0 or no name at all, means the current
  // directory.
  return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

}  // namespace

SuitePaths DiscoverSuitePaths(const char* argv0) {
  SuitePaths paths;
  const std::string home = EnvOr("HOME", "/tmp");
  const std::string user_dir = EnvOr("XDG_CONFIG_HOME", home + "/.config") + "/pavodin";
  // The user's own configuration; without one, the one installed with the
  // program; without that, the shipped example when run from the build tree.
  paths.config_dir = WithoutTrailingSlash(
      ChoosePlace(EnvOr("PAVODIN_CONFIG_DIR", ""),
                  {user_dir, PAVODIN_INSTALL_CONFIG_DIR, PAVODIN_BUILD_CONFIG_DIR}, HasSuiteConfig,
                  user_dir));
  paths.data_dir = WithoutTrailingSlash(ChoosePlace(
      EnvOr("PAVODIN_DATA_DIR", ""),
      {ProgramDirectory(argv0) + "/../share/pavodin", PAVODIN_BUILD_DATA_DIR, PAVODIN_SOURCE_DATA_DIR},
      IsDirectory, PAVODIN_INSTALL_DATA_DIR));

  // Unlike config_dir this is not searched: it is the user's folder whether or not it holds a
  // configuration yet.
  paths.user_dir = WithoutTrailingSlash(EnvOr("PAVODIN_CONFIG_DIR", user_dir));

  paths.mbrola_dirs = MbrolaVoiceDirs(EnvOr("PAVODIN_MBROLA_DIR", ""));

  char cwd[4096];
  paths.start_dir = WithoutTrailingSlash(::getcwd(cwd, sizeof cwd) ? std::string(cwd) : ".");
  return paths;
}

std::vector<std::string> MbrolaVoiceDirs(std::string_view env_value) {
  std::vector<std::string> dirs;
  while (!env_value.empty()) {
    const size_t colon = env_value.find(':');
    const std::string_view dir = env_value.substr(0, colon);
    if (!dir.empty()) dirs.push_back(WithoutTrailingSlash(std::string(dir)));
    // Without a colon the rest is taken whole; "a::b:" gives "a" and "b".
    env_value.remove_prefix(colon == std::string_view::npos ? env_value.size() : colon + 1);
  }
  if (dirs.empty()) dirs = {"/usr/share/mbrola", "/usr/local/share/mbrola"};
  return dirs;
}

std::string ChoosePlace(std::string_view env_value, const std::vector<std::string>& places,
                        const std::function<bool(const std::string&)>& accept,
                        std::string_view fallback) {
  if (!env_value.empty()) return std::string(env_value);
  for (const std::string& place : places)
    if (accept(place)) return place;
  return std::string(fallback);
}

std::string MapSuitePath(std::string_view path, std::string_view data_dir) {
  std::string p(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.size() >= 2 && p[1] == ':' &&
      ((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z'))) {
    p.erase(0, 2);
  }
  static constexpr std::string_view kSuite = "/tarmil";
  if (p.size() >= kSuite.size()) {
    bool same = true;
    for (size_t i = 0; i < kSuite.size(); ++i) {
      char c = p[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (c != kSuite[i]) same = false;
    }
    // The match must end at a separator or at the end of the string: "c:\TarmilX\y" is kept as
    // "/TarmilX/y", while "c:\Tarmil\y" becomes "<data_dir>/y".
    if (same && (p.size() == kSuite.size() || p[kSuite.size()] == '/')) {
      p = std::string(data_dir) + p.substr(kSuite.size());
    }
  }
  return p;
}

}  // namespace pavodin
