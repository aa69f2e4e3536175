// The control file: keyword lines that change the settings, labels to jump
// to, and the blocks that list distributions, measures and percentiles.
// Keywords and labels match without regard to case; file names keep the case
// in which the user wrote them.

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/input/settings.h"
#include "app/input/text_lines.h"
#include "app/analysis/worker_pool.h"
#include "units/console.h"
#include "units/dat2str.h"
#include "units/string_h.h"
#include "units/user_io.h"

namespace ogivex {

namespace {

constexpr int Int16Min = -32768;
constexpr int Int16Max = 32767;

// Tabs become blanks, the comment and the blanks around the text go.
std::string CleanLine(const std::string& InS, const std::string& CommentMarker) {
  std::string S = InS;
  // Tabs become blanks first so that NoLeadBlanks removes them; the comment goes before the
  // trailing blanks so that blanks in front of the comment go too.
  UStringH::TabsToSpaces(S);
  UStringH::NoLeadBlanks(S);
  UStringH::KillTrailComment(S, CommentMarker);
  UStringH::NoTrailBlanks(S);
  return S;
}

std::string LastWord(const std::string& S) {
  std::string Rest = S;
  std::string Word;
  UStringH::PopLastWord(Rest, Word);
  return Word;
}

std::string FirstWord(const std::string& S) {
  std::string Rest = S;
  std::string Word;
  UStringH::PopFirstWord(Rest, Word);
  return Word;
}

bool StartsWith(const std::string& S, const std::string& Prefix) {
  return S.compare(0, Prefix.size(), Prefix) == 0;
}

// One control line as the keyword actions see it.
struct ControlLine {
  // A reference to the reader, so that the keyword actions can read block lines and jump to labels
  // in the same file.
  TextLineReader& InFile;
  std::string Upper;    // the cleaned line, upper-cased
  std::string Keyword;  // the keyword that matched
  std::string W;        // its last word, upper-cased
  std::string RawW;     // the same word as the user wrote it
  std::string Clean;    // the cleaned line as the user wrote it
};

// The argument is the last word of the line, and the range is inclusive at both ends.
int IntArgument(const ControlLine& L, int Lo, int Hi) {
  int32_t Value = 0;
  if (!UDat2Str::TryStrToInt(L.W, Value)) {
    Console::MessageLn(L.InFile.Where() + ": " + L.Keyword + " needs a whole number.");
    // Reached only when TryStrToInt failed, so the range check below never sees an unparsed value.
    Value = UDat2Str::StrToInt(L.W);  // stops with the conversion message
  }
  if (Value < Lo || Value > Hi) {
    StopAt(L.InFile, L.Keyword + " " + L.W + " is out of range: the number must lie between " +
                         std::to_string(Lo) + " and " + std::to_string(Hi) + ".");
  }
  return Value;
}

Real RealFromText(TextLineReader& InFile, const std::string& Text, const std::string& What) {
  Real Value = 0;
  if (!UDat2Str::TryStrToReal(Text, Value)) {
    Console::MessageLn(InFile.Where() + ": " + What + " needs a number.");
    Value = UDat2Str::StrToReal(Text);  // stops with the conversion message
  }
  // Infinities and NaNs are refused even when they parse.
  if (!std::isfinite(Value)) StopAt(InFile, What + " " + Text + " is not a finite number.");
  return Value;
}

Real RealArgument(const ControlLine& L) {
  return RealFromText(L.InFile, L.W, L.Keyword);
}

Real PositiveRealArgument(const ControlLine& L) {
  const Real Value = RealArgument(L);
  if (Value <= 0) StopAt(L.InFile, L.Keyword + " " + L.W + " must be above 0.");
  return Value;
}

// A file name argument, in the user's case, refused when it is too long.
// What follows the keyword, upper-cased, with single blanks between words.
std::string WordsAfterKeyword(const ControlLine& L) {
  std::string Words;
  // The keyword matched at the start of Upper, so its length never runs past the line; for
  // example, "INTERVALS   bca" gives "BCA".
  std::istringstream In(L.Upper.substr(L.Keyword.size()));
  for (std::string Word; In >> Word;) Words += (Words.empty() ? "" : " ") + Word;
  return Words;
}

// What follows the keyword as the user wrote it, a text that must not be empty.
std::string TextArgument(const ControlLine& L) {
  // Taken from the cleaned line in the user's case, so that labels such as "Contrast (%)" keep
  // their case and inner blanks.
  std::string Text = L.Clean.substr(std::min(L.Keyword.size(), L.Clean.size()));
  UStringH::NoLeadBlanks(Text);
  if (Text.empty()) StopAt(L.InFile, L.Keyword + " needs a text after it.");
  return Text;
}

std::string NameArgument(const ControlLine& L) {
  // The name is the line's last word in the user's case; the length checked is MaxNameLength.
  if (!UStringH::FitsField(L.RawW, MaxNameLength)) {
    StopAt(L.InFile, "the name \"" + L.RawW + "\" given to " + L.Keyword + " is longer than " +
                         std::to_string(MaxNameLength) + " characters; please use a shorter name.");
  }
  return L.RawW;
}

// The next line of a block, cleaned; stops when the file ends inside the block.
std::string BlockLine(const ControlLine& L, const std::string& CommentMarker,
                      const std::string& What) {
  std::string Line;
  if (!L.InFile.ReadLine(Line)) {
    StopAt(L.InFile, "the control file ends inside the " + L.Keyword + " block, where " + What +
                         " was expected.");
  }
  // Block lines are cleaned with the comment marker that is in force, so comments are allowed
  // inside a block.
  return CleanLine(Line, CommentMarker);
}

void SearchLabel(const ControlLine& L, const std::string& CommentMarker) {
  std::string Line;
  // Reads forward from the GOTO line; every line passed over is skipped without being interpreted,
  // and the label matches only when it is the whole cleaned line, compared in upper case.
  while (L.InFile.ReadLine(Line)) {
    if (UStringH::UpperCaseFunc(CleanLine(Line, CommentMarker)) == L.W) return;
  }
  // Reaching the end of the file without the label stops the run.
  UserIO::RunAbort(L.InFile.FileName() + ": Could not find requested label " + L.W +
                   " in specs file.");
}

void ReadDistributionBlock(Settings& S, const ControlLine& L) {
  // N is first checked as a whole number in 0..32767, then against MaxProbitSets.
  const int N = IntArgument(L, 0, Int16Max);
  if (N > MaxProbitSets) {
    UserIO::RunAbort(L.InFile.Where() + ": Cannot perform more than " +
                     std::to_string(MaxProbitSets) + " Probit analyses.");
  }
  S.NProbit = N;
  // All three arrays are reset to MaxSets + 1 empty entries, index 0 unused, so a later NPROBIT
  // block replaces an earlier one entirely.
  S.ProbitDistName.assign(MaxSets + 1, "");
  S.ParmCode.assign(MaxSets + 1, "");
  S.ProbitDistWhere.assign(MaxSets + 1, "");
  for (int I = 1; I <= N; ++I) {
    std::string Rest = BlockLine(L, S.CommentMarker, "a distribution such as Normal(0,1)");
    // The location is kept for each set, so that later messages about its distribution can name
    // this line.
    S.ProbitDistWhere[I] = L.InFile.Where() + ": the distribution of set " + std::to_string(I) +
                           " of NPROBIT " + std::to_string(N);
    std::string Dist;
    std::string Code;
    UStringH::PopFirstWord(Rest, Dist);
    UStringH::NoLeadBlanks(Rest);
    // The second word holds the parameter codes and may be absent, which leaves Code empty; any
    // words after it are not read.
    UStringH::PopFirstWord(Rest, Code);
    if (Dist.empty()) {
      StopAt(L.InFile, "expected the distribution of set " + std::to_string(I) +
                           " (such as Normal(0,1)), but the line is empty.");
    }
    if (!UStringH::FitsField(Code, MaxParmCodeLength)) {
      StopAt(L.InFile, "the parameter codes \"" + Code + "\" are longer than " +
                           std::to_string(MaxParmCodeLength) + " characters.");
    }
    S.ProbitDistName[I] = Dist;
    S.ParmCode[I] = Code;
  }
}

void ReadMeasureBlock(Settings& S, const ControlLine& L) {
  const int N = IntArgument(L, 0, NMeasures);
  // A WRITEDVS block replaces the default of writing every measure with exactly the N measures
  // listed.
  S.WriteAllDVs = false;
  S.WriteThisDV.fill(false);
  S.NDVsToWrite = N;
  for (int I = 1; I <= N; ++I) {
    const std::string Line = BlockLine(L, S.CommentMarker, "a measure number from 1 to 16");
    const std::string Word = FirstWord(Line);
    int32_t P = 0;
    if (!UDat2Str::TryStrToInt(Word, P)) {
      Console::MessageLn(L.InFile.Where() + ": a WRITEDVS line must begin with a measure number.");
      P = UDat2Str::StrToInt(Word);  // stops with the conversion message
    }
    if (P < 1 || P > NMeasures) {
      StopAt(L.InFile, "measure number " + Word + " does not exist; measures are numbered 1 to " +
                           std::to_string(NMeasures) + ".");
    }
    // WriteThisDV is indexed by the measure number itself, so a repeated number is caught here.
    if (S.WriteThisDV[P]) StopAt(L.InFile, "measure number " + Word + " is given twice.");
    S.WriteThisDV[P] = true;
  }
}

void ReadPercentileBlock(Settings& S, const ControlLine& L) {
  S.WriteAllDVs = false;
  S.WritePcts = true;
  S.WriteThisDV.fill(false);
  S.NDVsToWrite = 0;
  const char* Names[3] = {"the low percentile", "the high percentile", "the percentile step"};
  Real Values[3];
  for (int I = 0; I < 3; ++I) {
    const std::string Line = BlockLine(L, S.CommentMarker, Names[I]);
    Values[I] = RealFromText(L.InFile, FirstWord(Line), std::string("WRITEPCTS: ") + Names[I]);
    // The low and high percentiles must lie in (0, 100], and the step only has to be above 0.
    const bool InRange = I == 2 ? Values[I] > 0 : Values[I] > 0 && Values[I] <= 100;
    if (!InRange) {
      StopAt(L.InFile, std::string("WRITEPCTS: ") + Names[I] + " " + FirstWord(Line) +
                           (I == 2 ? " must be above 0." : " must lie above 0 and at most 100."));
    }
  }
  S.LoPct = Values[0];
  S.HiPct = Values[1];
  S.StepPct = Values[2];
  if (S.HiPct < S.LoPct) {
    StopAt(L.InFile, "WRITEPCTS: the high percentile lies below the low percentile.");
  }
  // The count allows for a step that is not exact in binary, so that the high
  // percentile is not lost (5 to 95 by 0.1 are 901 percentiles).
  const Real Steps = (S.HiPct - S.LoPct) / S.StepPct;
  // Equal low and high percentiles give Steps 0 and a Count of 1.
  const Real Count = std::floor(Steps + 1e-9L * (1 + Steps)) + 1;
  if (Count > Int16Max) {
    StopAt(L.InFile, "WRITEPCTS asks for more than " + std::to_string(Int16Max) +
                         " percentiles; use a larger step.");
  }
  // NPctsToWrite sizes SamplePctValue in CaseData::Allocate, so this block must come before the
  // arrays are allocated.
  S.NPctsToWrite = static_cast<int>(Count);
}

// The words that follow the keyword, one by one.
std::vector<std::string> WordListAfterKeyword(const ControlLine& L) {
  std::vector<std::string> Words;
  std::istringstream In(WordsAfterKeyword(L));
  for (std::string Word; In >> Word;) Words.push_back(Word);
  return Words;
}

// LAPSERATE and GUESSRATE: "<rate>" holds the rate at that value, "FIT"
// fits it within [0, DefaultRateMax], "FIT <max>" within [0, max].
void ReadRate(RateSetting& Rate, const ControlLine& L) {
  const std::vector<std::string> Words = WordListAfterKeyword(L);
  // The words are upper-cased, so "fit" counts as FIT.
  const bool Fit = !Words.empty() && Words[0] == "FIT";
  // The valid forms are one word (a rate or FIT) or FIT followed by a maximum; for example,
  // "LAPSERATE FIT 0.06 0.1" stops here.
  if (Words.size() != 1 && !(Fit && Words.size() == 2)) {
    StopAt(L.InFile, L.Keyword + " needs a rate (such as " + L.Keyword + " 0.01), FIT, or FIT " +
                         "and the largest rate the fit may take (such as " + L.Keyword +
                         " FIT 0.06).");
  }
  // The rate is reset first, so only the fields set below survive from this line, and a later line
  // for the same rate replaces an earlier one.
  Rate = RateSetting{};
  Rate.Given = true;
  Rate.Fitted = Fit;
  Rate.Where = L.InFile.Where();
  // The line number lets CheckPsychModel blame whichever of LAPSERATE and GUESSRATE came later.
  Rate.Line = L.InFile.LineNumber();
  if (Fit && Words.size() == 1) {
    Rate.Max = DefaultRateMax;
    return;
  }
  const std::string& Text = Words.back();
  const Real Value = RealFromText(L.InFile, Text, L.Keyword);
  if (Fit) {
    // A fitted maximum must be above 0, while a fixed rate may be 0; both must stay below 1.
    if (Value <= 0 || Value >= 1) {
      StopAt(L.InFile, L.Keyword + " FIT " + Text +
                           " is out of range: the largest rate must lie above 0 and below 1.");
    }
    Rate.Max = Value;
  } else {
    if (Value < 0 || Value >= 1) {
      StopAt(L.InFile, L.Keyword + " " + Text +
                           " is out of range: a rate must lie in [0, 1), from 0 up to but not "
                           "including 1.");
    }
    Rate.Value = Value;
  }
}

// THRESHOLDS and THRESHOLDSP: one or more levels, each inside (0, 1).
std::vector<Real> ReadLevels(const ControlLine& L) {
  const std::vector<std::string> Words = WordListAfterKeyword(L);
  if (Words.empty()) {
    StopAt(L.InFile, L.Keyword + " needs one or more levels between 0 and 1, such as " + L.Keyword +
                         " 0.25 0.5 0.75.");
  }
  std::vector<Real> Levels;
  for (const std::string& Word : Words) {
    const Real Level = RealFromText(L.InFile, Word, L.Keyword);
    if (Level <= 0 || Level >= 1) {
      StopAt(L.InFile, L.Keyword + " level " + Word +
                           " is out of range: a level must lie above 0 and below 1.");
    }
    Levels.push_back(Level);
  }
  return Levels;
}

// Prefix matches lines that begin with a key, Whole matches only the whole line, and DigitAFC
// matches a digit 2 to 9 followed by AFC.
enum class Match { Prefix, Whole, DigitAFC };

struct KeywordRule {
  std::vector<std::string> Keys;
  Match Kind;
  // Returns false when reading is to stop (END).
  std::function<bool(Settings&, ControlLine&)> Act;
};

bool Matches(const KeywordRule& Rule, const std::string& Upper, std::string& Keyword) {
  if (Rule.Kind == Match::DigitAFC) {
    // For example, "4AFC" gives the keyword "4AFC"; "10AFC" does not match here, and "MAFC 10" is
    // the way to write it.
    if (Upper.size() >= 4 && Upper[0] >= '2' && Upper[0] <= '9' &&
        Upper.compare(1, 3, "AFC") == 0) {
      Keyword = Upper.substr(0, 4);
      return true;
    }
    return false;
  }
  for (const std::string& Key : Rule.Keys) {
    // Prefix matching is anchored at the start of the line, so "WRITEOUT" does not match
    // "NOWRITEOUT"; it does match any longer word that begins with the key.
    if (Rule.Kind == Match::Whole ? Upper == Key : StartsWith(Upper, Key)) {
      Keyword = Key;
      return true;
    }
  }
  return false;
}

// Sets a flag and reads on.
template <typename T>
std::function<bool(Settings&, ControlLine&)> Set(T Settings::*Field, T Value) {
  // Field is a pointer to a member of Settings, so one helper serves every flag of type T.
  return [Field, Value](Settings& S, ControlLine&) {
    S.*Field = Value;
    return true;
  };
}

// Stores a whole-number argument checked against its range.
std::function<bool(Settings&, ControlLine&)> SetInt(int Settings::*Field, int Lo, int Hi) {
  return [Field, Lo, Hi](Settings& S, ControlLine& L) {
    S.*Field = IntArgument(L, Lo, Hi);
    return true;
  };
}

std::function<bool(Settings&, ControlLine&)> SetName(std::string Settings::*Field) {
  return [Field](Settings& S, ControlLine& L) {
    S.*Field = NameArgument(L);
    return true;
  };
}

std::function<bool(Settings&, ControlLine&)> SetText(std::string Settings::*Field) {
  return [Field](Settings& S, ControlLine& L) {
    S.*Field = TextArgument(L);
    return true;
  };
}

std::function<bool(Settings&, ControlLine&)> SetPositive(Real Settings::*Field) {
  return [Field](Settings& S, ControlLine& L) {
    S.*Field = PositiveRealArgument(L);
    return true;
  };
}

// The keywords in the order in which they are tried; the first match acts.
const std::vector<KeywordRule>& KeywordTable() {
  using E = EstimationType;
  using T = TaskOptions;
  // Built once on its first use and shared by every later call.
  static const std::vector<KeywordRule> Table = {
      {{"COMMENT"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         // The marker is the last word of the line, and it applies to every line read after this
         // one, block lines included.
         S.CommentMarker = L.W;
         return true;
       }},
      {{"COMMONDS", "COMMONCS"}, Match::Prefix, Set(&Settings::CommonDS, true)},
      {{"DECIMAL", "DECPLACE"}, Match::Prefix, SetInt(&Settings::DecPlaces, 0, 30)},
      {{"DOUBLESEARCH"}, Match::Prefix, Set(&Settings::DoubleSearch, true)},
      {{"VERBOSE"}, Match::Prefix, Set(&Settings::Verbose, true)},
      {{"END"}, Match::Whole, [](Settings&, ControlLine&) { return false; }},
      {{"LIKELIHOOD"},
       Match::Whole,
       Set(&Settings::EstTypeForProbitSummaries, E::MaximumLikelihood)},
      {{"YESNO"}, Match::Whole, Set(&Settings::Task, T::YesNo)},
      {{"MOMENTSWANTED"}, Match::Prefix, SetInt(&Settings::MomentsWanted, Int16Min, Int16Max)},
      {{"TOTALN"}, Match::Whole, Set(&Settings::ReadTotalN, true)},
      {{"FIXEDN"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         S.FixedN = IntArgument(L, 1, Int16Max);
         S.UseFixedN = true;
         return true;
       }},
      {{},
       Match::DigitAFC,
       [](Settings& S, ControlLine& L) {
         S.Task = T::MAFC;
         S.MAlternatives = L.Upper[0] - '0';
         return true;
       }},
      {{"MAFC"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         // MAFC takes its number of alternatives from the last word, checked only against the
         // 16-bit range.
         S.MAlternatives = IntArgument(L, Int16Min, Int16Max);
         S.Task = T::MAFC;
         return true;
       }},
      {{"CHISQUARE"}, Match::Whole, Set(&Settings::EstTypeForProbitSummaries, E::MinimumChiSquare)},
      {{"EXPANSIONFACTOR"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         S.ExpansionFactor = RealArgument(L);
         return true;
       }},
      {{"FIELDWIDTH", "FIELD WIDTH"}, Match::Prefix, SetInt(&Settings::FieldWidth, 1, Int16Max)},
      {{"GOTO ", "GO TO "},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         SearchLabel(L, S.CommentMarker);
         return true;
       }},
      {{"INTEGRALPRECIS"}, Match::Prefix, SetPositive(&Settings::IntegralPrecision)},
      {{"INVERSEPRECISIONP"}, Match::Prefix, SetPositive(&Settings::InversePrecisionP)},
      {{"INVERSEPRECISIONX"}, Match::Prefix, SetPositive(&Settings::InversePrecisionX)},
      {{"MINSTEPSIZE"}, Match::Prefix, SetPositive(&Settings::GlobalMinStepSize)},
      {{"MAXNSTIMLEVELS"}, Match::Prefix, SetInt(&Settings::MaxNStimLevels, 2, Int16Max)},
      {{"NOMOMENTMATCH"}, Match::Prefix, Set(&Settings::MomentMatch, false)},
      {{"NBOOTSAMPLES"}, Match::Prefix, SetInt(&Settings::NBootSamples, 0, Int16Max)},
      {{"NCASES "}, Match::Prefix, SetInt(&Settings::NCases, 0, Int16Max)},
      {{"NPROBIT"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         ReadDistributionBlock(S, L);
         return true;
       }},
      {{"NCASESPERS"}, Match::Prefix, SetInt(&Settings::NCasesPerS, 1, Int16Max)},
      {{"NGROUPS"}, Match::Prefix, SetInt(&Settings::NGroups, 0, Int16Max)},
      {{"INFILE"}, Match::Prefix, SetName(&Settings::InFileName)},
      {{"OUTFILE"}, Match::Prefix, SetName(&Settings::OutFileRoot)},
      {{"TAB DELIM"}, Match::Prefix, Set(&Settings::Spacer, '\t')},
      {{"COMMA DELIM"}, Match::Prefix, Set(&Settings::Spacer, ',')},
      {{"MISSINGVALUE"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         S.MissingValue = RealArgument(L);
         return true;
       }},
      {{"SEED START "}, Match::Prefix, SetName(&Settings::SeedStart)},
      {{"SEED SAVE START"}, Match::Prefix, SetName(&Settings::SeedSaveStart)},
      {{"SEED SAVE END"}, Match::Prefix, SetName(&Settings::SeedSaveEnd)},
      {{"NOCOMPUTESPEAR"}, Match::Prefix, Set(&Settings::WantSpear, false)},
      {{"NOWRITECURVES"}, Match::Prefix, Set(&Settings::WantCurves, false)},
      {{"NOWRITEOUT"}, Match::Prefix, Set(&Settings::WantOut, false)},
      {{"NOWRITEMTB", "NOWRITEMTAB"}, Match::Prefix, Set(&Settings::WantMtb, false)},
      {{"NOWRITERPT"}, Match::Prefix, Set(&Settings::WantRpt, false)},
      {{"COMPUTESPEAR"}, Match::Prefix, Set(&Settings::WantSpear, true)},
      {{"WRITEOUT"}, Match::Prefix, Set(&Settings::WantOut, true)},
      {{"WRITECURVES"}, Match::Prefix, Set(&Settings::WantCurves, true)},
      {{"WRITEMTB", "WRITEMTAB"}, Match::Prefix, Set(&Settings::WantMtb, true)},
      {{"WRITERPT"}, Match::Prefix, Set(&Settings::WantRpt, true)},
      {{"WRITEDVS"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         ReadMeasureBlock(S, L);
         return true;
       }},
      {{"WRITEPCTS"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         ReadPercentileBlock(S, L);
         return true;
       }},
      {{"USELOG"}, Match::Prefix, Set(&Settings::UseLog, true)},
      {{"CSVINPUT"}, Match::Prefix, Set(&Settings::CsvInput, true)},
      {{"NOWRITERESULTS"}, Match::Prefix, Set(&Settings::WantResults, false)},
      {{"WRITERESULTS"}, Match::Prefix, Set(&Settings::WantResults, true)},
      {{"NOWRITEHTML"}, Match::Prefix, Set(&Settings::WantHtml, false)},
      {{"WRITEHTML"}, Match::Prefix, Set(&Settings::WantHtml, true)},
      {{"WRITESVG"},
       Match::Prefix,
       [](Settings& S, ControlLine&) {
         // An SVG plot is written into the HTML report, so asking for it turns the report on too.
         S.WantSvg = true;
         S.WantHtml = true;
         return true;
       }},
      {{"NOWRITESVG"}, Match::Prefix, Set(&Settings::WantSvg, false)},
      {{"PLOTXLOG"}, Match::Whole, Set(&Settings::PlotX, PlotAxis::Log)},
      {{"PLOTXLINEAR"}, Match::Whole, Set(&Settings::PlotX, PlotAxis::Linear)},
      {{"PLOTXLABEL"}, Match::Prefix, SetText(&Settings::PlotXLabel)},
      {{"PLOTYLABEL"}, Match::Prefix, SetText(&Settings::PlotYLabel)},
      {{"CONFIDENCE"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         S.ConfidenceLevel = RealArgument(L);
         // A level of 50 % or less is no interval anyone reports; it is
         // what a fraction (0.95 for 95 %) becomes when taken as percent.
         if (S.ConfidenceLevel <= 50 || S.ConfidenceLevel >= 100) {
           StopAt(L.InFile, "CONFIDENCE " + L.W +
                                " is out of range: the level is in percent and must lie above "
                                "50 and below 100 (CONFIDENCE 95 for a 95 % interval).");
         }
         return true;
       }},
      {{"INTERVALS"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         const std::string Kind = WordsAfterKeyword(L);
         if (Kind == "PERCENTILE") {
           S.Intervals = IntervalMethod::Percentile;
         } else if (Kind == "BCA") {
           S.Intervals = IntervalMethod::BCa;
         } else {
           StopAt(L.InFile, "INTERVALS needs PERCENTILE or BCA, not \"" + Kind + "\".");
         }
         return true;
       }},
      {{"BOOTSTRAP"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         const std::string Kind = WordsAfterKeyword(L);
         if (Kind == "OBSERVED") {
           S.ParametricBootSet = 0;
         } else if (StartsWith(Kind, "PARAMETRIC ")) {
           // Renamed so that a range message names the whole phrase; IntArgument reads the set
           // number as the line's last word.
           L.Keyword = "BOOTSTRAP PARAMETRIC";
           S.ParametricBootSet = IntArgument(L, 1, MaxSets);
         } else {
           StopAt(L.InFile,
                  "BOOTSTRAP needs OBSERVED or PARAMETRIC and a set number (as in "
                  "BOOTSTRAP PARAMETRIC 1), not \"" +
                      Kind + "\".");
         }
         return true;
       }},
      {{"NOPROVENANCE"}, Match::Whole, Set(&Settings::WantProvenance, false)},
      {{"PROVENANCE"}, Match::Whole, Set(&Settings::WantProvenance, true)},
      {{"WORKERS"}, Match::Prefix, SetInt(&Settings::Workers, 1, MaxWorkers)},
      {{"LAPSERATE"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         ReadRate(S.Lapse, L);
         return true;
       }},
      {{"GUESSRATE"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         ReadRate(S.Guess, L);
         return true;
       }},
      // THRESHOLDSP before THRESHOLDS, which begins it.
      {{"THRESHOLDSP"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         S.ThresholdLevelsP = ReadLevels(L);
         S.ThresholdsPWhere = L.InFile.Where();
         return true;
       }},
      {{"THRESHOLDS"},
       Match::Prefix,
       [](Settings& S, ControlLine& L) {
         S.ThresholdLevelsF = ReadLevels(L);
         return true;
       }},
  };
  return Table;
}

}  // namespace

