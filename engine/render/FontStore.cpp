/*
 * Turns a font path and a pixel size into an open font, and uses that font to measure text or set
 * it into surfaces. A request goes from Get() to FileOf() for the file, then to Started() for the
 * library, and only then is the font opened. Both the file and the font are remembered, failures
 * included, so a missing font costs one search and one warning.
 */
#include "engine/render/FontStore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/FontLibrary.h"

namespace lh {

FontStore::FontStore(const Resources& resources) : resources_(resources) {}

FontStore::~FontStore() {
  // Fonts must be closed while the library still runs. This body runs before the members are
  // destroyed, so session_ is still alive here. A null entry stands for a font that could not be
  // had.
  for (auto& [key, font] : fonts_) {
    if (font) Ttf().closeFont(font);
  }
}

bool FontStore::Started() {
  // A session that failed is kept as well, so the library is tried once and the warning comes
  // once.
  if (!session_) {
    session_ = std::make_unique<FontSession>();
    if (!*session_) Log::Warning("text is not available: " + session_->Problem());
  }
  return bool(*session_);
}

const FontLibrary& FontStore::Ttf() const { return session_->Library(); }

std::filesystem::path FontStore::FileOf(std::string_view font) {
  if (auto it = files_.find(font); it != files_.end()) return it->second;
  std::filesystem::path file;
  if (font.empty()) {
    // Every .ttf goes before any .otf: with a.otf and b.ttf in the folder, b.ttf is the default.
    for (const char* extension : {".ttf", ".otf"}) {
      const auto names = resources_.ListFolder("Fonts", extension);
      if (!names.empty()) {
        file = resources_.FileOf("Fonts/" + names.front(), extension);
        break;
      }
    }
    if (file.empty()) file = fallback_;
    if (file.empty()) Log::Warning("no font in the folder Fonts: text is not drawn");
  } else {
    for (const char* extension : {".ttf", ".otf"}) {
      if (resources_.Exists(font, extension)) {
        file = resources_.FileOf(font, extension);
        break;
      }
    }
    if (file.empty()) Log::Warning("no font at " + std::string(font));
  }
  // An empty path is remembered too. The default is therefore settled at its first lookup, and a
  // fallback file has to be set before that.
  files_.emplace(std::string(font), file);
  return file;
}

TTF_Font* FontStore::Get(std::string_view font, int pixelSize) {
  auto key = std::make_pair(std::string(font), pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* opened = nullptr;
  const auto file = FileOf(font);
  if (!file.empty() && Started()) {
    opened = Ttf().openFont(file.c_str(), pixelSize);
    if (!opened) Log::Warning("cannot open the font " + file.string() + ": " + SDL_GetError());
  }
  fonts_.emplace(std::move(key), opened);
  return opened;
}

Vec2 FontStore::Measure(std::string_view text, std::string_view font, int pixelSize, int wrapWidth) {
  TTF_Font* f = Get(font, pixelSize);
  if (!f || text.empty()) return {};
  if (wrapWidth > 0) {
    // Only the library knows where it breaks lines, so wrapped text is measured by setting it and
    // taking the surface's size.
    SDL_Surface* s = RenderWhite(text, font, pixelSize, 0, wrapWidth, 0);
    if (!s) return {};
    const Vec2 size{float(s->w), float(s->h)};
    SDL_FreeSurface(s);
    return size;
  }
  int width = 0;
  int lines = 0;
  size_t begin = 0;
  // The <= counts the empty line after a final newline: "a\n" has size 2, the second round starts
  // at 2, and the result is two lines.
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(begin, end - begin));
    int w = 0, h = 0;
    if (!line.empty() && Ttf().sizeUtf8(f, line.c_str(), &w, &h) == 0) width = std::max(width, w);
    ++lines;
    begin = end + 1;
  }
  const int height = Ttf().fontHeight(f);
  // The last line counts with its full height, those before it with the line skip: three lines
  // with skip 20 and height 18 give 2 * 20 + 18 = 58.
  return {float(width), float(lines > 1 ? Ttf().fontLineSkip(f) * (lines - 1) + height : height)};
}

SDL_Surface* FontStore::RenderWhite(std::string_view text, std::string_view font, int pixelSize, int align,
                                    int wrapWidth, int outline) {
  TTF_Font* f = Get(font, pixelSize);
  if (!f || text.empty()) return nullptr;
  const std::string s(text);
  Ttf().setFontOutline(f, outline);
  Ttf().setFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
  // Wrapped rendering with width 0 breaks only at "\n".
  SDL_Surface* surface = Ttf().renderUtf8BlendedWrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(wrapWidth, 0)));
  // The font is shared by everyone who asks for this path and size, so the outline is taken off
  // again before Measure() or another caller uses it.
  Ttf().setFontOutline(f, 0);
  if (!surface) Log::Warning(std::string("cannot set text: ") + SDL_GetError());
  return surface;
}

}  // namespace lh
