#pragma once
// Textures of the renderer in use: one per sprite, loaded from its PNG the first time it is drawn,
// and the textures of set text lines, kept while they are drawn and dropped a while after.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lh {

struct Sprite;

struct TextureEntry {
  SDL_Texture* texture = nullptr;
  int width = 0;   ///< pixels
  int height = 0;  ///< pixels
  /// The colour and alpha modulation last set on the texture, as 0xRRGGBBAA, so that drawing many
  /// quads of one tint sets it once.
  mutable std::uint32_t modulation = 0xFFFFFFFF;
  /// Sets the colour and alpha modulation (0..255 each) unless it is set already.
  void Modulate(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const;
  /// The filtering last set on the texture (an SDL_ScaleMode), below 0 while it has the one it was
  /// made with. On a renderer that filters, a picture drawn pixel for pixel is sampled nearest (the
  /// same pixels as linear there, at a fraction of the cost on a GL without a GPU); scaled, turned
  /// or mirrored it is sampled linear.
  mutable int scaleMode = -1;
};

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// Drops every texture and makes new ones for `renderer` from now on.
  void SetRenderer(SDL_Renderer* renderer);
  /// Whether textures made from now on are sampled linear when scaled (the window's), or nearest
  /// (offscreen pictures). Set on each texture, not for the renderer as a whole: SDL's own picture
  /// of a software-drawn window is then shown pixel for pixel, unfiltered.
  void SetLinearFiltering(bool linear) { linear_ = linear; }
  SDL_Renderer* Renderer() const { return renderer_; }

  /// The sprite's texture; an empty entry (warned once) when its file cannot be read.
  const TextureEntry& Get(const Sprite& sprite);
  /// A text texture by key, made by `make` (an RGBA surface, or null) when missing.
  const TextureEntry& Text(const std::string& key, const std::function<SDL_Surface*()>& make);
  /// Ends a frame: text textures unused for a while are dropped.
  void EndFrame();
  size_t TextCount() const { return texts_.size(); }

 private:
  struct TextEntry {
    TextureEntry entry;
    std::uint64_t lastUsed = 0;
  };
  void Clear();
  TextureEntry FromSurface(SDL_Surface* surface);

  SDL_Renderer* renderer_ = nullptr;
  bool linear_ = false;
  std::unordered_map<const Sprite*, TextureEntry> sprites_;
  const Sprite* lastSprite_ = nullptr;  // the sprite of the last lookup: runs of one sprite skip the hash
  const TextureEntry* lastEntry_ = nullptr;
  std::unordered_map<std::string, TextEntry> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace lh