// When the file cannot be opened, only an unnamed file that is not there lets the run go on with
// the default settings.
void Settings::ReadCtrl() {
  TextLineReader InFile;
  if (!InFile.Open(CtrlFileName)) {
    std::error_code Error;
    if (std::filesystem::exists(CtrlFileName, Error)) {
      UserIO::RunAbort("The control file " + CtrlFileName + " exists but cannot be read.");
    }
    // A control file named with -c that is not there is a mistyped name:
    // analysing with the defaults instead would answer another question.
    if (CtrlFileNamedByUser) {
      UserIO::RunAbort("Could not find control file " + CtrlFileName + " (named with -c).");
    }
    return;
  }
  // Set only when the file opens; a missing default file leaves the flag as it was.
  CtrlFileFound = true;
  Console::WriteLn("Reading parameters from " + CtrlFileName);
  ReadCtrlLines(InFile);
}

void Settings::ReadCtrlLines(TextLineReader& InFile) {
  bool InputDone = false;
  // A requested start label is handled as if the file began with a GOTO line, so reading resumes
  // after that label; an END there ends the reading.
  if (!GoToTarg.empty()) InputDone = !ExtractParm(InFile, "GoTo " + GoToTarg);
  while (!InputDone) {
    std::string Line;
    // At the end of the file ReadLine leaves Line empty, which ExtractParm accepts, and AtEnd then
    // stops the loop.
    InFile.ReadLine(Line);
    InputDone = !ExtractParm(InFile, Line) || InFile.AtEnd();
  }
  // Checked only after every line is read, so the result does not depend on the order of
  // LAPSERATE, GUESSRATE, the task and THRESHOLDSP.
  CheckPsychModel();
}

