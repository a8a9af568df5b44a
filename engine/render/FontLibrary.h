#pragma once
// The functions of the font library, loaded when the first text is set rather than at start-up: a
// headless run that takes no screenshot sets none. See engine/platform/SharedLibrary.h.

#include <SDL_ttf.h>

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace lh {

struct FontLibrary {
  decltype(&::TTF_Init) init = nullptr;
  decltype(&::TTF_Quit) quit = nullptr;
  decltype(&::TTF_OpenFont) openFont = nullptr;
  decltype(&::TTF_CloseFont) closeFont = nullptr;
  decltype(&::TTF_FontHeight) fontHeight = nullptr;
  decltype(&::TTF_FontLineSkip) fontLineSkip = nullptr;
  decltype(&::TTF_GlyphIsProvided32) glyphIsProvided32 = nullptr;
  decltype(&::TTF_SizeUTF8) sizeUtf8 = nullptr;
  decltype(&::TTF_SetFontOutline) setFontOutline = nullptr;
  decltype(&::TTF_SetFontWrappedAlign) setFontWrappedAlign = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) renderUtf8BlendedWrapped = nullptr;

  /// The table, loaded once on the first call; when the library is missing, the reason naming it.
  static const LoadedTable<FontLibrary>& Get();
};

/// The font library started for as long as it lives (a font store, a check of every font); the
/// library counts its starts and stops when the last one ends. Empty when the library is missing
/// or does not start: then Problem() says why.
class FontSession {
 public:
  FontSession();
  ~FontSession();
  FontSession(const FontSession&) = delete;
  FontSession& operator=(const FontSession&) = delete;

  explicit operator bool() const { return library_ != nullptr; }
  const FontLibrary* operator->() const { return library_; }
  const FontLibrary& Library() const { return *library_; }
  const std::string& Problem() const { return problem_; }

 private:
  const FontLibrary* library_ = nullptr;
  std::string problem_;
};

}  // namespace lh
