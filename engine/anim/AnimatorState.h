#pragma once
// One state of an animator file: a run of frame names shown one after another.

#include <string>
#include <vector>

namespace lh {

struct AnimatorState {
  std::string name;
  std::vector<std::string> frames;  ///< names of the frames, in order (sprite names in a folder: "0", "1", ...)
  double frameTime = 0;             ///< seconds each frame is shown, above 0
  bool loop = false;                ///< starts over after the last frame; otherwise holds the last frame
  std::string next;                 ///< state that follows when a non-looping state ends; empty: none
  double transition = 0;            ///< seconds of the hand-over to `next`, 0 or more
  int nextIndex = -1;               ///< index of `next` among the file's states, or −1
  int line = 0;                     ///< where the state is written, for messages

  /// Seconds from the first frame to the end of the last.
  double Length() const { return static_cast<double>(frames.size()) * frameTime; }
};

}  // namespace lh
