#pragma once
// UCmdLine: a copy of the program's arguments, lookup of switches followed by
// a value, and the check that every argument was recognized.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace UCmdLine {

inline constexpr int MaxCmdLineParms = 30;
inline constexpr int CmdLineParmLength = 80;

extern std::vector<std::string> CmdLineParms;  // arguments 1..NCmdLineParms
extern int16_t NCmdLineParms;
extern std::array<bool, MaxCmdLineParms + 1> UsedParm;  // 1..30
extern int16_t NParmsToSkip;                            // leading arguments exempt from the check
extern bool CmdCaseSensitive;

// Gives the module the program's arguments (without the program name). main
// calls it before start-up; tests call it to set up a command line.
void SetProgramArguments(int ArgC, const char* const* ArgV);  // ArgV[0] is the program
void SetProgramArguments(std::vector<std::string> Args);

// Start-up of the module: case-insensitive switches, ParamInit, nothing to skip.
void InitUCmdLine();

// Copies the arguments and clears UsedParm. More than 30 arguments, or one
// longer than 80 characters, stop the run (exit 1): an argument is never cut.
void ParamInit();

bool MatchParm(const std::string& Key, int I);
bool KeyStrPresent(const std::string& Key);

// Switch Key followed by its value: the value is converted and stored, both
// arguments are marked used. False (and Var unchanged) when Key is absent. A
// switch without a value, or a value that does not convert, stops the run.
bool SetIFromCmdSwitch(const std::string& Key, int16_t& I);
bool SetRFromCmdSwitch(const std::string& Key, double& R);
bool SetSFromCmdSwitch(const std::string& Key, std::string& S);
bool SetCFromCmdSwitch(const std::string& Key, char& C);
void MaybeSetIFromCmdSwitch(const std::string& Key, int16_t& I);
void MaybeSetRFromCmdSwitch(const std::string& Key, double& R);
void MaybeSetSFromCmdSwitch(const std::string& Key, std::string& S);
void MaybeSetCFromCmdSwitch(const std::string& Key, char& C);

bool ExistsUnrecognizedParm();
void HaltIfUnrecognizedParm();

// "Aborting due to command-line error: " + Mess, exit code 1.
[[noreturn]] void RunAbort(const std::string& Mess);

}  // namespace UCmdLine
