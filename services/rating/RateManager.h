#pragma once
// The in-game rating popup: five stars on the star page; four or five stars send the player to the
// store page, fewer open the written-review page. Every outcome is mailed to the developers
// (MailHandler). "rated" = "true" is stored once stars of 4 or 5 or a review were sent.

#include <string>
#include <vector>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

class Button;
class Entity;
class TextInput;
class Widget;

class RateManager : public Component {
 public:
  /// Preferences key (plain string) written "true" once the player has rated.
  static constexpr const char* kRatedKey = "rated";
  /// Characters a review needs beyond this count to be sent.
  static constexpr size_t kMinReviewLength = 5;
  static constexpr int kStarCount = 5;

  /// The five stars, left to right.
  std::vector<Handle<Widget>> starImage;
  /// Submits the star rating; usable once a star is chosen.
  Handle<Button> submitBtns;
  /// Submits the review; usable only while the text is longer than 5 characters.
  Handle<Button> submitReviewBtns;
  /// The star page.
  Handle<Entity> RateHolder;
  /// The written-review page.
  Handle<Entity> ReviewHolder;
  /// The whole popup.
  Handle<Entity> Rateobjj;
  /// The review text.
  Handle<TextInput> Txtcontent;
  /// Stars chosen, 1 to 5; 0 until the first choice, kept for the whole run.
  static constexpr RegistryValue<int, &GameRegistry::RateCountt> RateCountt{};

  static void Describe(ClassInfo<RateManager>& c);
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Star `num` (0 to 4) was tapped: stars 0..num turn white, the rest grey.
  void RateCount(int num);
  /// The star buttons: the star's index is its place in `starImage`.
  void Star_OnClick(Entity* star);
  void OnSubmitRate();
  void SubmittReview();
  void CloseRate();

  /// Shows the popup on its star page.
  void ShowStarPage();
  /// The player has rated ("rated" is "true").
  bool IsRated() const;

 private:
  void MarkRated();
  void Hide();

  /// The back key taken while the popup shows; −1 when not.
  int backCapture_ = -1;
};

}  // namespace lh
