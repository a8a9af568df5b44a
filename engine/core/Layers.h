#pragma once
// Names of the 32 physics layers, read from Settings/Layers.xml:
//   <Layers><Layer index="0" name="Default"/> ... </Layers>

#include <array>
#include <string>
#include <string_view>

namespace lh {

class Resources;

class Layers {
 public:
  static constexpr int kCount = 32;

  /// Reads the layer names; a malformed file raises DataError. A missing file keeps "Default" only.
  void Load(const Resources& resources);
  /// Reads the text of Settings/Layers.xml, named `file` in messages.
  void Read(const std::string& file, const std::string& text);
  /// Index of the layer named `name` (or written as a number), or -1.
  int IndexOf(std::string_view name) const;
  const std::string& NameOf(int index) const { return names_.at(index); }
  /// Bit mask of the named layers.
  unsigned Mask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kCount> names_{"Default"};
};

}  // namespace lh
