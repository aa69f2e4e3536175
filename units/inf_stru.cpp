/*
 * Implements a registry of named entries kept as owned records in a vector and addressed from 1.
 * AddOne checks text lengths and capacity, then fills a record made by the virtual NewRecord, so a
 * derived registry stores its own record type. FindMatch looks names up case-insensitively, first
 * in full and then by a unique beginning. Sort reorders only through the virtual ElementExchange,
 * so a derived class can swap its own data along with the entries. The listings write entries to
 * the display and pause between console pages when input is interactive.
 */
#include "units/inf_stru.h"

#include <algorithm>

#include "units/console.h"
#include "units/display.h"
#include "units/string_h.h"

namespace VInfStru {

namespace {

// Sort compares these keys, so upper-casing makes "beta" and "Beta" equal and leaves them in their
// current order.
std::string NameKey(const std::string& Name, bool CaseSensitive) {
  return CaseSensitive ? Name : UStringH::UpperCaseFunc(Name);
}

// First gap of the Shell sort: 2^k - 1 for the smallest k >= 1 with
// 2^(k+1) >= N.
int FirstGap(int N) {
  // For N = 10: 4 < 10 gives K = 2, 8 < 10 gives K = 3, 16 is not below 10, so the first gap is 7,
  // then 3, then 1. For N = 2 the only gap is 1.
  int K = 1;
  while ((1 << (K + 1)) < N) ++K;
  return (1 << K) - 1;
}

}  // namespace

bool BeginsWithNoCase(const std::string& Whole, const std::string& Start) {
  // An empty Start matches nothing, so a blank prefix in FindMatch or a listing selects no entry
  // instead of all of them.
  return !Start.empty() && Start.size() <= Whole.size() &&
         UStringH::CIEq(Whole.substr(0, Start.size()), Start);
}

void DFCBase::Construct() {
  StoredEntries.clear();
}

std::unique_ptr<InfoRecord> DFCBase::NewRecord() const {
  return std::make_unique<InfoRecord>();
}

InfoRecord* DFCBase::AddOne(const std::string& ThisName, std::int16_t ThisNParms,
                            const std::string& ThisParmName, const std::string& ThisParmTypes) {
  // Every check comes before a record is made, so a rejected call leaves the registry unchanged.
  if (ThisParmTypes.size() > MaxParmTypes || ThisName.size() > MaxNameLength ||
      ThisParmName.size() > MaxParmNameLength) {
    VDisplay::UCDProblem(VDisplay::ProgrammerError,
                         "name or parameter name or type list too long: " + ThisName + " " +
                             ThisParmName + " " + ThisParmTypes);
    return nullptr;
  }
  if (StoredEntries.size() >= MaxStored) {
    VDisplay::UCDProblem(VDisplay::ProgrammerError, "registry full: cannot add " + ThisName +
                                                        " after " + std::to_string(MaxStored) +
                                                        " entries");
    return nullptr;
  }
  std::unique_ptr<InfoRecord> Entry = NewRecord();
  Entry->Name = ThisName;
  Entry->NParms = ThisNParms;
  Entry->ParmName = ThisParmName;
  // Element 0 stays unused. For the codes "RR", positions 1 and 2 get 'R' and positions 3 to 10
  // get 'U'.
  for (int I = 1; I <= MaxParmTypes; ++I) {
    Entry->ParmTypes[I] =
        static_cast<std::size_t>(I) <= ThisParmTypes.size() ? ThisParmTypes[I - 1] : 'U';
  }
  StoredEntries.push_back(std::move(Entry));
  // The record lives on the heap, so this pointer stays valid when the vector grows or Sort swaps
  // entries.
  return StoredEntries.back().get();
}

std::int16_t DFCBase::FindMatch(const std::string& S, bool ExactMatchOnly) const {
  // The exact pass runs first, so a name that is also the beginning of longer names still resolves
  // to itself.
  for (std::int16_t I = 1; I <= NStored(); ++I) {
    if (UStringH::CIEq(Stored(I).Name, S)) return I;
  }
  if (ExactMatchOnly) return -1;
  std::int16_t Found = -1;
  int Count = 0;
  for (std::int16_t I = 1; I <= NStored(); ++I) {
    if (BeginsWithNoCase(Stored(I).Name, S)) {
      ++Count;
      Found = I;
    }
  }
  // A beginning shared by two or more names gives -1, the same as no match.
  return Count == 1 ? Found : -1;
}

void DFCBase::Sort(bool CaseSensitive) {
  const int N = NStored();
  if (N < 2) return;
  // Gapped insertion sort (Shell's method) with gaps 2^k - 1; every move is
  // an ElementExchange so that derived registries swap whole entries.
  for (int Gap = FirstGap(N); Gap >= 1; Gap /= 2) {
    for (int I = Gap + 1; I <= N; ++I) {
      for (int J = I - Gap; J >= 1; J -= Gap) {
        // Equal keys stop the inner walk, so entries with equal keys keep their relative order
        // within each gap pass.
        if (NameKey(Stored(static_cast<std::int16_t>(J)).Name, CaseSensitive) <=
            NameKey(Stored(static_cast<std::int16_t>(J + Gap)).Name, CaseSensitive)) {
          break;
        }
        ElementExchange(static_cast<std::int16_t>(J), static_cast<std::int16_t>(J + Gap));
      }
    }
  }
}

void DFCBase::ElementExchange(std::int16_t I, std::int16_t J) {
  // at() throws when either index lies outside 1..NStored().
  std::swap(StoredEntries.at(I - 1), StoredEntries.at(J - 1));
}

void DFCBase::InfoOne(const std::string& PreString, std::int16_t ArrayN) const {
  const InfoRecord& Entry = Stored(ArrayN);
  std::string Line = PreString + Entry.Name;
  if (!Entry.ParmName.empty()) Line += "(" + Entry.ParmName + ")";
  VDisplay::OutString(Line);
}

void DFCBase::InfoList(const std::string& PreString, std::int16_t ArrayMin,
                       std::int16_t ArrayMax) const {
  for (std::int16_t I = ArrayMin; I <= ArrayMax; ++I) InfoOne(PreString, I);
}

void DFCBase::InfoListWithPause(const std::string& PreString, bool BatchInput,
                                bool RedirectedInput) const {
  if (BatchInput || RedirectedInput) {
    InfoList(PreString, 1, NStored());
    return;
  }
  // Two rows are kept back for the prompt. A console reporting two rows or fewer still lists one
  // entry per page.
  const int PageLength = std::max(1, Console::WindowRows() - 2);
  for (int First = 1; First <= NStored(); First += PageLength) {
    const int Last = std::min<int>(First + PageLength - 1, NStored());
    InfoList(PreString, static_cast<std::int16_t>(First), static_cast<std::int16_t>(Last));
    // No prompt follows the final page.
    if (Last == NStored()) break;
    Console::Write(VDisplay::RespCue + "Type c<return> to continue or e<return> to end list: ");
    Console::Flush();
    std::string Answer;
    // The end of input ends the listing: no answer can come any more.
    if (!Console::ReadLine(Answer)) {
      Console::WriteLn();
      return;
    }
    if (!Answer.empty() && (Answer[0] == 'E' || Answer[0] == 'e')) return;
  }
}

std::int16_t DFCBase::InfoListMatchingWithoutPause(const std::string& NeedMatch,
                                                   const std::string& PreString) const {
  std::int16_t Listed = 0;
  for (std::int16_t I = 1; I <= NStored(); ++I) {
    if (BeginsWithNoCase(Stored(I).Name, NeedMatch)) {
      InfoOne(PreString, I);
      ++Listed;
    }
  }
  return Listed;
}

void DFCBase::ReportParseError(const InfoRecord* Entry, const std::string& ErrorDescrip) {
  VDisplay::OutString("Error parsing user input:");
  VDisplay::OutString("   " + ErrorDescrip);
  if (Entry != nullptr) {
    VDisplay::OutString("   Correct syntax is: " + Entry->Name + "(" + Entry->ParmName + ")");
  }
}

void DFCBase::ParseError(std::int16_t Index, const std::string& ErrorDescrip) const {
  // An index outside the registry still reports the error, only without the syntax line.
  ReportParseError(Index >= 1 && Index <= NStored() ? &Stored(Index) : nullptr, ErrorDescrip);
}

}  // namespace VInfStru
