#pragma once
// Start-up of the whole program, in one explicit function: every module is
// initialised in its documented order, then the registries are built, then
// each distribution module registers its families and creates its shared
// instances (Standard_Normal, ...). Nothing is done by static initialisers.

namespace VCatalogue {

// Calls the start-up routine of every distribution module, in the documented
// registration order, the derived families last.
void RegisterAllFamilies();

}  // namespace VCatalogue

namespace ogivex {

// Initialises every module and creates the shared instances and registries.
// main calls it once, before anything else, with its arguments.
void StartUp(int ArgC, char* ArgV[]);

}  // namespace ogivex
