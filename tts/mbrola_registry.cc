/*
 * Answers registry reads for MBROLA database keys from files on disk. Only a read of the default
 * value of a key under kDatabasesKey in the local machine root is answered. The name after the
 * prefix is lower-cased and put into each place pattern in turn, and the first file that exists
 * gives the value as a NUL-terminated string. The places come from MbrolaDatabasePlaces, two
 * patterns per voice directory, nested first. Every other read reports the value absent.
 */
#include "tts/mbrola_registry.h"

#include "platform/paths.h"

namespace pavodin {
namespace {

constexpr std::string_view kDatabasesKey = "SOFTWARE\\TCTS\\Mbrola\\databases\\";

// ASCII only: bytes above 127 are left unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(s[i]) != AsciiLower(prefix[i])) return false;
  return true;
}

// A database name is one plain file name: nothing that could lead elsewhere.
bool PlainName(std::string_view name) {
  // Separators and the dot names are refused, so the name stays one component inside a voice
  // directory; a NUL would end the path early.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '\\' || c == '/' || c == '\0') return false;
  return true;
}

// Replaces each "<name>": "/v/<name>/<name>" with "br4" gives "/v/br4/br4"; i += 5 plus the loop's
// ++i steps over the six-character token.
std::string WithName(const std::string& place, const std::string& name) {
  std::string out;
  for (size_t i = 0; i < place.size(); ++i) {
    if (place.compare(i, 6, "<name>") == 0) {
      out += name;
      i += 5;
    } else {
      out += place[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> MbrolaDatabasePlaces(const std::vector<std::string>& voice_dirs) {
  std::vector<std::string> places;
  for (const std::string& dir : voice_dirs) {
    // For each directory the nested form dir/name/name is tried before dir/name.
    places.push_back(dir + "/<name>/<name>");
    places.push_back(dir + "/<name>");
  }
  return places;
}

std::vector<std::string> MbrolaDatabasePlaces() { return MbrolaDatabasePlaces(MbrolaVoiceDirs("")); }

bool MbrolaRegistry::ReadRegistryValue(RegistryRoot root, std::string_view path, int type,
                                       std::vector<uint8_t>* value) {
  // The key is everything before the last backslash and the value name everything after it; a key
  // path ending in a backslash asks for the default value, the only one answered.
  const size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) return false;
  const std::string_view key = path.substr(0, slash);
  const std::string_view value_name = path.substr(slash + 1);
  if (root != RegistryRoot::kLocalMachine || !value_name.empty()) return false;
  // The prefix matches in any letter case.
  if (!StartsWithNoCase(key, kDatabasesKey)) return false;
  const std::string_view name = key.substr(kDatabasesKey.size());
  if (!PlainName(name)) return false;
  const std::string lower = AsciiLower(name);
  for (const std::string& place : places_) {
    const std::string database = WithName(place, lower);
    if (!files_->FileExists(database)) continue;
    // A file exists but another value type was asked for: the read fails instead of trying further
    // places.
    if (type != kRegSz) return false;
    value->assign(database.begin(), database.end());
    // Registry strings carry their terminating NUL.
    value->push_back(0);
    return true;
  }
  return false;
}

bool MbrolaRegistry::ReadRegistryString(RegistryRoot root, std::string_view path, std::string* text) {
  std::vector<uint8_t> bytes;
  if (!ReadRegistryValue(root, path, kRegSz, &bytes)) return false;
  // The terminating NUL is dropped; one byte or none gives an empty string.
  text->assign(bytes.begin(), bytes.size() <= 1 ? bytes.begin() : bytes.end() - 1);
  return true;
}

}  // namespace pavodin
