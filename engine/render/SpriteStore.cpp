#include "engine/render/SpriteStore.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace lh {

const Sprite* SpriteStore::Find(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second.get();
  std::unique_ptr<Sprite> sprite;
  if (resources_.Exists(path, ".png")) {
    sprite = std::make_unique<Sprite>();
    sprite->path = std::string(path);
    const size_t slash = path.rfind('/');
    sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    sprite->file = resources_.FileOf(path, ".png");
  } else {
    Log::Warning("no picture at " + std::string(path));
  }
  const Sprite* result = sprite.get();
  sprites_.emplace(std::string(path), std::move(sprite));
  return result;
}

const std::vector<const Sprite*>& SpriteStore::Folder(std::string_view path) {
  if (auto it = folders_.find(path); it != folders_.end()) return it->second;
  std::vector<const Sprite*> frames;
  for (const auto& name : resources_.ListFolder(path, ".png")) {
    if (const Sprite* s = Find(std::string(path) + "/" + name)) frames.push_back(s);
  }
  if (frames.empty()) Log::Warning("no pictures in the folder " + std::string(path));
  return folders_.emplace(std::string(path), std::move(frames)).first->second;
}

}  // namespace lh
