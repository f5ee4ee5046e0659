#ifndef PAVODIN_PLATFORM_PATHS_H_
#define PAVODIN_PLATFORM_PATHS_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The Linux layout that stands for the suite's Windows places.
//
//  Windows                      Linux
//  Windows directory            the configuration directory: $PAVODIN_CONFIG_DIR, else
//   (where KELDAM.INI lives)     $XDG_CONFIG_HOME/pavodin (~/.config/pavodin) when it holds
//                                a KELDAM.INI, else the installed <sysconfdir>/pavodin
//                                when that holds one, else the build tree's etc/pavodin
//                                (the shipped example) when that holds one, else
//                                ~/.config/pavodin
//  c:\tarmil (suite folder)     the data directory: $PAVODIN_DATA_DIR, else the data
//                                installed beside the program (<prefix>/share/pavodin),
//                                else the build tree's data/ (uninstalled runs: the
//                                source data/ plus the generated recordings), else the
//                                source tree's data/ folder
//  "d:\letras\x.wav"            "/letras/x.wav": the drive letter is dropped and a
//                                backslash is a separator
//  "c:\tarmil\fenditra.ini"     "<data directory>/fenditra.ini"
//  MBROLA's installed voices    the folders of $PAVODIN_MBROLA_DIR (separated by ":"),
//   (its registry entries)       else /usr/share/mbrola and /usr/local/share/mbrola

namespace pavodin {

struct SuitePaths {
  std::string config_dir;  // stands for the Windows directory; no trailing "/"
  std::string data_dir;    // stands for c:\tarmil; no trailing "/"
  std::string start_dir;   // the current directory at start; no trailing "/"
  // The user's own folder, where per-user copies of shipped files go:
  // $PAVODIN_CONFIG_DIR, else $XDG_CONFIG_HOME/pavodin (~/.config/pavodin).
  // Unlike config_dir never the installed one, which users cannot write. No trailing "/".
  std::string user_dir;
  // The folders MBROLA voices are installed in, searched in order. Empty
  // unless discovered: paths made by hand (tests) reach no installed voice.
  std::vector<std::string> mbrola_dirs = {};
};

// The folders of MBROLA voices: those of `env_value` (folders separated by
// ":", empty ones skipped) when it names any, else the system's.
std::vector<std::string> MbrolaVoiceDirs(std::string_view env_value);

// Reads the environment and the program's own location (`argv0`, may be empty).
SuitePaths DiscoverSuitePaths(const char* argv0);

// One of the places a directory may be: `env_value` (from the environment)
// when not empty, else the first of `places` (in priority order) that
// `accept` takes, else `fallback`.
std::string ChoosePlace(std::string_view env_value, const std::vector<std::string>& places,
                        const std::function<bool(const std::string&)>& accept,
                        std::string_view fallback);

// A configured or default Windows-style path as a Linux path: backslashes
// become "/", a leading drive letter ("c:") is dropped, and a leading
// "\tarmil" (any letter case) is replaced by `data_dir`. A trailing separator
// stays, so "c:\tarmil\som\letras\" keeps naming a folder.
std::string MapSuitePath(std::string_view path, std::string_view data_dir);

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_PATHS_H_
