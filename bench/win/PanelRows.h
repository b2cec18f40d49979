// How the panel benchmarks name their rows and pick them from the command
// line, so that panel_bench and panel_road_bench take the same arguments:
// a panel's row is named by its dialog's resource name in small letters
// without "IDD_" (IDD_GAUSSIANBLUR: gaussianblur) and chosen by that name or
// by its template id. Arguments starting with "--" are options.
#pragma once

#include <string>
#include <vector>

std::string PanelRowName(const wchar_t* resourceName);

// The row names and ids given on the command line; empty: every row.
std::vector<std::string> RowArguments(int argc, char** argv);

// Whether an argument names the row.
bool NamesRow(const std::string& argument, const std::string& name, unsigned templateId);

// Whether the arguments choose the row (all rows when there are none).
bool RowChosen(const std::vector<std::string>& arguments, const std::string& name, unsigned templateId);
