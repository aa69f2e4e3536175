#pragma once
// VAliases: short names that stand for longer texts. Each alias is an entry of
// a plain registry whose Name holds the short form (at most 50 characters)
// and whose ParmName holds the long form (at most 100 characters). The
// analysis run does not use aliases; they are a library service.

#include <string>

#include "units/inf_stru.h"

namespace VAliases {

extern VInfStru::DFCBase Aliases;

// Empties the alias list (start-up).
void Initialize();

// Defines one alias from "short,long" (the long form may hold commas) and
// empties S. A text without a comma is reported and ignored.
void GetSingleAlias(std::string& S);
// Defines every line of an alias file as an alias.
void GetAliasesFromFile(const std::string& FName);
// Writes every alias as a line "short,long".
void WriteAliasesToFile(const std::string& FName);
// Handles the command text AliasAdd(short,long); false when S is not one.
bool AliasDefine(std::string& S);
// Replaces each word occurrence of a short form in S by its long form.
void AliasExpand(std::string& S);

}  // namespace VAliases
