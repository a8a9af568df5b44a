#pragma once
// The wall clock of the whole process, for reports: unlike the game's clocks it runs from the
// program's start, whatever the frames did (a headless run's virtual clock runs far ahead of it).

namespace lh {

/// Wall-clock seconds since the process started (taken when the program's statics are set up).
double ProcessWallSeconds();

}  // namespace lh
