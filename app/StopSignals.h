#pragma once
// A graceful stop: SIGTERM and SIGINT (Ctrl-C) end the frame loop after the frame that runs, so the
// program saves, writes its report and exits 0, with or without a window.

namespace lh {

/// Installs the handlers (SDL is told to leave both signals to them) and unblocks both signals, so
/// a stop that arrived while they were blocked is handled now.
void CatchStopSignals();
/// A stop signal has arrived.
bool StopRequested();

}  // namespace lh
