#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "units/console.h"

namespace {

TEST(ConsoleCapture, CollectsOutputAndTracksTheColumn) {
  Console::Capture Screen;
  Console::Write("abc");
  EXPECT_EQ(Console::WhereX(), 4);
  Console::WriteLn("d");
  EXPECT_EQ(Console::WhereX(), 1);
  Console::Write("x\ny");
  EXPECT_EQ(Console::WhereX(), 2);
  EXPECT_EQ(Screen.Output(), "abcd\nx\ny");
  EXPECT_FALSE(Console::InputIsTerminal());
  EXPECT_FALSE(Console::OutputIsTerminal());
}

// Messages (stops and warnings) are kept apart from the output and start a
// line of their own after an open progress line; the capture also shows them
// among the output in the order written.
TEST(ConsoleCapture, MessagesGoApartAndStartTheirOwnLine) {
  Console::Capture Screen;
  Console::Write("Case   1 is in progress..");
  Console::MessageLn("WARNING: something");
  EXPECT_EQ(Console::WhereX(), 1);
  Console::Message("WARNING: ");
  Console::MessageLn("more");
  Console::WriteLn("done");
  EXPECT_EQ(Screen.Output(),
            "Case   1 is in progress..\nWARNING: something\nWARNING: more\ndone\n");
  EXPECT_EQ(Screen.Messages(), "WARNING: something\nWARNING: more\n");
}

TEST(ConsoleCapture, OnlyACaptureThatPlaysATerminalCanAnswer) {
  {
    Console::Capture Piped("\n");
    EXPECT_FALSE(Console::UserCanAnswer());
  }
  Console::Capture AtTerminal("\n", true);
  EXPECT_TRUE(Console::UserCanAnswer());
  EXPECT_FALSE(Console::InputIsTerminal());
}

TEST(ConsoleCapture, NestedCapturesRestoreTheOuterOne) {
  Console::Capture Outer;
  Console::Write("outer ");
  {
    Console::Capture Inner("in\n");
    Console::Write("inner");
    std::string Line;
    EXPECT_TRUE(Console::ReadLine(Line));
    EXPECT_EQ(Line, "in");
  }
  Console::WriteLn("again");
  EXPECT_EQ(Outer.Output(), "outer again\n");
}

// What a recording takes, written out again with Write and Message, gives
// the bytes the work would have written itself, also when a line was open
// before it (a message starts a line of its own); a capture inside the
// recording keeps its own output, and a read makes the recording depend on
// the console.
TEST(ConsoleRecording, ReplayedPiecesGiveTheDirectOutput) {
  auto Work = [] {
    Console::Write("dot");
    Console::MessageLn("warn");
    Console::MessageLn("more");
    Console::Write("x");
    {
      Console::Capture Inner;
      Console::WriteLn("hidden");
    }
    Console::WriteLn("y");
  };
  Console::Capture Direct;
  Console::Write("open ");
  Work();
  const std::string Expected = Direct.Output();
  ASSERT_EQ(Expected, "open dot\nwarn\nmore\nxy\n");

  Console::Capture Replayed;
  Console::Write("open ");
  std::vector<Console::Recording::Piece> Pieces;
  {
    Console::Recording Recorded;
    Work();
    EXPECT_FALSE(Recorded.DependsOnConsole());
    Pieces = Recorded.Take();
    std::string Line;
    EXPECT_FALSE(Console::ReadLine(Line));
    EXPECT_TRUE(Recorded.DependsOnConsole());
  }
  EXPECT_EQ(Replayed.Output(), "open ");
  ASSERT_EQ(Pieces.size(), 3u);
  for (const Console::Recording::Piece& P : Pieces) {
    P.IsMessage ? Console::Message(P.Text) : Console::Write(P.Text);
  }
  EXPECT_EQ(Replayed.Output(), Expected);
  EXPECT_EQ(Replayed.Messages(), "warn\nmore\n");
}

TEST(ConsoleLines, ReadLineDropsCarriageReturnAndEchoesTheAnswer) {
  Console::Capture Screen("first\r\nsecond");
  std::string Line;
  Console::Write("Name: ");
  ASSERT_TRUE(Console::ReadLine(Line));
  EXPECT_EQ(Line, "first");
  ASSERT_TRUE(Console::ReadLine(Line));
  EXPECT_EQ(Line, "second");
  EXPECT_EQ(Screen.Output(), "Name: first\nsecond\n");
}

TEST(ConsoleLines, EndOfInputNeverHangs) {
  Console::Capture Screen("");
  std::string Line = "old";
  Console::Write("Type enter to continue: ");
  EXPECT_FALSE(Console::ReadLine(Line));
  EXPECT_EQ(Line, "");
  Console::Write("Type enter to continue: ");
  Console::WaitForEnter();  // returns although no Enter can come
  Console::WriteLn("next");
  EXPECT_EQ(Screen.Output(), "Type enter to continue: \nType enter to continue: \nnext\n");
}

TEST(ConsoleKeys, StreamKeysExtendedKeysAndEndOfInput) {
  Console::Capture Screen(std::string("a\n\0H", 4) + "\n");
  Console::Key K = Console::ReadKey();
  EXPECT_FALSE(K.EndOfInput);
  EXPECT_FALSE(K.Extended);
  EXPECT_EQ(K.Code, 'a');
  Console::SkipLineEndAfterKey();
  K = Console::ReadKey();
  EXPECT_TRUE(K.Extended);
  EXPECT_EQ(K.Code, Console::KeyUp);
  K = Console::ReadKey();
  EXPECT_EQ(K.Code, '\n');
  EXPECT_TRUE(Console::ReadKey().EndOfInput);
  EXPECT_TRUE(Console::ReadKey().EndOfInput);
  EXPECT_EQ(Screen.Output(), "");  // reading a key echoes nothing
}

TEST(ConsoleKeys, EscapeSequencesBecomeExtendedKeys) {
  const struct {
    const char* Sequence;
    bool Extended;
    char Code;
  } Cases[] = {
      {"[A", true, Console::KeyUp},
      {"OB", true, Console::KeyDown},
      {"[C", true, Console::KeyRight},
      {"[D", true, Console::KeyLeft},
      {"[H", true, Console::KeyHome},
      {"[4~", true, Console::KeyEnd},
      {"[3~", true, Console::KeyDelete},
      {"[6~", true, Console::KeyPageDown},
      {"OP", true, Console::KeyF1},
      {"[21~", true, Console::KeyF1 + 9},
      {"", false, 27},
      {"[99~", false, 27},
  };
  for (const auto& C : Cases) {
    const Console::Key K = Console::DecodeEscapeSequence(C.Sequence);
    EXPECT_EQ(K.Extended, C.Extended) << C.Sequence;
    EXPECT_EQ(K.Code, C.Code) << C.Sequence;
  }
}

TEST(ConsoleScreen, NoColourCodesAndTwentyFourRowsWhenNotATerminal) {
  Console::Capture Screen;
  Console::SetTextColor(11);
  Console::WriteLn("banner");
  Console::SetTextColor(15);
  EXPECT_EQ(Screen.Output(), "banner\n");
  EXPECT_EQ(Console::WindowRows(), 24);
}

// At a real terminal a key is read in raw mode, and the terminal's settings
// are the same afterwards. The child process gets a pseudo-terminal as its
// standard input and output; the parent types the key.
TEST(ConsoleTerminal, ReadsOneKeyWithoutEnterAndRestoresTheTerminal) {
  int Master = -1;
  const pid_t Child = forkpty(&Master, nullptr, nullptr, nullptr);
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    alarm(10);  // a key that never arrives fails the test instead of hanging it
    struct termios Before {};
    tcgetattr(STDIN_FILENO, &Before);
    const bool SeesTerminal = Console::InputIsTerminal() && Console::OutputIsTerminal();
    const Console::Key K = Console::ReadKey();
    const Console::Key Arrow = Console::ReadKey();
    struct termios After {};
    tcgetattr(STDIN_FILENO, &After);
    const bool Restored = Before.c_lflag == After.c_lflag && Before.c_iflag == After.c_iflag &&
                          std::memcmp(Before.c_cc, After.c_cc, sizeof Before.c_cc) == 0;
    const bool KeyRight = !K.Extended && K.Code == 'q';
    const bool ArrowRight = Arrow.Extended && Arrow.Code == Console::KeyUp;
    _exit(SeesTerminal && Restored && KeyRight && ArrowRight ? 0 : 1);
  }
  // "q" without Enter: in canonical mode the child would wait for a line end.
  ASSERT_EQ(write(Master, "q", 1), 1);
  ASSERT_EQ(write(Master, "\033[A", 3), 3);
  char Drain[256];
  int Status = 0;
  // Read whatever the child writes so that it never blocks on output.
  for (;;) {
    const pid_t Done = waitpid(Child, &Status, WNOHANG);
    if (Done == Child) break;
    fd_set Set;
    FD_ZERO(&Set);
    FD_SET(Master, &Set);
    struct timeval Tick {
      0, 10000
    };
    if (select(Master + 1, &Set, nullptr, nullptr, &Tick) > 0 &&
        read(Master, Drain, sizeof Drain) <= 0) {
      waitpid(Child, &Status, 0);
      break;
    }
  }
  close(Master);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 0);
}

}  // namespace
