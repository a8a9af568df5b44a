#pragma once
// Fonts of the resource store (Fonts/<name>.ttf or .otf) opened with SDL2_ttf, one per font and pixel
// size, kept for the run. The default font is the first font of the folder Fonts/.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"

struct _TTF_Font;
struct SDL_Surface;

namespace lh {

class FontSession;
class Resources;
struct FontLibrary;

class FontStore {
 public:
  explicit FontStore(const Resources& resources);
  ~FontStore();
  FontStore(const FontStore&) = delete;
  FontStore& operator=(const FontStore&) = delete;

  /// The font at resource path `font` ("Fonts/DejaVuSans-Bold"; empty: the default) at `pixelSize`,
  /// or null (warned once per path) when there is no such font.
  _TTF_Font* Get(std::string_view font, int pixelSize);
  /// A font file used when the store's Fonts/ folder holds none.
  void SetFallbackFile(std::filesystem::path file) { fallback_ = std::move(file); }

  /// Size of the text in pixels at `pixelSize`, wrapped at `wrapWidth` pixels when positive.
  Vec2 Measure(std::string_view text, std::string_view font, int pixelSize, int wrapWidth = 0);
  /// The text set white on transparent (RGBA), lines aligned by `align` (0 left, 1 centre, 2 right),
  /// wrapped at `wrapWidth` pixels when positive, with an outline of `outline` pixels when positive.
  SDL_Surface* RenderWhite(std::string_view text, std::string_view font, int pixelSize, int align,
                           int wrapWidth, int outline);

 private:
  std::filesystem::path FileOf(std::string_view font);
  /// Starts the font library at the first font asked for; false (warned once) when it cannot.
  bool Started();
  /// The font library's functions, once Started() has said yes (every opened font implies it).
  const FontLibrary& Ttf() const;

  const Resources& resources_;
  std::unique_ptr<FontSession> session_;
  std::filesystem::path fallback_;
  std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
  std::map<std::string, std::filesystem::path, std::less<>> files_;
};

}  // namespace lh
