#pragma once
// Looks sprites up by path and keeps them: after the first lookup of a path, a lookup is one hash
// lookup (characters swap their sprite by path every frame).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/Sprite.h"

namespace lh {

class Resources;

class SpriteStore : public WorldSystem {
 public:
  explicit SpriteStore(const Resources& resources) : resources_(resources) {}

  /// The sprite at `path`, or null (a warning naming the path, once) when the store has no picture there.
  const Sprite* Find(std::string_view path);
  /// Every sprite directly in the folder, ordered by their names read as integers.
  const std::vector<const Sprite*>& Folder(std::string_view path);

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  const Resources& resources_;
  std::unordered_map<std::string, std::unique_ptr<Sprite>, StringHash, std::equal_to<>> sprites_;
  std::unordered_map<std::string, std::vector<const Sprite*>, StringHash, std::equal_to<>> folders_;
};

}  // namespace lh
