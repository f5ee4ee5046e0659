// pavodin-recordings: renders the recorded files the program can ask for
// (letters, number, date and time words, shared prompts, message prompts)
// with espeak-ng's Brazilian Portuguese voice, as 8-bit mono 11,025 Hz
// RIFF/WAVE files under a data directory.
//
//   pavodin-recordings [--manifest FILE] DATA_DIR
//
// The manifest lists what each file says and how it was rendered; with it,
// a later run renders only the files whose words changed or that are
// missing, and always rewrites the manifest (the build's stamp).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/recording_set.h"
#include "engines/wave/pcm_convert.h"
#include "platform/wave_riff.h"
#include "engines/espeak/espeak_renderer.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/tool_output.h"

namespace fs = std::filesystem;

namespace {

// A little below full scale: 8-bit samples keep their whole range without
// clipping the loudest vowel.
constexpr int kPeak = 26000;

pavodin::EspeakVoiceSettings Voice() {
  pavodin::EspeakVoiceSettings v;
  v.voice = "pt-br";
  v.rate = 165;
  v.pitch = 50;
  v.range = 50;
  v.volume = 100;
  return v;
}

// Everything besides the words that decides a file's sound. Raise the
// format number when the conversion to 8 bits changes.
std::string SettingsLine(const pavodin::EspeakVoiceSettings& v) {
  std::ostringstream s;
  s << "# espeak-ng " << v.voice << " rate " << v.rate << " pitch " << v.pitch << " range "
    << v.range << " volume " << v.volume << " peak " << kPeak << " format 1";
  return s.str();
}

bool ReadFile(const fs::path& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// Written beside its place and renamed over it, so a reader never sees half a file.
bool WriteAtomically(const fs::path& path, const void* data, size_t size, std::string* error) {
  pavodin::DiskFileSystem files;
  return (path.parent_path().empty() || files.MakeDirectories(path.parent_path().string(), error)) &&
         files.WriteFileAtomic(path.string(), std::string(static_cast<const char*>(data), size), error);
}

// A file's line in the manifest: what it says and, when it is rendered from
// phonemes, those; a change of either renders the file again.
std::string ManifestLine(const pavodin::Recording& r) {
  std::string line = r.path + "\t" + pavodin::Cp1252ToUtf8(r.text);
  if (!r.phonemes.empty()) line += "\t[[" + r.phonemes + "]]";
  return line;
}

int Usage() {
  std::fprintf(stderr, "usage: pavodin-recordings [--manifest FILE] DATA_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path manifest_path;
  fs::path data_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--manifest" && i + 1 < argc) {
      manifest_path = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else if (data_dir.empty()) {
      data_dir = arg;
    } else {
      return Usage();
    }
  }
  if (data_dir.empty()) return Usage();

  const auto start = std::chrono::steady_clock::now();
  const pavodin::EspeakVoiceSettings voice = Voice();
  const std::vector<pavodin::Recording> set = pavodin::RecordingSet();

  std::string manifest = SettingsLine(voice) + "\n";
  for (const pavodin::Recording& r : set)
    manifest += ManifestLine(r) + "\n";

  // Lines of the previous run stand for files already rendered the same way;
  // files it made that are no longer wanted go.
  std::set<std::string> done;
  std::string previous;
  if (!manifest_path.empty() && ReadFile(manifest_path, &previous)) {
    std::set<std::string> wanted;
    for (const pavodin::Recording& r : set) wanted.insert(r.path);
    const bool same_settings = previous.substr(0, previous.find('\n')) == SettingsLine(voice);
    std::istringstream lines(previous);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == '#') continue;
      const std::string path = line.substr(0, line.find('\t'));
      std::error_code ec;
      // Only recordings of ours: a damaged manifest must not reach other files.
      const bool ours = path.rfind("som/", 0) == 0 && path.find("..") == std::string::npos &&
                        path.size() > 4 && path.substr(path.size() - 4) == ".wav";
      if (ours && !wanted.count(path)) fs::remove(data_dir / path, ec);
      if (same_settings) done.insert(line);
    }
  }

  std::unique_ptr<pavodin::EspeakRenderer> renderer;
  std::string error;
  size_t rendered = 0;
  uintmax_t bytes = 0;
  std::vector<int16_t> samples;
  for (const pavodin::Recording& r : set) {
    const fs::path path = data_dir / r.path;
    std::error_code ec;
    if (done.count(ManifestLine(r)) && fs::is_regular_file(path, ec)) {
      bytes += fs::file_size(path, ec);
      continue;
    }
    if (!renderer) {
      renderer = pavodin::EspeakRenderer::Create(voice, &error);
      if (!renderer) {
        std::fprintf(stderr, "pavodin-recordings: %s\n", error.c_str());
        return 1;
      }
    }
    const bool said = r.phonemes.empty() ? renderer->RenderCp1252(r.text, &samples, &error)
                                         : renderer->RenderPhonemes(r.phonemes, &samples, &error);
    if (!said) {
      std::fprintf(stderr, "pavodin-recordings: %s: %s\n", r.path.c_str(), error.c_str());
      return 1;
    }
    const std::vector<uint8_t> wave = pavodin::MakeRecording(samples, renderer->sample_rate(), kPeak);
    if (wave.size() <= pavodin::kWaveHeaderSize) {
      std::fprintf(stderr, "pavodin-recordings: %s: espeak-ng said nothing for \"%s\"\n",
                   r.path.c_str(), pavodin::Cp1252ToUtf8(r.text).c_str());
      return 1;
    }
    if (!WriteAtomically(path, wave.data(), wave.size(), &error)) {
      std::fprintf(stderr, "pavodin-recordings: %s\n", error.c_str());
      return 1;
    }
    ++rendered;
    bytes += wave.size();
  }

  if (!manifest_path.empty() &&
      !WriteAtomically(manifest_path, manifest.data(), manifest.size(), &error)) {
    std::fprintf(stderr, "pavodin-recordings: %s\n", error.c_str());
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("pavodin-recordings: %zu files (%zu rendered), %ju bytes, %.1f s\n", set.size(),
              rendered, bytes, seconds);
  return pavodin::ToolExitCode("pavodin-recordings", 0);
}
