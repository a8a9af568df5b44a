/*
 * Keeps the SDL textures of sprites and text lines, making each on its first request. A picture
 * can be decoded ahead into a surface, which the first Get or Text then takes over and turns into
 * a texture. Textures belong to the current renderer and go when it changes, while prepared
 * surfaces need no renderer and outlive the change. EndFrame must run once per frame, because its
 * counter is the clock by which unused texts age.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/core/DataError.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Sprite.h"

namespace lh {
namespace {
constexpr std::uint64_t kTextFrames = 120;  // frames a text texture stays unused before it goes
constexpr size_t kTextKeep = 256;           // below this many, nothing is dropped

/// The surface in ARGB8888, the renderers' own format: PNGs decode as RGBA, and blending RGBA
/// pixels takes the software renderer's slow general path. Takes the surface; null stays null.
SDL_Surface* InRendererFormat(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
    SDL_FreeSurface(surface);
    return converted;
  }
  // A failed conversion keeps the original surface, which still draws, only slower.
  return surface;
}

/// Takes the surface kept under `key`, if there is one.
template <typename Map, typename Key>
SDL_Surface* Take(Map& prepared, const Key& key) {
  auto it = prepared.find(key);
  if (it == prepared.end()) return nullptr;
  SDL_Surface* surface = it->second;
  // Erasing the entry hands ownership to the caller, so DropPrepared cannot free the surface a
  // second time.
  prepared.erase(it);
  return surface;
}
}  // namespace

void TextureEntry::Modulate(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const {
  // One byte per channel: (255, 128, 0, 255) packs to 0xFF8000FF. The starting value 0xFFFFFFFF
  // matches the modulation SDL gives a new texture.
  const std::uint32_t packed = std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | a;
  if (modulation == packed) return;
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  modulation = packed;
}

TextureCache::~TextureCache() {
  Clear();
  DropPrepared();
}

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
  // SDL_DestroyRenderer also frees its renderer's textures, so the switch has to come before the
  // old renderer is destroyed.
  Clear();
  renderer_ = renderer;
}

void TextureCache::Clear() {
  for (auto& [sprite, entry] : sprites_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  for (auto& [key, text] : texts_) {
    if (text.entry.texture) SDL_DestroyTexture(text.entry.texture);
  }
  sprites_.clear();
  texts_.clear();
  // The remembered entry points into the map just emptied and must be forgotten with it.
  lastSprite_ = nullptr;
  lastEntry_ = nullptr;
}

void TextureCache::DropPrepared() {
  for (auto& [sprite, surface] : preparedSprites_) SDL_FreeSurface(surface);
  for (auto& [key, surface] : preparedTexts_) SDL_FreeSurface(surface);
  preparedSprites_.clear();
  preparedTexts_.clear();
}

// Takes the surface and frees it on every path. A null surface or a failed upload gives an entry
// without a texture.
TextureEntry TextureCache::FromSurface(SDL_Surface* surface) {
  TextureEntry entry;
  surface = InRendererFormat(surface);
  if (!surface) return entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    if (linear_) SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.width = surface->w;
    entry.height = surface->h;
  }
  SDL_FreeSurface(surface);
  return entry;
}

const TextureEntry& TextureCache::Get(const Sprite& sprite) {
  if (&sprite == lastSprite_) return *lastEntry_;
  auto it = sprites_.find(&sprite);
  if (it == sprites_.end()) {
    SDL_Surface* surface = Take(preparedSprites_, &sprite);
    if (!surface) surface = LoadPicture(sprite.file.c_str());
    // Thrown before anything is stored, so the next Get tries the file again.
    if (!surface) throw DataError(sprite.file.string(), 0, "", std::string("not a readable picture: ") + SDL_GetError());
    it = sprites_.emplace(&sprite, FromSurface(surface)).first;
  }
  lastSprite_ = &sprite;
  // The address stays good as the map grows: an unordered_map moves no elements when it rehashes.
  lastEntry_ = &it->second;
  return it->second;
}

const TextureEntry& TextureCache::Text(const std::string& key, const std::function<SDL_Surface*()>& make) {
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    SDL_Surface* surface = Take(preparedTexts_, key);
    // When `make` returns null the empty entry is stored as well, so `make` is not called each
    // frame for a text without a picture.
    it = texts_.emplace(key, TextEntry{FromSurface(surface ? surface : make()), 0}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.entry;
}

void TextureCache::Prepare(const Sprite& sprite) {
  if (sprites_.count(&sprite) || preparedSprites_.count(&sprite)) return;
  if (SDL_Surface* surface = InRendererFormat(LoadPicture(sprite.file.c_str()))) preparedSprites_.emplace(&sprite, surface);
}

void TextureCache::PrepareText(const std::string& key, const std::function<SDL_Surface*()>& make) {
  if (texts_.count(key) || preparedTexts_.count(key)) return;
  if (SDL_Surface* surface = InRendererFormat(make())) preparedTexts_.emplace(key, surface);
}

void TextureCache::EndFrame() {
  // Without a renderer the prepared pictures are still waiting for their first draw, so they stay.
  if (renderer_ && PreparedCount() > 0) DropPrepared();
  ++frame_;
  if (texts_.size() <= kTextKeep) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last drawn in frame 10 goes at the end of frame 130, when the counter reaches 131, so
    // a reference from Text should not be kept across frames.
    if (frame_ - it->second.lastUsed > kTextFrames) {
      if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lh
