/*
 * Runs the program from start to end. Start-up draws the banner, initialises speech with the
 * prompt directory taken from the suite settings, fixes the input file name and the console title,
 * and announces the program. The command loop then reads single keys, spoken through Speech, until
 * a command ends it. The help menu and the help list share one table of catalogue keys, and a
 * second table holds the menu's command characters in the same order.
 */
#include "app/program.h"

#include <iterator>

#include "platform/text_encoding.h"
#include "platform/text_util.h"

namespace pavodin {
namespace {

constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
// The two tables run in parallel: item n of the help menu gives kHelpMenuKeys[n-1]. The
// static_assert keeps their lengths equal.
constexpr uint8_t kHelpMenuKeys[] = {'G', 'I', 'B', 'N', kEsc};
constexpr const char* kHelpKeys[] = {"PVAJP01", "PVAJP02", "PVAJP04", "PVAJP03", "PVAJP09"};
constexpr int kHelpItems = static_cast<int>(std::size(kHelpKeys));
static_assert(std::size(kHelpMenuKeys) == std::size(kHelpKeys));

}  // namespace

std::string InputFileName(FileSystem* files, const std::string& arg) {
  // The exact name is tried first, so an existing file whose name has blanks at its ends is kept
  // as given.
  if (files->KindOf(arg) != FileKind::kMissing) return arg;
  return std::string(TrimBlanks(arg));
}

void Program::showBanner() {
  p_.console->ClearScreen();
  p_.console->SetBackColour(1);
  p_.out->WriteLine(std::string("Pavodin - Gerador e impressor - QUIRA - v. ") + kVersion);
  p_.console->SetBackColour(0);
  p_.out->WriteLine();
  p_.out->WriteLine();
}

void Program::startUp(const std::vector<std::string>& args) {
  showBanner();
  const std::string prompts_dir = p_.config->ReadSuiteSetting("PAVODIN", "DIRPAVODIN");
  p_.speech->InitSpeech(0, prompts_dir);
  *p_.input_file_name = args.empty() ? std::string() : InputFileName(p_.files, args.back());

  // The title shows the name in the console's own code page.
  std::string title = "Pavodin " + FileTextToCp1252(*p_.input_file_name);
  // Only titles over 144 bytes ("Pavodin " plus 136) are cut; a 150-byte title becomes its first
  // 136 bytes plus "...", 139 in all.
  if (title.size() > 8 + 136) title = title.substr(0, 136) + "...";
  p_.console->SetConsoleTitle(title);

  p_.messages->announceMessage("PVINIC");
  p_.speech->SpellText(kVersion);
}

void Program::commandLoop() {
  uint8_t choice;
  do {
    p_.messages->showMessage("PVQUAOPC", 0);
    uint8_t extended;
    p_.speech->ReadKeySpoken(&choice, &extended);
    p_.out->WriteLine();
    // The help menu's result replaces the key, so a chosen item runs as if its letter had been
    // typed; no choice gives Enter, which only asks again.
    if (extended == 80) choice = runHelpMenu();
    choice = UpperKey(choice);
    if (choice == 0) {
      if (extended == 59) {
        showHelpList();
      } else if (extended == 101) {
        p_.speech->speakCurrentDate();
      }
      // In a do-while, continue goes to the condition, and 0 is not a leaving key, so the loop
      // asks again.
      continue;
    }
    switch (choice) {
      case kEnter:
        break;
      case kEsc:
        // confirmExit gives ESC to leave or 'N', which keeps the loop going.
        choice = confirmExit();
        break;
      case 'G':
        p_.commands->generateCommand();
        break;
      case 'I':
        p_.commands->printCommand();
        break;
      case 'B':
        p_.commands->brailleCommand();
        break;
      case 'N':
        p_.commands->editInitialFormattingCommand();
        break;
      default:
        p_.messages->showMessage("PVOPVINV", 2);
    }
  } while (choice != kEsc && choice != 'G' && choice != 'I' && choice != 'B');
}

uint8_t Program::confirmExit() {
  showBanner();
  p_.out->WriteLine();
  p_.console->SetBackColour(4);
  uint8_t key;
  do {
    p_.messages->showMessage("PVDESTER", 0);
    uint8_t extended;
    p_.speech->ReadKeySpoken(&key, &extended);
    p_.out->WriteLine();
    key = UpperKey(key);
  } while (key != kEnter && key != kEsc && key != 'N' && key != 'S');
  p_.console->SetBackColour(0);
  // Enter counts as yes.
  if (key == kEnter || key == 'S') {
    p_.messages->showMessage("PVFIM", 1);
    return kEsc;
  }
  return 'N';
}

void Program::showHelpList() {
  showBanner();
  p_.console->SetBackColour(1);
  p_.messages->showMessage("PVAJUDA", 0);
  p_.console->SetBackColour(0);
  p_.out->WriteLine();
  p_.out->WriteLine();
  for (const char* key : kHelpKeys) {
    p_.console->MoveCursor(5, p_.console->CursorRow());
    p_.messages->showMessage(key, 1);
  }
  // Keys pressed to cut the listing short are not commands.
  while (p_.console->KeyAvailable()) p_.console->NextKey();
  // The beep comes after the listing, and after any pending keys have been thrown away.
  p_.speech->PlayBeep();
}

uint8_t Program::runHelpMenu() {
  p_.menu->openOptionMenu(p_.console->CursorColumn(), p_.console->CursorRow(), 50, kHelpItems, 5);
  for (const char* key : kHelpKeys) p_.menu->addOption(key, messageText(key));
  const int chosen = p_.menu->selectOption();
  // A 1-based choice maps into the table, for example 3 to 'B'; 0 or any value out of range gives
  // Enter.
  return (chosen >= 1 && chosen <= kHelpItems) ? kHelpMenuKeys[chosen - 1] : kEnter;
}

void Program::Run(const std::vector<std::string>& args) {
  startUp(args);
  commandLoop();
  // Speech is finished before the console is closed.
  p_.speech->FinishSpeech();
  p_.console->CloseConsole();
}

}  // namespace pavodin
