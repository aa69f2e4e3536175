#pragma once
// VInfStru: the registry base class. A registry is a list of named entries
// that a user finds by typing a name in full or an unambiguous beginning of
// it, without regard to case. DFCBase holds the list, the lookup, the sort,
// the listings and the usage-error report; the registries of distribution
// families, functions and commands derive from it and add what each kind of
// entry carries (a derived registry stores a derived InfoRecord).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VInfStru {

inline constexpr int MaxNameLength = 50;
inline constexpr int MaxParmNameLength = 100;
inline constexpr int MaxParmTypes = 10;
inline constexpr int MaxStored = 500;

// One registry entry. Registries with more to store derive from it.
struct InfoRecord {
  InfoRecord() = default;
  InfoRecord(const InfoRecord&) = delete;
  InfoRecord& operator=(const InfoRecord&) = delete;
  virtual ~InfoRecord() = default;

  std::string Name;         // at most MaxNameLength characters
  std::int16_t NParms = 0;  // -1 in the function registry: any number
  std::string ParmName;     // parameter list as shown to the user; may be empty
  // Default parameter codes in 1..MaxParmTypes (element 0 unused); positions
  // not given at registration hold 'U'.
  std::array<char, MaxParmTypes + 1> ParmTypes{};
};

class DFCBase {
 public:
  DFCBase() = default;
  DFCBase(const DFCBase&) = delete;
  DFCBase& operator=(const DFCBase&) = delete;
  virtual ~DFCBase() = default;

  // Empties the registry.
  void Construct();

  // Appends an entry and returns it, or reports a ProgrammerError and returns
  // nullptr when a text is too long or the registry is full.
  InfoRecord* AddOne(const std::string& ThisName, std::int16_t ThisNParms,
                     const std::string& ThisParmName, const std::string& ThisParmTypes);

  // Index (from 1) of the entry named S exactly (case ignored); failing that,
  // unless ExactMatchOnly, of the only entry whose name begins with S; else -1.
  std::int16_t FindMatch(const std::string& S, bool ExactMatchOnly) const;

  // Orders the entries by name (upper-cased unless CaseSensitive).
  void Sort(bool CaseSensitive);

  virtual void ParseError(std::int16_t Index, const std::string& ErrorDescrip) const;
  virtual void ElementExchange(std::int16_t I, std::int16_t J);

  void InfoOne(const std::string& PreString, std::int16_t ArrayN) const;
  void InfoList(const std::string& PreString, std::int16_t ArrayMin, std::int16_t ArrayMax) const;
  // Lists every entry, a console page at a time unless input is batch or
  // redirected. An answer of E (or the end of input) ends the listing.
  void InfoListWithPause(const std::string& PreString, bool BatchInput, bool RedirectedInput) const;
  std::int16_t InfoListMatchingWithoutPause(const std::string& NeedMatch,
                                            const std::string& PreString) const;

  std::int16_t NStored() const { return static_cast<std::int16_t>(StoredEntries.size()); }
  // Entry I, 1 <= I <= NStored().
  InfoRecord& Stored(std::int16_t I) { return *StoredEntries.at(I - 1); }
  const InfoRecord& Stored(std::int16_t I) const { return *StoredEntries.at(I - 1); }

 protected:
  // The record type of this registry; derived registries return theirs.
  virtual std::unique_ptr<InfoRecord> NewRecord() const;
  // The three lines of a usage error showing the syntax of Entry (or only
  // the first two when there is no entry to show).
  static void ReportParseError(const InfoRecord* Entry, const std::string& ErrorDescrip);

 private:
  std::vector<std::unique_ptr<InfoRecord>> StoredEntries;
};

// Whether Whole begins with Start, ASCII letters compared without case. An
// empty Start begins no name.
bool BeginsWithNoCase(const std::string& Whole, const std::string& Start);

}  // namespace VInfStru
