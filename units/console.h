#pragma once
// Console: the one gateway for all console input and output.
//
// Output goes to standard output (or to a test's capture), input comes from
// standard input (or from a test's text). Messages - the lines of a stop and
// warnings - go to standard error instead, so that a pipeline or a log of the
// console output still shows them apart; this module is the one place that
// decides that stream. At a terminal a single keystroke is
// read without echo and without Enter (the terminal is in raw mode only while
// a key is awaited and is restored on every exit path, including signals);
// otherwise one character is taken from the stream. Extended keys (function
// and cursor keys) are delivered as a zero code followed by a second code; in
// a stream they are written the same way, as a NUL byte followed by the code.
// Colours are sent only when standard output is a terminal.

#include <iosfwd>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Console {

// One keystroke. EndOfInput is set when no key can come any more; then the
// other fields carry no meaning.
struct Key {
  bool EndOfInput = false;
  bool Extended = false;  // function or cursor key; Code is its second code
  char Code = 0;
};

// Scan codes of the extended keys as the console delivers them.
inline constexpr char KeyF1 = 59;  // F1..F10 are 59..68
inline constexpr char KeyHome = 71;
inline constexpr char KeyUp = 72;
inline constexpr char KeyPageUp = 73;
inline constexpr char KeyLeft = 75;
inline constexpr char KeyRight = 77;
inline constexpr char KeyEnd = 79;
inline constexpr char KeyDown = 80;
inline constexpr char KeyPageDown = 81;
inline constexpr char KeyInsert = 82;
inline constexpr char KeyDelete = 83;

// Output. Write leaves the line open; WriteLn ends it.
void Write(std::string_view S);
void WriteLn(std::string_view S = {});
void Flush();

// Messages (stops and warnings): standard error. A line still open on
// standard output (a progress line) is ended first, so that a message always
// starts a line of its own at a terminal where both streams meet.
void Message(std::string_view S);
void MessageLn(std::string_view S = {});

// Reads one line (without its line end or a trailing carriage return).
// Returns false at end of input. When input is not a terminal, the line read
// is echoed so that a transcript shows the answer after its prompt.
bool ReadLine(std::string& Line);

// Waits for Enter (reads and discards one line). At end of input it ends the
// open prompt line and goes on: a pause must never hang or loop.
void WaitForEnter();

// Reads one keystroke (see the header comment).
Key ReadKey();

// After an answer given as a single key in a stream, the rest of its line end
// is skipped, so that piped answers may be written one per line. Does nothing
// at a terminal.
void SkipLineEndAfterKey();

// What the console is connected to. Both are false while a test redirects.
bool InputIsTerminal();
bool OutputIsTerminal();

// Whether someone can answer a question that is not part of the input a
// program was given: true when standard input is a terminal, false when it is
// a file or a pipe (or while a test redirects, unless the test's capture
// plays a user at a terminal).
bool UserCanAnswer();

// Text colour by the 16 classic console colour numbers (0 black .. 15 white);
// 15, the program's normal text colour, restores the terminal's own default.
// Nothing is sent when standard output is not a terminal.
void SetTextColor(int Color);

// The current cursor column (1 = start of a line), from the output written.
int WhereX();

// Number of rows of the console window: from the terminal, otherwise 24.
int WindowRows();

// Decodes the bytes that follow an escape character at a terminal (for
// example "[A" for the up arrow) into an extended key; a lone escape or an
// unknown sequence is the ordinary key 27.
Key DecodeEscapeSequence(std::string_view AfterEscape);

// Redirects the console for the lifetime of the object: input comes from the
// given text, output is collected. Used by tests; captures may nest.
class Recording;

class Capture {
 public:
  // PlaysTerminal: UserCanAnswer() is true while the capture lasts.
  explicit Capture(std::string Input = {}, bool PlaysTerminal = false);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // Everything written so far, output and messages in the order written.
  std::string Output() const;
  // Only the messages (what goes to standard error outside a test).
  std::string Messages() const;
  void ClearOutput();

 private:
  std::istringstream In;
  std::ostringstream Out;
  std::ostringstream Err;
  std::istream* SavedIn;
  std::ostream* SavedOut;
  std::ostream* SavedErr;
  int SavedColumn;
  bool SavedRedirected;
  bool SavedPlaysTerminal;
  Recording* SavedRecording;
};

// Collects the console's output instead of writing it, for work done on
// behalf of another process that writes it out there itself: output and
// messages are kept apart, as pieces in the order written, and nothing is
// written or flushed here (the column of the screen stays as it was). Input
// cannot be given: a read finds the end of input. A Capture made while a
// recording lasts takes the output as usual.
class Recording {
 public:
  struct Piece {
    bool IsMessage = false;
    std::string Text;
  };
  Recording();
  ~Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  // The pieces recorded since the last call.
  std::vector<Piece> Take();
  // Whether the work read input, asked where the cursor stands or set a
  // colour: what it wrote may then depend on the screen it is replayed on.
  bool DependsOnConsole() const { return Depends; }

  // Used by the console's output functions.
  void Add(bool IsMessage, std::string_view S);
  void NoteDependence() { Depends = true; }

 private:
  std::vector<Piece> Pieces;
  bool Depends = false;
  Recording* Saved;
};

}  // namespace Console
