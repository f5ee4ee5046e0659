// The MBROLA library's 23 entry points over the test double. Built once
// complete and once without appendf0_Phone.

#include <cstring>

#include "testing/mbrola_double.h"

namespace {
pavodin::MbrolaDouble g_double;
bool g_open = false;
int g_no_error = 0;
}  // namespace

extern "C" {

// Answers 0 once the database file can be read, else -1; each call empties the database's line log
// and restarts the sample count.
int init_MBR(char* database) {
  g_open = g_double.Open(database);
  return g_open ? 0 : -1;
}
int init_rename_MBR(char* database, char*, char*) { return init_MBR(database); }
// Answers 0 from the first error phoneme on, since the double's error stays set until reset_MBR or
// another init_MBR.
int write_MBR(char* text) {
  g_double.Write(text);
  return g_double.error() == 0 ? 1 : 0;
}
// Releases the held phoneme's samples to read_MBR and makes the next utterance count from sample
// 0.
int flush_MBR() {
  g_double.Flush();
  return 1;
}
int read_MBR(short* buffer, int wanted) { return g_double.Read(buffer, wanted); }
int readtype_MBR(char*, int, int) { return 0; }
// Only clears the open flag: queued samples, the error and the log stay as they were.
void close_MBR() { g_open = false; }
void reset_MBR() { g_double.Reset(); }
int lastError_MBR() { return g_double.error(); }
int lastErrorStr_MBR(char* buffer, int length) {
  if (length > 0) std::strncpy(buffer, g_double.error() ? "double error" : "", static_cast<size_t>(length));
  return 0;
}
// The switch is only stored; Write and the error it reports do not depend on it.
void setNoError_MBR(int no_error) { g_no_error = no_error; }
int getNoError_MBR() { return g_no_error; }
void setFreq_MBR(int) {}
int getFreq_MBR() { return 16000; }
void setVolumeRatio_MBR(float) {}
float getVolumeRatio_MBR() { return 1.0f; }
int getVersion_MBR(char* buffer, int length) {
  if (length > 0) std::strncpy(buffer, "double", static_cast<size_t>(length));
  return 6;
}
int getDatabaseInfo_MBR(char*, int, int) { return 0; }
void setParser_MBR(void*) {}
void* init_Phone(char*, float) { return nullptr; }
void reset_Phone(void*) {}
void close_Phone(void*) {}
#ifndef MBROLA_DOUBLE_WITHOUT_APPENDF0
void appendf0_Phone(void*, float, float) {}
#endif

// For the tests only: whether a database is open and the no-error switch.
int mbrola_double_open() { return g_open ? 1 : 0; }
int mbrola_double_no_error() { return g_no_error; }

}  // extern "C"
