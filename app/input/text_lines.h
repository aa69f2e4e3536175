#pragma once
// Line-by-line reading of the control and data files, with the position of
// the last line read for messages. Files written on other systems read the
// same: a carriage return before the line end, a final end-of-file
// character (code 26) and a UTF-8 byte-order mark at the start of the file are
// not part of any line. A file in UTF-16 stops the run with a message that
// says so.

#include <iosfwd>
#include <string>
#include <vector>

namespace ogivex {

class TextLineReader {
 public:
  // Reads the whole file; false when it cannot be opened.
  bool Open(const std::string& FileName);
  // Treats Text as the contents of a file named FileName (for tests and for
  // lines that do not come from a file).
  void OpenText(const std::string& FileName, const std::string& Text);

  // The next line, or false at the end of the file.
  bool ReadLine(std::string& Line);
  // True when no line is left.
  bool AtEnd() const { return NextLine >= Lines.size(); }
  // True when nothing but empty or blank lines (blanks and tabs) is left.
  bool OnlyBlankLinesLeft() const;

  // Number (from 1) of the line last read; 0 before the first.
  int LineNumber() const { return static_cast<int>(NextLine); }
  const std::string& FileName() const { return Name; }
  // "<file>, line <n>" for the line last read.
  std::string Where() const;

 private:
  void ReadAll(const std::string& FileName, std::istream& In);
  std::string Name;
  std::vector<std::string> Lines;
  std::size_t NextLine = 0;
};

// Stops the run (exit 1) with Message, prefixed by the file and the number of
// the line last read, so the user can find what to mend.
[[noreturn]] void StopAt(const TextLineReader& InFile, const std::string& Message);

}  // namespace ogivex
