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
  /// The pictures of one folder by frame name, for characters that swap their picture as their
  /// animation runs: a frame seen before costs a short walk over the folder's frames and no path.
  /// Kept for the store's life. Names that live as long (an animator state's frame names) are
  /// found by their address first, any other by its text.
  class FolderFrames {
   public:
    /// The sprite at folder + "/" + `frame`, or null, as Find gives it.
    const Sprite* Find(const std::string& frame);

   private:
    friend class SpriteStore;
    FolderFrames(SpriteStore& store, std::string folder) : store_(store), folder_(std::move(folder)) {}
    struct Entry {
      const std::string* name;
      std::string text;
      const Sprite* sprite;
    };
    SpriteStore& store_;
    std::string folder_;
    std::vector<Entry> entries_;
  };

  explicit SpriteStore(const Resources& resources) : resources_(resources) {}

  /// The sprite at `path`, or null (a warning naming the path, once) when the store has no picture there.
  const Sprite* Find(std::string_view path);
  /// Every sprite directly in the folder, ordered by their names read as integers.
  const std::vector<const Sprite*>& Folder(std::string_view path);
  /// The frames of the folder at `path`; the same object for the store's life.
  FolderFrames& Frames(std::string_view path);

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  const Resources& resources_;
  std::unordered_map<std::string, std::unique_ptr<Sprite>, StringHash, std::equal_to<>> sprites_;
  std::unordered_map<std::string, std::vector<const Sprite*>, StringHash, std::equal_to<>> folders_;
  std::unordered_map<std::string, std::unique_ptr<FolderFrames>, StringHash, std::equal_to<>> frames_;
};

}  // namespace lh
