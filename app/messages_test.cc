/*
 * Checks message lookup and Messages against a program harness whose log records synthesized
 * speech as "synth:[...]" and played sound files as "file:...". The fixture gives speech
 * "/prompts" as the prompt directory, so a test can place a WAV file there to have it played as
 * the recorded prompt for that key.
 */
#include "app/messages.h"

#include <gtest/gtest.h>

#include "testing/wave_test_host.h"
#include "testing/program_harness.h"

namespace pavodin {
namespace {

// Lower case and a key's prefix are both unknown keys, so they come back unchanged.
TEST(MessageTextTest, KeysAreExactAndUnknownKeysAreTheirOwnText) {
  EXPECT_EQ(messageText("PVQUAOPC"), "Qual sua op\xE7\xE3o? ");
  EXPECT_EQ(messageText("PVAJUDA"), "As op\xE7\xF5" "es deste programa s\xE3o:");
  EXPECT_EQ(messageText("PVAJP01"), "G    Gerar arquivo DOC");
  EXPECT_EQ(messageText("PVAJP09"), "ESC  Terminar programa");
  EXPECT_EQ(messageText("PVREESCR"), "Arquivo j\xE1 existe, sobrescreve (s/n) ?");
  EXPECT_EQ(messageText("pvok"), "pvok");
  EXPECT_EQ(messageText("PVO"), "PVO");
  EXPECT_EQ(messageText(""), "");
}

class MessagesTest : public ::testing::Test {
 protected:
  MessagesTest() { h.speech->InitSpeech(0, "/prompts"); }
  ProgramHarness h;
};

TEST_F(MessagesTest, ShowMessageWritesThenSpeaks) {
  h.catalogue->showMessage("PVQUAOPC", 0);
  // The text is 16 bytes long, so writing it from column 1 leaves the cursor at column 17.
  EXPECT_EQ(h.console->CursorColumn(), 17);  // after the trailing blank
  // The trailing question mark is not in the synthesized text; it is played from a file under
  // /letras, which is named by character code.
  EXPECT_EQ(h.said, (std::vector<std::string>{"synth:[Qual sua op\xE7\xE3o]", "file:/letras/_63.wav"}));

  h.catalogue->showMessage("PVOPVINV", 2);
  // The second message continues on the same row because the first wrote no line end; its two line
  // ends leave the cursor at row 3, column 1.
  EXPECT_EQ(h.Row(1), "Qual sua op\xE7\xE3o? Op\xE7\xE3o inv\xE1lida, aperte F1 para ajuda");
  EXPECT_EQ(h.console->CursorRow(), 3);
  EXPECT_EQ(h.console->CursorColumn(), 1);
}

TEST_F(MessagesTest, ARecordedPromptReplacesTheSpokenText) {
  // A playable prompt file named after the key, so PVOK is played rather than synthesized.
  h.files.files["/prompts/PVOK.wav"] = MakeWave(1, 11025, 8, "abc");
  h.catalogue->showMessage("PVOK", 0);
  h.catalogue->announceMessage("PVFIM");
  EXPECT_EQ(h.Row(1), "Ok");
  // PVFIM has no prompt file, so its catalogue text is synthesized.
  EXPECT_EQ(h.said, (std::vector<std::string>{"file:/prompts/PVOK.wav", "synth:[Fim do programa ]"}));
}

TEST_F(MessagesTest, APromptThatCannotBePlayedCountsAsMissingAndTheTextIsSpoken) {
  std::string compressed = MakeWave(1, 11025, 8, "abc");
  compressed[20] = 2;  // ADPCM
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"bad header", "RIFF\x10\0\0\0WAVEjunk"},
      {"no data", MakeWave(1, 11025, 8, "")},
      {"unsupported format", compressed},
  };
  // Each case replaces the same prompt file, and each must fall back to synthesis.
  for (const Case& c : cases) {
    h.said.clear();
    h.files.files["/prompts/PVOK.wav"] = c.file;
    h.catalogue->announceMessage("PVOK");
    EXPECT_EQ(h.said, (std::vector<std::string>{"synth:[Ok ]"})) << c.name;
  }
}

TEST_F(MessagesTest, StatusMessageIsRightAlignedOnTheLastRowInRed) {
  h.console->MoveCursor(10, 5);
  h.catalogue->showStatusMessage("PVOK");
  // 77 blanks, then the text ends at column 79.
  EXPECT_EQ(h.Row(25), std::string(77, ' ') + "Ok");
  // The high nibble of the attribute is the background: only the text's columns get colour 4.
  EXPECT_EQ(h.console->ScreenAttrAt(78, 25) >> 4, 4);
  EXPECT_EQ(h.console->ScreenAttrAt(77, 25) >> 4, 0);
  EXPECT_EQ(h.console->CursorColumn(), 1);
  // The cursor returns to column 1 of the row it was on, not to column 10.
  EXPECT_EQ(h.console->CursorRow(), 5);
  EXPECT_EQ(h.console->CurrentAttr() >> 4, 0);

  // Called on the last row: that row is finished first, so the status row is new.
  h.console->MoveCursor(1, 25);
  // This row is scrolled up to row 24, and the status message takes the new row 25.
  h.out->Write("abc");
  h.catalogue->showStatusMessage("PVOK");
  EXPECT_EQ(h.Row(24), "abc");
  EXPECT_EQ(h.console->CursorRow(), 25);
}

TEST_F(MessagesTest, ReadUpperKeySpeaksTheByteAndUpperCasesLettersOnly) {
  // Four bytes: a zero followed by ';' makes one extended key.
  h.messages.Type(std::string("s\xE7\0;", 4));
  EXPECT_EQ(h.catalogue->readUpperKey(), 'S');
  EXPECT_EQ(h.catalogue->readUpperKey(), 0xE7);  // not a-z: unchanged
  EXPECT_EQ(h.catalogue->readUpperKey(), 0);     // extended key: its code stays queued
  EXPECT_EQ(h.console->NextKey(), ';');
  // The first key's byte is played from its letter file, named by character code 115.
  EXPECT_EQ(h.said.front(), "file:/letras/_115.wav");
  EXPECT_EQ(h.Row(1), "");  // nothing written
}

}  // namespace
}  // namespace pavodin
