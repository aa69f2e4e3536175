#pragma once
// VDisFStr: distributions from text. A text such as Normal(0,1) is
// parsed, its family looked up in the distribution registry (full name or an
// unambiguous beginning, case ignored) and the family's factory builds the
// object. Derived families build their bases through the same routines.

#include <memory>
#include <string>

#include "dists/generic_rv.h"
#include "units/parse.h"

namespace VDisFStr {

// Auto-approximation shorthand: a leading marker wraps the distribution text in
// an approximating family with a fixed number of points.
inline constexpr char AutoApproxMarkerContin = '*';
inline constexpr char AutoApproxMarkerDiscrete = '#';
inline constexpr const char* AutoApproxNameContin = "ApprFreqPolygon";
inline constexpr const char* AutoApproxNameDiscrete = "ApprHistogram";
inline constexpr int AutoApproxNContin = 2001;
inline constexpr int AutoApproxNDiscrete = 50;

// Builds the distribution that RVName specifies into D. A text that cannot be
// built, or that goes on after its one distribution, stops the run (URunAbor)
// with the text as received, after the family's own report.
void InitDistFromString(std::unique_ptr<VGenRV::GenericRV>& D, const std::string& RVName);
// InitDistFromString, then whether the last problem code is OK.
bool DistributionFromString(std::unique_ptr<VGenRV::GenericRV>& D, const std::string& S);
// Looks up PC's family and runs its factory; true when no problem was
// reported meanwhile. Reports UnknownFamily when no single family matches.
bool DistributionFromParsedCommand(std::unique_ptr<VGenRV::GenericRV>& D,
                                   VParse::ParsedCommandType& PC);
// "*text" becomes "ApprFreqPolygon(text,2001)", "#text" "ApprHistogram(text,50)".
void AutoApproxExpand(std::string& S);

}  // namespace VDisFStr
