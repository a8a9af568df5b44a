/*
 * Binds SDL2_ttf's functions when they are first asked for, and pairs each successful start of the
 * library with one stop. Get() fills a single table for the process, and a FontSession points into
 * that table only after TTF_Init has succeeded, so an empty session has nothing to undo.
 */
#include "engine/render/FontLibrary.h"

namespace lh {

const LoadedTable<FontLibrary>& FontLibrary::Get() {
  // Process-wide by nature, as dlopen itself: a function-local static, loaded once.
  static const LoadedTable<FontLibrary> loaded("libSDL2_ttf-2.0.so.0", [](const SharedLibrary& library, FontLibrary& ttf) {
    LH_BIND_FUNCTION(library, ttf.init, TTF_Init);
    LH_BIND_FUNCTION(library, ttf.quit, TTF_Quit);
    LH_BIND_FUNCTION(library, ttf.openFont, TTF_OpenFont);
    LH_BIND_FUNCTION(library, ttf.closeFont, TTF_CloseFont);
    LH_BIND_FUNCTION(library, ttf.fontHeight, TTF_FontHeight);
    LH_BIND_FUNCTION(library, ttf.fontLineSkip, TTF_FontLineSkip);
    LH_BIND_FUNCTION(library, ttf.glyphIsProvided32, TTF_GlyphIsProvided32);
    LH_BIND_FUNCTION(library, ttf.sizeUtf8, TTF_SizeUTF8);
    LH_BIND_FUNCTION(library, ttf.setFontOutline, TTF_SetFontOutline);
    LH_BIND_FUNCTION(library, ttf.setFontWrappedAlign, TTF_SetFontWrappedAlign);
    LH_BIND_FUNCTION(library, ttf.renderUtf8BlendedWrapped, TTF_RenderUTF8_Blended_Wrapped);
  });
  return loaded;
}

FontSession::FontSession() {
  const auto& ttf = FontLibrary::Get();
  if (!ttf) {
    problem_ = ttf.Error();
    return;
  }
  if (ttf->init() != 0) {
    problem_ = SDL_GetError();
    return;
  }
  // Set last, once both checks have passed: the destructor takes a non-null pointer to mean that a
  // TTF_Quit is owed.
  library_ = &*ttf;
}

FontSession::~FontSession() {
  if (library_) library_->quit();
}

}  // namespace lh
