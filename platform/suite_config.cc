/*
 * Reads KELDAM.INI values through the FileSystem given to SuiteConfig, preferring the copy in the
 * configuration directory over the one in the starting directory. Overrides are kept in a map
 * keyed by the upper-cased section and key, and they win over the file when a setting is read.
 * ReadSuiteSetting expands the "@" program-directory marker. ReadConfigDirSetting reads the
 * configuration directory's copy only, without expansion.
 */
#include "platform/suite_config.h"

#include "platform/ini_file.h"

namespace pavodin {

bool SuiteConfig::ReadFileIn(const std::string& dir, std::string* contents) {
  // Linux names are case-sensitive; the suite writes the name in capitals,
  // hand-made copies are often in lower case.
  for (const char* name : {"/KELDAM.INI", "/keldam.ini"}) {
    const std::string path = dir + name;
    // A file that exists but cannot be read is passed over for the next name.
    if (files_->FileExists(path) && files_->ReadFile(path, contents, nullptr)) return true;
  }
  return false;
}

std::string SuiteConfig::OverrideName(std::string_view section, std::string_view key) {
  // A ']' joins section and key, and only ASCII letters are upper-cased: "servfala" with
  // "TipoSapi" gives "SERVFALA]TIPOSAPI", as does "SERVFALA" with "TIPOSAPI".
  std::string name = std::string(section) + "]" + std::string(key);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return name;
}

void SuiteConfig::Override(std::string_view section, std::string_view key, std::string value) {
  overrides_[OverrideName(section, key)] = std::move(value);
}

std::string SuiteConfig::ReadSuiteSetting(std::string_view section, std::string_view key) {
  if (section.empty()) section = "KELDAM";
  std::string ini;
  const bool found = ReadFileIn(paths_.config_dir, &ini) || ReadFileIn(paths_.start_dir, &ini);
  const auto overridden = overrides_.find(OverrideName(section, key));
  // An override counts even with no file. Then `ini` is empty and PGMKELDAM reads as empty, so "@"
  // expands to the starting directory.
  if (!found && overridden == overrides_.end()) return "";

  std::string value = overridden != overrides_.end() ? overridden->second.substr(0, 254)
                                                      : FindIniValue(ini, section, key, 254).value_or("");
  if (value.find('@') == std::string::npos) return value;

  std::string program_dir = FindIniValue(ini, "KELDAM", "PGMKELDAM", 254).value_or("");
  if (program_dir.empty() || program_dir[0] == '@') program_dir = paths_.start_dir;

  std::string out;
  std::string_view rest = value;
  if (rest.front() == '@') {
    out = program_dir;
    rest.remove_prefix(1);
  }
  // Removing at + 1 drops the "@" and keeps the backslash: "a@\b" gives "a", the program
  // directory, then "\b". The search goes on in the rest of the value, never in inserted text.
  for (size_t at; (at = rest.find("@\\")) != std::string_view::npos;) {
    out.append(rest.substr(0, at));
    out += program_dir;
    rest.remove_prefix(at + 1);
  }
  out.append(rest);
  return out;
}

std::optional<std::string> SuiteConfig::ReadConfigDirSetting(std::string_view section,
                                                             std::string_view key,
                                                             size_t max_chars) {
  std::string ini;
  if (!ReadFileIn(paths_.config_dir, &ini)) return std::nullopt;
  return FindIniValue(ini, section, key, max_chars);
}

}  // namespace pavodin
