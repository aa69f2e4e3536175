#include "app/input/text_lines.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "units/user_io.h"

namespace ogivex {

bool TextLineReader::Open(const std::string& FileName) {
  std::error_code Error;
  if (std::filesystem::is_directory(FileName, Error)) return false;
  std::ifstream In(FileName, std::ios::binary);
  if (!In) return false;
  ReadAll(FileName, In);
  return !In.bad();
}

void TextLineReader::OpenText(const std::string& FileName, const std::string& Text) {
  std::istringstream In(Text);
  ReadAll(FileName, In);
}

void TextLineReader::ReadAll(const std::string& FileName, std::istream& In) {
  Name = FileName;
  Lines.clear();
  NextLine = 0;
  std::string Line;
  while (UserIO::ReadLn(In, Line)) Lines.push_back(Line);
  // Some Windows editors save text as UTF-16: a byte-order mark FF FE or
  // FE FF, and a zero byte beside every ASCII character. Read as bytes it
  // gives garbled keywords and numbers; say what it is instead.
  if (!Lines.empty()) {
    const std::string& First = Lines.front();
    const bool Utf16Mark = First.size() >= 2 && ((First[0] == '\xFF' && First[1] == '\xFE') ||
                                                 (First[0] == '\xFE' && First[1] == '\xFF'));
    if (Utf16Mark || First.find('\0') != std::string::npos) {
      UserIO::RunAbort(FileName +
                       " is UTF-16 text, which ogivex cannot read; please save it "
                       "again as UTF-8 (or plain ASCII) text.");
    }
  }
  // Some editors open a UTF-8 file with a byte-order mark; it is no text.
  static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  if (!Lines.empty() && Lines.front().compare(0, ByteOrderMark.size(), ByteOrderMark) == 0) {
    Lines.front().erase(0, ByteOrderMark.size());
  }
}

bool TextLineReader::OnlyBlankLinesLeft() const {
  for (std::size_t I = NextLine; I < Lines.size(); ++I) {
    if (Lines[I].find_first_not_of(" \t") != std::string::npos) return false;
  }
  return true;
}

bool TextLineReader::ReadLine(std::string& Line) {
  if (AtEnd()) {
    Line.clear();
    return false;
  }
  Line = Lines[NextLine++];
  return true;
}

std::string TextLineReader::Where() const {
  return Name + ", line " + std::to_string(LineNumber());
}

void StopAt(const TextLineReader& InFile, const std::string& Message) {
  UserIO::RunAbort(InFile.Where() + ": " + Message);
}

}  // namespace ogivex
