/*
 * Finds pictures by path and remembers every answer, misses included, so a path touches the disk
 * once. Folder and FolderFrames both build on SpriteStore::Find and hand out the same Sprite
 * objects. Nothing is removed from the maps, and each Sprite sits behind its own pointer, so the
 * addresses given out last as long as the store.
 */
#include "engine/render/SpriteStore.h"

#include <array>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace lh {
namespace {

/// Width and height from a PNG's header (signature, then the IHDR chunk); false when it is not one.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
  // 8 bytes of signature, 4 of chunk length and 4 of chunk type put the width at byte 16 and the
  // height at byte 20.
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (head[i] != kSignature[i]) return false;
  }
  auto be32 = [&](int at) {
    // PNG numbers are big-endian: 00 00 05 00 gives 5 × 256 = 1280.
    return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]);
  };
  width = be32(16);
  height = be32(20);
  return width > 0 && height > 0;
}

}  // namespace

const Sprite* SpriteStore::Find(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second.get();
  std::unique_ptr<Sprite> sprite;
  if (resources_.Exists(path, ".png")) {
    sprite = std::make_unique<Sprite>();
    sprite->path = std::string(path);
    const size_t slash = path.rfind('/');
    sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    sprite->file = resources_.FileOf(path, ".png");
    if (!ReadPngSize(sprite->file, sprite->width, sprite->height)) Log::Warning("not a PNG picture: " + sprite->file.string());
  } else {
    Log::Warning("no picture at " + std::string(path));
  }
  const Sprite* result = sprite.get();
  // A null is stored for a missing picture too, which is what keeps its warning from repeating.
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

SpriteStore::FolderFrames& SpriteStore::Frames(std::string_view path) {
  if (auto it = frames_.find(path); it != frames_.end()) return *it->second;
  // The constructor is private and open to SpriteStore as a friend, so std::make_unique could not
  // call it.
  std::unique_ptr<FolderFrames> frames(new FolderFrames(*this, std::string(path)));
  return *frames_.emplace(std::string(path), std::move(frames)).first->second;
}

const Sprite* SpriteStore::FolderFrames::Find(const std::string& frame) {
  for (const Entry& e : entries_) {
    // The text is compared even when the address matches, since the string there may have changed
    // or another may have taken its place.
    if (e.name == &frame && e.text == frame) return e.sprite;
  }
  for (Entry& e : entries_) {
    if (e.text == frame) {
      e.name = &frame;  // the latest holder of this text is the likeliest to come again
      return e.sprite;
    }
  }
  const Sprite* sprite = store_.Find(folder_ + "/" + frame);
  entries_.push_back({&frame, frame, sprite});
  return sprite;
}

}  // namespace lh
