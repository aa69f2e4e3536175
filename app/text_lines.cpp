/*
 * Loads a whole file or string into memory as lines, then hands them out one at a time. Open and
 * OpenText both go through ReadAll, which resets the name, the lines and the cursor, so reopening
 * discards earlier content. Where and StopAt label messages with the name and the current line.
 */
#include "app/text_lines.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "units/user_io.h"

namespace ogivex {

bool TextLineReader::Open(const std::string& FileName) {
  std::error_code Error;
  if (std::filesystem::is_directory(FileName, Error)) return false;
  std::ifstream In(FileName, std::ios::binary);
  if (!In) return false;
  ReadAll(FileName, In);
  // Success means no hard read error; stopping at the end of the file still counts as success.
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
