#include "units/console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>

namespace Console {

namespace {

// Where the console reads and writes; a Capture points them elsewhere.
std::istream* InStream = &std::cin;
std::ostream* OutStream = &std::cout;
std::ostream* ErrStream = &std::cerr;
bool Redirected = false;
bool CapturePlaysTerminal = false;
int Column = 1;
bool ColourChanged = false;
// The recording that takes the output instead of the streams, if any.
Recording* ActiveRecording = nullptr;

// ------------------------------------------------------------ raw terminal

// The terminal's settings while a key is awaited in raw mode. They are
// restored when the key has arrived, at exit and on a fatal signal.
struct termios SavedTerminal;
volatile std::sig_atomic_t TerminalIsRaw = 0;

constexpr int RestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction SavedActions[std::size(RestoringSignals)];

void RestoreTerminal() {
  if (TerminalIsRaw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &SavedTerminal);
    TerminalIsRaw = 0;
  }
}

void RestoreOnSignal(int Signal) {
  RestoreTerminal();
  std::signal(Signal, SIG_DFL);
  std::raise(Signal);
}

void RestoreAtExit() {
  RestoreTerminal();
  if (ColourChanged && !Redirected) {
    std::cout << "\033[0m" << std::flush;
  }
}

void RegisterExitHandlerOnce() {
  static const bool Registered = [] {
    std::atexit(RestoreAtExit);
    return true;
  }();
  (void)Registered;
}

// Raw mode for one keystroke: no echo, no line editing; signals still
// work so that Ctrl-C ends the program (and restores the terminal).
class RawMode {
 public:
  RawMode() {
    RegisterExitHandlerOnce();
    if (tcgetattr(STDIN_FILENO, &SavedTerminal) != 0) return;
    struct termios Raw = SavedTerminal;
    Raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    Raw.c_cc[VMIN] = 1;
    Raw.c_cc[VTIME] = 0;
    struct sigaction Action {};
    Action.sa_handler = RestoreOnSignal;
    sigemptyset(&Action.sa_mask);
    for (std::size_t I = 0; I < std::size(RestoringSignals); ++I) {
      sigaction(RestoringSignals[I], &Action, &SavedActions[I]);
    }
    if (tcsetattr(STDIN_FILENO, TCSANOW, &Raw) == 0) TerminalIsRaw = 1;
  }
  ~RawMode() {
    RestoreTerminal();
    for (std::size_t I = 0; I < std::size(RestoringSignals); ++I) {
      sigaction(RestoringSignals[I], &SavedActions[I], nullptr);
    }
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
};

// One byte from the terminal; -1 at end of input or on an error.
int ReadTerminalByte() {
  unsigned char Byte = 0;
  for (;;) {
    const ssize_t N = read(STDIN_FILENO, &Byte, 1);
    if (N == 1) return Byte;
    if (N < 0 && errno == EINTR) continue;
    return -1;
  }
}

// Whether another byte arrives soon: the rest of an escape sequence comes
// at once, a lone Escape key does not.
bool MoreBytesWaiting() {
  struct pollfd Poll {
    STDIN_FILENO, POLLIN, 0
  };
  return poll(&Poll, 1, 50) > 0;
}

Key ReadTerminalKey() {
  RawMode Raw;
  const int Byte = ReadTerminalByte();
  if (Byte < 0) return Key{true, false, 0};
  if (Byte != 27) return Key{false, false, static_cast<char>(Byte)};
  std::string Sequence;
  while (Sequence.size() < 8 && MoreBytesWaiting()) {
    const int Next = ReadTerminalByte();
    if (Next < 0) break;
    Sequence += static_cast<char>(Next);
    // A sequence ends with a letter or "~" after its introducer.
    if (Sequence.size() >= 2 &&
        (Next == '~' || (Next >= 'A' && Next <= 'Z') || (Next >= 'a' && Next <= 'z'))) {
      break;
    }
  }
  return DecodeEscapeSequence(Sequence);
}

Key ReadStreamKey() {
  const int Byte = InStream->get();
  if (Byte == std::char_traits<char>::eof()) return Key{true, false, 0};
  if (Byte != 0) return Key{false, false, static_cast<char>(Byte)};
  const int Code = InStream->get();
  if (Code == std::char_traits<char>::eof()) return Key{true, false, 0};
  return Key{false, true, static_cast<char>(Code)};
}

void TrackColumn(std::string_view S) {
  const std::size_t LastLineEnd = S.find_last_of("\n\r");
  if (LastLineEnd == std::string_view::npos) {
    Column += static_cast<int>(S.size());
  } else {
    Column = 1 + static_cast<int>(S.size() - LastLineEnd - 1);
  }
}

}  // namespace

void Write(std::string_view S) {
  if (ActiveRecording != nullptr) return ActiveRecording->Add(false, S);
  *OutStream << S;
  TrackColumn(S);
}

void WriteLn(std::string_view S) {
  if (ActiveRecording != nullptr) {
    ActiveRecording->Add(false, S);
    return ActiveRecording->Add(false, "\n");
  }
  *OutStream << S << '\n';
  Column = 1;
}

void Flush() {
  if (ActiveRecording != nullptr) return;
  OutStream->flush();
}

void Message(std::string_view S) {
  if (ActiveRecording != nullptr) return ActiveRecording->Add(true, S);
  if (Column != 1) WriteLn();
  Flush();
  // A test's capture keeps messages among the output, in the order written,
  // as well as on their own.
  if (Redirected) *OutStream << S;
  *ErrStream << S;
  ErrStream->flush();
}

void MessageLn(std::string_view S) {
  if (ActiveRecording != nullptr) {
    ActiveRecording->Add(true, S);
    return ActiveRecording->Add(true, "\n");
  }
  if (Column != 1) WriteLn();
  Flush();
  if (Redirected) *OutStream << S << '\n';
  *ErrStream << S << '\n';
  ErrStream->flush();
}

bool InputIsTerminal() {
  return !Redirected && isatty(STDIN_FILENO) == 1;
}

bool UserCanAnswer() {
  return Redirected ? CapturePlaysTerminal : InputIsTerminal();
}

bool OutputIsTerminal() {
  return !Redirected && isatty(STDOUT_FILENO) == 1;
}

bool ReadLine(std::string& Line) {
  if (ActiveRecording != nullptr) {
    ActiveRecording->NoteDependence();
    Line.clear();
    return false;
  }
  Flush();
  if (!std::getline(*InStream, Line)) {
    Line.clear();
    if (Column != 1) WriteLn();
    return false;
  }
  if (!Line.empty() && Line.back() == '\r') Line.pop_back();
  if (InputIsTerminal()) {
    Column = 1;  // the terminal echoed the line and its Enter
  } else {
    WriteLn(Line);
  }
  return true;
}

void WaitForEnter() {
  std::string Ignored;
  ReadLine(Ignored);
}

Key ReadKey() {
  if (ActiveRecording != nullptr) {
    ActiveRecording->NoteDependence();
    return Key{true, false, 0};
  }
  Flush();
  return InputIsTerminal() ? ReadTerminalKey() : ReadStreamKey();
}

void SkipLineEndAfterKey() {
  if (ActiveRecording != nullptr || InputIsTerminal()) return;
  if (InStream->peek() == '\r') InStream->get();
  if (InStream->peek() == '\n') InStream->get();
}

void SetTextColor(int Color) {
  if (ActiveRecording != nullptr) return ActiveRecording->NoteDependence();
  if (!OutputIsTerminal()) return;
  // Console colour numbers in the order black, blue, green, cyan, red,
  // magenta, brown, light grey; 8 to 15 are the bright forms.
  static constexpr int AnsiOfColour[8] = {30, 34, 32, 36, 31, 35, 33, 37};
  const int C = Color & 15;
  RegisterExitHandlerOnce();
  ColourChanged = true;
  if (C == 15) {
    *OutStream << "\033[0m";
  } else {
    *OutStream << "\033[" << (C < 8 ? AnsiOfColour[C] : AnsiOfColour[C - 8] + 60) << 'm';
  }
}

int WhereX() {
  if (ActiveRecording != nullptr) ActiveRecording->NoteDependence();
  return Column;
}

int WindowRows() {
  struct winsize Size {};
  if (OutputIsTerminal() && ioctl(STDOUT_FILENO, TIOCGWINSZ, &Size) == 0 && Size.ws_row > 0) {
    return Size.ws_row;
  }
  return 24;
}

Key DecodeEscapeSequence(std::string_view AfterEscape) {
  struct Mapping {
    std::string_view Sequence;
    char Code;
  };
  static constexpr Mapping Mappings[] = {
      {"[A", KeyUp},       {"[B", KeyDown},     {"[C", KeyRight},    {"[D", KeyLeft},
      {"[H", KeyHome},     {"[F", KeyEnd},      {"OH", KeyHome},     {"OF", KeyEnd},
      {"[1~", KeyHome},    {"[4~", KeyEnd},     {"[7~", KeyHome},    {"[8~", KeyEnd},
      {"[2~", KeyInsert},  {"[3~", KeyDelete},  {"[5~", KeyPageUp},  {"[6~", KeyPageDown},
      {"OA", KeyUp},       {"OB", KeyDown},     {"OC", KeyRight},    {"OD", KeyLeft},
      {"OP", KeyF1},       {"OQ", KeyF1 + 1},   {"OR", KeyF1 + 2},   {"OS", KeyF1 + 3},
      {"[11~", KeyF1},     {"[12~", KeyF1 + 1}, {"[13~", KeyF1 + 2}, {"[14~", KeyF1 + 3},
      {"[15~", KeyF1 + 4}, {"[17~", KeyF1 + 5}, {"[18~", KeyF1 + 6}, {"[19~", KeyF1 + 7},
      {"[20~", KeyF1 + 8}, {"[21~", KeyF1 + 9},
  };
  for (const Mapping& M : Mappings) {
    if (AfterEscape == M.Sequence) return Key{false, true, M.Code};
  }
  return Key{false, false, 27};
}

Capture::Capture(std::string Input, bool PlaysTerminal)
    : In(std::move(Input)),
      SavedIn(InStream),
      SavedOut(OutStream),
      SavedErr(ErrStream),
      SavedColumn(Column),
      SavedRedirected(Redirected),
      SavedPlaysTerminal(CapturePlaysTerminal),
      SavedRecording(ActiveRecording) {
  ActiveRecording = nullptr;
  InStream = &In;
  OutStream = &Out;
  ErrStream = &Err;
  Redirected = true;
  CapturePlaysTerminal = PlaysTerminal;
  Column = 1;
}

Capture::~Capture() {
  InStream = SavedIn;
  OutStream = SavedOut;
  ErrStream = SavedErr;
  Redirected = SavedRedirected;
  CapturePlaysTerminal = SavedPlaysTerminal;
  Column = SavedColumn;
  ActiveRecording = SavedRecording;
}

std::string Capture::Output() const {
  return Out.str();
}

std::string Capture::Messages() const {
  return Err.str();
}

void Capture::ClearOutput() {
  Out.str({});
  Err.str({});
}

Recording::Recording() : Saved(ActiveRecording) {
  ActiveRecording = this;
}

Recording::~Recording() {
  ActiveRecording = Saved;
}

std::vector<Recording::Piece> Recording::Take() {
  std::vector<Piece> Taken;
  Taken.swap(Pieces);
  return Taken;
}

void Recording::Add(bool IsMessage, std::string_view S) {
  if (S.empty()) return;
  // Consecutive pieces of one kind are one piece: fewer to pass on.
  if (!Pieces.empty() && Pieces.back().IsMessage == IsMessage) {
    Pieces.back().Text += S;
  } else {
    Pieces.push_back(Piece{IsMessage, std::string(S)});
  }
}

}  // namespace Console
