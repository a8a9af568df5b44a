#pragma once
// The states of one animator file, resources/Animations/<Name>.xml:
//
//   <Animator defaultState="Walk">
//     <State name="Walk" frames="0 1 2 3" frameTime="0.1" loop="true"/>
//     <State name="Attack" frames="0 1 2 3 4 5" frameTime="0.08" loop="false" next="Walk" transition="0.05"/>
//   </Animator>
//
// `frames` lists frame names separated by spaces (or commas). `name`, `frames` and `frameTime` are
// required; `loop` defaults to false, `next` to none, `transition` to 0 s, `defaultState` to the first
// state. A looping state never ends, so its `next` is never taken.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"

namespace lh {

class AnimatorController {
 public:
  /// Reads the text of an animator file; anything malformed (syntax, unknown element or attribute,
  /// missing or bad value, duplicate state, unknown `next` or `defaultState`) raises DataError with
  /// the file, the line and the attribute.
  static AnimatorController Parse(const std::string& file, const std::string& text);

  const std::string& File() const { return file_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  /// Index of the state named `name`, or −1.
  int IndexOf(std::string_view name) const;
  int DefaultIndex() const { return defaultIndex_; }

 private:
  std::string file_;
  std::vector<AnimatorState> states_;
  int defaultIndex_ = 0;
};

}  // namespace lh
