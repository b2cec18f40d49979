// The commands that open an effect or brush panel in the view, each with the
// panel id it stores (what the view builds the panel from): for the tests
// and benchmarks that go from a panel to the command a user gives.
#pragma once

#include "framework/Afx.h"

#include <vector>

struct PanelCommand {
    UINT id;
    int panel;
};

// Every such command: the panels opened through the document first, then
// the other roads (crop, tilt, free rotation, restore brush).
std::vector<PanelCommand> PanelCommands();
