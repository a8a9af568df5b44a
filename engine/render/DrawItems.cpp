/*
 * Turns alignment names into enum values by exact comparison after trimming, reporting an unknown
 * name by returning false.
 */
#include "engine/render/DrawItems.h"

namespace lh {

// On failure `v` keeps its earlier value; case counts, so "left" fails.
bool FieldCodec<HAlign>::Parse(std::string_view t, HAlign& v) {
  t = Trim(t);
  if (t == "Left") v = HAlign::Left;
  else if (t == "Center") v = HAlign::Center;
  else if (t == "Right") v = HAlign::Right;
  else return false;
  return true;
}

// The centre is "Middle" here; "Center" is refused.
bool FieldCodec<VAlign>::Parse(std::string_view t, VAlign& v) {
  t = Trim(t);
  if (t == "Top") v = VAlign::Top;
  else if (t == "Middle") v = VAlign::Middle;
  else if (t == "Bottom") v = VAlign::Bottom;
  else return false;
  return true;
}

}  // namespace lh