Real Settings::TaskGuessRate() const {
  // A fixed GUESSRATE wins; otherwise an m-alternative task gives 1/m (4AFC gives 0.25), and a
  // fitted yes/no guess rate its midpoint (GUESSRATE FIT 0.06 gives 0.03).
  if (Guess.Given && !Guess.Fitted) return Guess.Value;
  if (Task == TaskOptions::MAFC)
    return MAlternatives >= 2 ? 1 / static_cast<Real>(MAlternatives) : 0;
  return Guess.Given ? Guess.Max / 2 : 0;
}

Real Settings::HighestGuessRate() const {
  // For a fitted yes/no guess rate the highest value is its maximum, not the midpoint that
  // TaskGuessRate gives.
  return Guess.Fitted && Task == TaskOptions::YesNo ? Guess.Max : TaskGuessRate();
}

Real Settings::HighestLapseRate() const {
  if (!Lapse.Given) return 0;
  return Lapse.Fitted ? Lapse.Max : Lapse.Value;
}

void Settings::CheckPsychModel() const {
  const auto Stop = [](const std::string& Where, const std::string& Message) {
    UserIO::RunAbort(Where + ": " + Message);
  };
  const auto Number = [](Real X) { return UDat2Str::RealToStr(X); };
  if (Guess.Fitted && Task == TaskOptions::MAFC) {
    Stop(Guess.Where,
         "GUESSRATE FIT applies to yes/no tasks; in an m-alternative task the guess rate is 1/m "
         "unless GUESSRATE fixes it.");
  }
  const Real Gamma = HighestGuessRate();
  const Real Lambda = HighestLapseRate();
  // For example, 2AFC with LAPSERATE 0.5 gives 0.5 + 0.5 = 1, which stops the run when
  // ModelsRates() holds.
  if (ModelsRates() && Gamma + Lambda >= 1) {
    // The later of the two lines is the one that left no room.
    const bool LapseLast = !Guess.Given || (Lapse.Given && Lapse.Line > Guess.Line);
    Stop(LapseLast ? Lapse.Where : Guess.Where,
         "a lapse rate of up to " + Number(Lambda) + " and a guess rate of up to " + Number(Gamma) +
             " leave P(x) = gamma + (1 - gamma - lambda) F(x) no room: lambda + gamma must stay "
             "below 1.");
  }
  for (const Real Level : ThresholdLevelsP) {
    // Each level must lie strictly between the highest guess rate and 1 minus the highest lapse
    // rate; in 2AFC the level 0.5 equals the guess rate and stops the run. This check runs whether
    // or not ModelsRates() holds.
    if (Level <= Gamma || Level >= 1 - Lambda) {
      Stop(ThresholdsPWhere, "THRESHOLDSP level " + Number(Level) +
                                 " is never reached: P(x) runs from the guess "
                                 "rate (up to " +
                                 Number(Gamma) + ") to 1 minus the lapse rate (down to " +
                                 Number(1 - Lambda) + ").");
    }
  }
}

