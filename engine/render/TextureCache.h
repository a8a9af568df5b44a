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
  /// Ends a frame: text textures unused for a while are dropped, and so are pictures prepared for
  /// a renderer's first frame that it did not draw.
  void EndFrame();

  /// Decodes the sprite's picture before there is a renderer, so that its first draw only makes
  /// the texture: a window's first frame is prepared while the GL driver loads. A picture that
  /// cannot be read is left for its draw to report.
  void Prepare(const Sprite& sprite);
  /// Sets a text's picture by key before there is a renderer, as Text would make it.
  void PrepareText(const std::string& key, const std::function<SDL_Surface*()>& make);
  size_t PreparedCount() const { return preparedSprites_.size() + preparedTexts_.size(); }
  size_t TextCount() const { return texts_.size(); }

 private:
  struct TextEntry {
    TextureEntry entry;
    std::uint64_t lastUsed = 0;
  };
  void Clear();
  void DropPrepared();
  TextureEntry FromSurface(SDL_Surface* surface);

  SDL_Renderer* renderer_ = nullptr;
  bool linear_ = false;
  std::unordered_map<const Sprite*, TextureEntry> sprites_;
  const Sprite* lastSprite_ = nullptr;  // the sprite of the last lookup: runs of one sprite skip the hash
  const TextureEntry* lastEntry_ = nullptr;
  std::unordered_map<std::string, TextEntry> texts_;
  // Pictures decoded and texts set ahead of the renderer, in its format, until their first draw.
  std::unordered_map<const Sprite*, SDL_Surface*> preparedSprites_;
  std::unordered_map<std::string, SDL_Surface*> preparedTexts_;
  std::uint64_t frame_ = 0;
};

}  // namespace lh
