#pragma once
// The drawing API for drawables. During a camera's pass the render system hands each drawable the
// canvas; the drawable submits quads and text (see DrawItems.h), the canvas sorts them by their keys
// and draws them with the renderer. Outside a pass (headless runs without a screenshot) nothing is
// drawn and no drawable is asked.
//
// Text measuring works at any time, also headless: layout code may call MeasureText from Update.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawItems.h"
#include "engine/render/QuadRun.h"

struct SDL_Renderer;

namespace lh {

class Camera;
class FontStore;
class Screen;
class TextureCache;

/// What one frame cost: for the debug overlay and the benchmarks.
struct DrawStats {
  int quads = 0;      ///< quads drawn (after culling)
  int texts = 0;      ///< text items drawn
  int culled = 0;     ///< items outside the view, skipped
  int drawCalls = 0;  ///< calls into the renderer
};

class Canvas {
 public:
  Canvas(FontStore& fonts, TextureCache& textures);

  /// The camera of the pass being drawn.
  const Camera& GetCamera() const { return *camera_; }
  const Screen& GetScreen() const { return *screen_; }

  void Submit(const QuadDraw& quad);
  void Submit(const PictureDraw& picture);
  void Submit(TextDraw text);

  /// Size of `text` set in `font` at `fontSize` (local units in, local units out), wrapped at
  /// `wrapWidth` when it is positive. Zero for an empty text or when there is no font.
  Vec2 MeasureText(std::string_view text, std::string_view font, float fontSize, float wrapWidth = 0) const;

  /// One scale for the text of every label (the player's larger text), 1 by default.
  float TextScale() const { return textScale_; }
  void SetTextScale(float scale) { textScale_ = scale > 0 ? scale : 1; }

  // Used by the render system.
  void BeginPass(const Camera& camera, const Screen& screen);
  /// Sorts the submitted items and draws them on `renderer`; the pass is over afterwards.
  void EndPass(SDL_Renderer* renderer);
  /// Ends the pass without drawing: the pictures and texts of its items are made ready for their
  /// textures (decoded, set) before there is a renderer to draw them with.
  void EndPassPreparing();
  const DrawStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  /// Whether runs of upright pictures of one texture and tint go to a renderer that filters
  /// (opengl) in one call each (the default) or one copy each; the two give the same picture.
  void SetBatching(bool batching) { batching_ = batching; }

 private:
  enum class ItemKind : std::uint8_t { Copy, Quad, Text };
  struct Item {
    SortKey key;
    std::uint32_t sequence;
    ItemKind kind;
    std::uint32_t index;  ///< into copies_, quads_ or texts_
  };
  /// A whole picture copied into an upright rectangle of output pixels (most sprites): all a quad
  /// without fill, slices or clip needs once its place is known.
  struct PictureCopy {
    const Sprite* sprite;
    SDL_Rect dst;
    SDL_Color color;
    bool mirrorX, mirrorY;
  };
  /// Keeps a whole picture drawn upright (`toPixel` axis-aligned) as a PictureCopy, or culls it.
  void AddCopy(const Affine2& toPixel, const Rect& rect, const Sprite* sprite, Color color, bool flipX, bool flipY,
               SortKey key);
  void DrawCopy(SDL_Renderer* renderer, const PictureCopy& copy);
  void DrawQuad(SDL_Renderer* renderer, const QuadDraw& quad);
  /// The run pictures join, or null when each is copied by itself.
  QuadRun* Run();
  void DrawText(SDL_Renderer* renderer, const TextDraw& text);
  /// How a text item is set in output pixels: its texture's key, and the picture's settings.
  struct TextSetting {
    int size = 0;  ///< font size in pixels, below 1 when too small to draw
    int align = 0;
    int wrap = 0;
    int outline = 0;
  };
  TextSetting SettingOf(const TextDraw& text) const;
  std::string TextKey(const TextDraw& text, const TextSetting& setting, int outlinePixels) const;
  SDL_Surface* SetText(const TextDraw& text, const TextSetting& setting, int outlinePixels) const;
  bool SetClip(SDL_Renderer* renderer, const std::optional<Rect>& clip);

  FontStore& fonts_;
  TextureCache& textures_;
  const Camera* camera_ = nullptr;
  const Screen* screen_ = nullptr;
  float textScale_ = 1;
  Affine2 worldToPixel_;
  Rect pixelView_;  // the output in pixels, for culling
  std::vector<PictureCopy> copies_;
  std::vector<QuadDraw> quads_;
  std::vector<TextDraw> texts_;
  std::vector<Item> items_;
  Color lastColor_;  // the tint of the last picture kept, and its renderer colour
  SDL_Color lastSdlColor_{255, 255, 255, 255};
  DrawStats stats_;
  bool filtered_ = false;  // the pass draws with a renderer that filters textures
  bool batching_ = true;
  QuadRun run_;
};

}  // namespace lh
