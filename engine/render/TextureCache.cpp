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
  return surface;
}

}  // namespace

void TextureEntry::Modulate(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const {
  const std::uint32_t packed = std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | a;
  if (modulation == packed) return;
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  modulation = packed;
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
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
  lastSprite_ = nullptr;
  lastEntry_ = nullptr;
}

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
    SDL_Surface* surface = LoadPicture(sprite.file.c_str());
    if (!surface) throw DataError(sprite.file.string(), 0, "", std::string("not a readable picture: ") + SDL_GetError());
    it = sprites_.emplace(&sprite, FromSurface(surface)).first;
  }
  lastSprite_ = &sprite;
  lastEntry_ = &it->second;
  return it->second;
}

const TextureEntry& TextureCache::Text(const std::string& key, const std::function<SDL_Surface*()>& make) {
  auto it = texts_.find(key);
  if (it == texts_.end()) it = texts_.emplace(key, TextEntry{FromSurface(make()), 0}).first;
  it->second.lastUsed = frame_;
  return it->second.entry;
}

void TextureCache::EndFrame() {
  ++frame_;
  if (texts_.size() <= kTextKeep) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextFrames) {
      if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lh
