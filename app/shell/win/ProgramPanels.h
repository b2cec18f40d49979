// The panel classes of the other subsystems that the view's panel factory
// builds, registered once at start-up.
#pragma once

void RegisterProgramPanels();
