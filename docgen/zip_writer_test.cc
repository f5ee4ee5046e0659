/*
 * Builds packages with ZipWriter in memory and reads them back through the project's docx checks
 * and through libzip. The tests cover stored and deflated entries with empty, piecewise and
 * incompressible contents. They check that a thread's shared deflate stream carries nothing from
 * one package to the next, how W3CDTF times are converted and where they land in each header, and
 * that a failure sticks and hands nothing over.
 */
#include "docgen/zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "docgen/docx_check.h"

namespace pavodin {
namespace {

// Bytes that deflate cannot shrink, so that the compressed entry is larger
// than any one buffer the writer grows its output by.
std::string Noise(size_t size) {
  // The seed is fixed, so every run, and every call with one size, gives the same bytes and a
  // failure repeats.
  std::string s(size, '\0');
  uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return s;
}

// A piece source handing out `pieces` one by one.
std::function<bool(std::string*)> PiecesOf(std::vector<std::string> pieces) {
  // Kept in shared pointers because std::function copies its target: every copy then advances one
  // counter over one list of pieces.
  auto next = std::make_shared<size_t>(0);
  auto all = std::make_shared<std::vector<std::string>>(std::move(pieces));
  return [next, all](std::string* out) {
    // False once every piece is out; an empty list ends the entry on the first call, as
    // "deflated/none" needs.
    if (*next == all->size()) return false;
    out->append((*all)[(*next)++]);
    return true;
  };
}

uint16_t Get16(const std::string& s, size_t at) {
  // Little-endian, as zip headers store their fields; each byte goes through uint8_t so that one
  // over 127 is not sign-extended into the upper bits.
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

TEST(ZipWriter, EntriesReadBackWithTheirMethods) {
  const std::string big_text = [] {
    std::string s;
    for (int i = 0; i < 40000; ++i) s += "<w:p><w:r><w:t>linha " + std::to_string(i) + "</w:t></w:r></w:p>";
    return s;
  }();
  const std::string noise = Noise(3 << 20);
  struct Case {
    const char* name;
    bool deflated;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      {"vazio.txt", false, {""}},
      {"[Content_Types].xml", false, {"<Types/>"}},
      {"deflated/none", true, {}},
      {"deflated/empty-pieces", true, {"", "a", "", "b", ""}},
      {"deflated/text", true, {big_text.substr(0, 1000), big_text.substr(1000)}},
      {"deflated/noise", true, {noise.substr(0, 70000), noise.substr(70000)}},
      {"stored/noise", false, {noise.substr(0, 100000)}},
  };

  ZipWriter zip(ZipTime{});
  for (const Case& c : cases) {
    if (c.deflated) {
      ASSERT_TRUE(zip.AddDeflated(c.name, PiecesOf(c.pieces))) << c.name << ": " << zip.error();
    } else {
      ASSERT_TRUE(zip.AddStored(c.name, c.pieces[0])) << c.name << ": " << zip.error();
    }
  }
  std::string package;
  ASSERT_TRUE(zip.Finish(&package)) << zip.error();
  // Noise barely shrinks, so twice its size covers both noise entries, which hold all 3 MB of it
  // and then 100,000 bytes more.
  EXPECT_LT(package.size(), big_text.size() / 5 + 2 * noise.size());

  // libzip's consistency check compares every local header with the
  // central directory.
  std::vector<std::pair<std::string, std::string>> entries;
  std::string err;
  // Entries come back in package order, which the loop below matches against the cases by index.
  ASSERT_TRUE(ReadZipEntries(package, &entries, &err)) << err;
  ASSERT_EQ(entries.size(), cases.size());

  zip_error_t error;
  zip_error_init(&error);
  // With freep 0, libzip reads the package's bytes without taking them over, so `package` must
  // outlive the archive closed below.
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  ASSERT_NE(archive, nullptr);
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string whole;
    for (const std::string& p : cases[i].pieces) whole += p;
    EXPECT_EQ(entries[i].first, cases[i].name);
    EXPECT_EQ(entries[i].second, whole) << cases[i].name;
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(archive, i, 0, &st), 0);
    EXPECT_EQ(st.comp_method, cases[i].deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE) << cases[i].name;
  }
  zip_close(archive);
  zip_error_fini(&error);
}

// Every writer on a thread shares one deflate stream: what one package left
// in it must not reach the next.
TEST(ZipWriter, ThePackagesOfOneThreadDoNotShareState) {
  auto build = [](const std::string& text, std::string* package) {
    ZipWriter zip(ZipTimeOf("2026-12-11T03:00:00Z"));
    return zip.AddDeflated("a", PiecesOf({text})) && zip.AddDeflated("b", PiecesOf({text, text})) &&
           zip.Finish(package);
  };
  std::string first, other, again;
  ASSERT_TRUE(build("o mesmo texto, o mesmo texto", &first));
  // Incompressible noise leaves the shared stream with a different history; if any of it leaked,
  // the third package would differ from the first.
  ASSERT_TRUE(build(Noise(5000), &other));
  ASSERT_TRUE(build("o mesmo texto, o mesmo texto", &again));
  EXPECT_EQ(first, again);
}

TEST(ZipWriter, TimesAreRecordedAsGiven) {
  struct Case {
    const char* w3cdtf;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {"2026-12-11T03:04:59Z", 2026, 12, 11, 3, 4, 58},
      {"1980-01-01T00:00:00Z", 1980, 1, 1, 0, 0, 0},
      {"2107-12-31T23:59:60Z", 2107, 12, 31, 23, 59, 58},  // a leap second
      // Not a time a package can hold, or not a time at all: 1980-01-01.
      {"1979-12-31T23:59:59Z", 1980, 1, 1, 0, 0, 0},
      {"2108-01-01T00:00:00Z", 1980, 1, 1, 0, 0, 0},
      {"2026-13-01T00:00:00Z", 1980, 1, 1, 0, 0, 0},
      {"2026-12-11T24:00:00Z", 1980, 1, 1, 0, 0, 0},
      {"2026-12-11 03:04:05", 1980, 1, 1, 0, 0, 0},
      {"2026-12-1", 1980, 1, 1, 0, 0, 0},
      {"", 1980, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const ZipTime t = ZipTimeOf(c.w3cdtf);
    // For 2026-12-11T03:04:59Z the date is (46 << 9) | (12 << 5) | 11 = 23947 and the time is (3
    // << 11) | (4 << 5) | 29 = 6301, with the seconds halved.
    EXPECT_EQ(t.date, ((c.year - 1980) << 9) | (c.month << 5) | c.day) << c.w3cdtf;
    EXPECT_EQ(t.time, (c.hour << 11) | (c.minute << 5) | (c.second / 2)) << c.w3cdtf;
  }

  ZipWriter zip(ZipTimeOf("2026-12-11T03:04:59Z"));
  std::string package;
  ASSERT_TRUE(zip.AddStored("a", "x") && zip.AddDeflated("b", PiecesOf({"y"})) && zip.Finish(&package));
  const ZipTime t = ZipTimeOf("2026-12-11T03:04:59Z");
  // Both local headers and both directory records.
  const size_t second_local = 30 + 1 + 1;
  // The end record takes 22 bytes and each directory record 46 plus its one-character name; a
  // directory record holds its time at 12 and its date at 14.
  const size_t directory = package.size() - 22 - 2 * (46 + 1);
  for (size_t at : {size_t{10}, second_local + 10, directory + 12, directory + 47 + 12}) {
    EXPECT_EQ(Get16(package, at), t.time) << at;
    EXPECT_EQ(Get16(package, at + 2), t.date) << at;
  }
}

TEST(ZipWriter, AFailureIsKeptAndNothingIsHandedOver) {
  ZipWriter zip(ZipTime{});
  EXPECT_TRUE(zip.AddStored("a", "x"));
  EXPECT_FALSE(zip.AddStored("", "x"));
  EXPECT_FALSE(zip.error().empty());
  EXPECT_FALSE(zip.AddDeflated("b", PiecesOf({"y"})));
  std::string package = "unchanged";
  EXPECT_FALSE(zip.Finish(&package));
  EXPECT_EQ(package, "unchanged");

  ZipWriter finished(ZipTime{});
  ASSERT_TRUE(finished.Finish(&package));
  std::vector<std::string> names;
  std::string err;
  EXPECT_TRUE(ZipEntryNames(package, &names, &err)) << err;  // an empty package is still one
  EXPECT_TRUE(names.empty());
  // After Finish the writer is spent, so even a new entry is refused.
  EXPECT_FALSE(finished.AddStored("late", "x"));
  EXPECT_FALSE(finished.Finish(&package));
}

}  // namespace
}  // namespace pavodin
