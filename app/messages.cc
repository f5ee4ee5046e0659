/*
 * Looks up message keys in a fixed table of Windows-1252 texts and presents a message on screen,
 * aloud, or both. messageText scans the table in order and falls back to the key itself.
 * announceMessage plays a recorded prompt named by the key when Speech reports one, and otherwise
 * speaks the looked-up text. showMessage writes first and speaks afterwards, and showStatusMessage
 * builds on it to put a message at the right end of the last screen row.
 */
#include "app/messages.h"

#include "platform/text_util.h"

namespace pavodin {
namespace {

// Texts in Windows-1252.
constexpr CatalogueEntry kCatalogue[] = {
    {"PVINIC", "Gerador de arquivo DOC e Impressor com qualidade"},
    {"PVEXPDOC", "Exportando arquivo para DOC, aguarde..."},
    {"PVOK", "Ok"},
    {"PVERRCAR", "Erro ao carregar o arquivo..."},
    {"PVIMPARQ", "Imprimindo arquivo..."},
    {"PVQUAOPC", "Qual sua op\xE7\xE3o? "},
    {"PVOPVINV", "Op\xE7\xE3o inv\xE1lida, aperte F1 para ajuda"},
    {"PVAJUDA", "As op\xE7\xF5" "es deste programa s\xE3o:"},
    {"PVAJP01", "G    Gerar arquivo DOC"},
    {"PVAJP02", "I    Imprimir arquivo em DOC"},
    {"PVAJP03", "N    Editar formata\xE7\xE3o inicial"},
    {"PVAJP04", "B    Gerar arquivo braille"},
    {"PVAJP09", "ESC  Terminar programa"},
    {"PVDESTER", "Deseja sair deste programa?"},
    {"PVFIM", "Fim do programa"},
    {"EPVNWORD", "Instale o Microsoft Word para utilizar esta fun\xE7\xE3o"},
    {"PVREESCR", "Arquivo j\xE1 existe, sobrescreve (s/n) ?"},
    {"PVDESIST", "Desistiu ..."},
    {"PVERRWOR", "Ocorreu erro, instale o Microsoft Office para realizar esta gera\xE7\xE3o."},
    {"PVERRGRA", "Erro ao gravar o arquivo..."},
    {"PVERRIMP", "Erro ao imprimir o arquivo..."},
    {"PVGERBRA", "Gerando arquivo braille..."},
};

}  // namespace

std::span<const CatalogueEntry> MessageCatalogue() { return kCatalogue; }

std::string messageText(std::string_view key) {
  // A linear scan in table order, so with a duplicated key the first entry wins.
  for (const CatalogueEntry& entry : kCatalogue)
    if (key == entry.key) return entry.text;
  // An unknown key is shown and spoken as itself rather than as nothing.
  return std::string(key);
}

void Messages::announceMessage(std::string_view key) {
  // When the prompt exists, it is used instead of the text.
  if (speech_->PromptExists(key)) {
    speech_->PlayPrompt(key);
  } else {
    speech_->SpeakText(messageText(key));
  }
}

void Messages::showMessage(std::string_view key, int line_ends) {
  out_->Write(messageText(key));
  // A zero or negative count writes no line end.
  for (int i = 0; i < line_ends; ++i) out_->WriteLine();
  // Speaking comes after writing, so the text is already on screen while it is heard.
  announceMessage(key);
}

void Messages::showStatusMessage(std::string_view key) {
  console_->SetBackColour(0);
  // A cursor already on the last row has that row finished first, which scrolls it up, so the
  // status message does not overwrite it.
  if (console_->CursorRow() == ScreenRows) {
    console_->ClearToLineEnd();
    out_->WriteLine();
  }
  // The row is saved after that possible scroll, so the cursor returns to where the text now is.
  const int row = console_->CursorRow();
  console_->MoveCursor(1, ScreenRows);
  console_->ClearToLineEnd();
  console_->SetBackColour(4);
  // With 80 columns, "Ok" (2 bytes) starts at column 78 and ends at 79.
  console_->MoveCursor(ScreenColumns - static_cast<int>(messageText(key).size()), ScreenRows);
  // Zero line ends, so nothing scrolls or moves to the next row.
  showMessage(key, 0);
  console_->SetBackColour(0);
  console_->MoveCursor(1, row);
}

uint8_t Messages::readUpperKey() {
  const uint8_t key = speech_->ReadKeyEcho();
  // Only "a"-"z" change; an extended key's 0 passes through as 0.
  return UpperKey(key);
}

}  // namespace pavodin