bool Settings::ExtractParm(TextLineReader& InFile, const std::string& InS) {
  // The length is checked on the raw line, before tabs are widened or the comment is cut.
  if (InS.size() > MaxLineLength) {
    StopAt(InFile, "the line is longer than " + std::to_string(MaxLineLength) +
                       " characters; a longer line would be cut.");
  }
  const std::string Clean = CleanLine(InS, CommentMarker);
  // Blank lines and lines that hold only a comment change nothing and let reading go on.
  if (Clean.empty()) return true;
  // Keyword starts empty for Matches to fill in, and W is filled on the next line as the
  // upper-cased last word.
  ControlLine L{InFile, UStringH::UpperCaseFunc(Clean), "", "", LastWord(Clean), Clean};
  L.W = UStringH::UpperCaseFunc(L.RawW);
  for (const KeywordRule& Rule : KeywordTable()) {
    if (Matches(Rule, L.Upper, L.Keyword)) {
      // A keyword written with a trailing blank shows without it in messages.
      UStringH::NoTrailBlanks(L.Keyword);
      // Only the first rule in table order that matches acts, and its result decides whether
      // reading goes on.
      return Rule.Act(*this, L);
    }
  }
  // Without a user at a terminal nobody can judge the line, and skipping it
  // silently could change the analysis (a mistyped 2AFC analyses yes/no).
  if (!Console::UserCanAnswer()) {
    StopAt(InFile, "unrecognized line \"" + InS +
                       "\". Mend or remove it; the run stops because standard input is not a "
                       "terminal, where the line could be confirmed.");
  }
  Console::MessageLn("WARNING: Ignoring the following unrecognized line from the input file:");
  Console::MessageLn(InS);
  // A mistyped keyword can change the analysis: the user may stop here and
  // mend it rather than read a report of the wrong analysis.
  Console::Write("Type enter to continue, or Q and enter to quit: ");
  std::string Answer;
  Console::ReadLine(Answer);
  UStringH::NoLeadBlanks(Answer);
  UStringH::NoTrailBlanks(Answer);
  // Only Q, in either case and with any blanks around it, stops the run; any other answer, an
  // empty one included, goes on.
  if (UStringH::CIEq(Answer, "Q")) {
    StopAt(InFile, "stopped at the unrecognized line \"" + InS + "\"; mend or remove it.");
  }
  // Each ignored line is kept with its location.
  IgnoredLines.push_back(InFile.Where() + ": " + InS);
  return true;
}

}  // namespace ogivex
