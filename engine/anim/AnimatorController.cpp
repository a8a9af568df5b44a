/*
 * Parses the text of an animator file into a list of states that refer to each other by index.
 * Parse checks the root, reads each State element through ReadState, and only then resolves the
 * `next` names and the default state, since these may name a state further down. The first fault
 * ends the parse with an error, so a returned controller has at least one state, unique names and
 * valid indices. Names are copied into the states because the XML document ends with the call.
 */
#include "engine/anim/AnimatorController.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/DataError.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/XmlDocument.h"

namespace lh {
namespace {

// Splits at spaces, commas, tabs and line breaks; a run of separators makes no empty name, so "0,
// 1" gives "0" and "1". Text with nothing but separators gives an empty list, which ReadState
// refuses.
std::vector<std::string> SplitFrames(std::string_view text) {
  std::vector<std::string> names;
  std::string current;
  for (char ch : text) {
    if (ch == ' ' || ch == ',' || ch == '\t' || ch == '\n' || ch == '\r') {
      if (!current.empty()) names.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is cleared before the next name is
      // collected.
      current.clear();
    } else {
      current.push_back(ch);
    }
  }
  if (!current.empty()) names.push_back(std::move(current));
  return names;
}

/// Seconds as written ("0.08"), read in double precision so that frame boundaries fall where the
/// file says over long runs.
bool ParseSeconds(std::string_view text, double& out) {
  text = Trim(text);
  // from_chars does not accept a leading plus sign, so it is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up, so "0.08s" fails although its start is a number. from_chars
  // also reads "inf" and "nan", which the last test refuses.
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

AnimatorState ReadState(const XmlDocument& doc, const pugi::xml_node& node) {
  AnimatorState s;
  // Kept with the state because an unknown `next` is found only after all elements have been read,
  // when the node is no longer at hand.
  s.line = doc.LineOf(node);
  bool hasName = false, hasFrames = false, hasFrameTime = false;
  for (const pugi::xml_attribute& a : node.attributes()) {
    const std::string field = a.name();
    const std::string_view value = a.value();
    if (field == "name") {
      s.name = std::string(Trim(value));
      if (s.name.empty()) doc.Fail(node, field, "a state needs a name");
      hasName = true;
    } else if (field == "frames") {
      s.frames = SplitFrames(value);
      if (s.frames.empty()) doc.Fail(node, field, "a state needs at least one frame");
      hasFrames = true;
    } else if (field == "frameTime") {
      if (!ParseSeconds(value, s.frameTime) || !(s.frameTime > 0))
        doc.Fail(node, field, "must be a number of seconds above 0, not \"" + std::string(value) + "\"");
      hasFrameTime = true;
    } else if (field == "loop") {
      if (!ParseBool(Trim(value), s.loop)) doc.Fail(node, field, "must be true or false");
    } else if (field == "next") {
      s.next = std::string(Trim(value));
    } else if (field == "transition") {
      if (!ParseSeconds(value, s.transition) || !(s.transition >= 0))
        doc.Fail(node, field, "must be a number of seconds, 0 or more, not \"" + std::string(value) + "\"");
    } else {
      doc.Fail(node, field, "unknown attribute of a state");
    }
  }
  // Checked after the loop, as the attributes may come in any order. `loop`, `next` and
  // `transition` have no such check and keep their defaults when absent.
  if (!hasName) doc.Fail(node, "name", "missing");
  if (!hasFrames) doc.Fail(node, "frames", "missing");
  if (!hasFrameTime) doc.Fail(node, "frameTime", "missing");
  return s;
}

}  // namespace

AnimatorController AnimatorController::Parse(const std::string& file, const std::string& text) {
  const XmlDocument doc(file, text);
  const pugi::xml_node root = doc.Root();
  if (std::strcmp(root.name(), "Animator") != 0) doc.Fail(root, "", "the root element must be <Animator>");

  AnimatorController c;
  c.file_ = file;
  std::string defaultName;
  bool hasDefault = false;
  for (const pugi::xml_attribute& a : root.attributes()) {
    if (std::strcmp(a.name(), "defaultState") != 0) doc.Fail(root, a.name(), "unknown attribute of <Animator>");
    defaultName = std::string(Trim(a.value()));
    hasDefault = true;
  }
  for (const pugi::xml_node& node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    if (std::strcmp(node.name(), "State") != 0) doc.Fail(node, "", std::string("unknown element <") + node.name() + ">");
    AnimatorState s = ReadState(doc, node);
    // Looked up before the state is added, so a match can only be an earlier state.
    if (c.IndexOf(s.name) >= 0) doc.Fail(node, "name", "a second state named \"" + s.name + "\"");
    c.states_.push_back(std::move(s));
  }
  if (c.states_.empty()) doc.Fail(root, "", "an animator needs at least one state");

  // A second pass, so `next` may name a later state or the state itself. An empty `next` is
  // skipped and counts as no hand-over.
  for (AnimatorState& s : c.states_) {
    if (s.next.empty()) continue;
    s.nextIndex = c.IndexOf(s.next);
    if (s.nextIndex < 0) throw DataError(file, s.line, "next", "no state named \"" + s.next + "\"");
  }
  // Without the attribute the index stays 0, the first state, which exists because an empty list
  // was refused above. An attribute that is present but empty matches no state and is an error.
  if (hasDefault) {
    c.defaultIndex_ = c.IndexOf(defaultName);
    if (c.defaultIndex_ < 0) doc.Fail(root, "defaultState", "no state named \"" + defaultName + "\"");
  }
  return c;
}

// Linear search for an exact, case-sensitive match. Parse also calls it while the list is still
// growing, when it sees only the states added so far.
int AnimatorController::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace lh
