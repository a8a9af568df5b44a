#pragma once
// What the player's side did in the battle now running, for the run report: the units placed from
// the cards, and the stars the result recorded after a win. The counts belong to one battle: a new
// battle (a new battle controller) starts them over, and outside a battle there are none. It also
// knows when the battle's end has been shown: the result dialog has recorded the result, or the
// ending follows the last level.

namespace lh {

class BattleRecord {
 public:
  /// One more unit placed from a card in the battle now running.
  static void CountUnitPlaced();
  static int UnitsPlaced();
  /// The result recorded `stars` for the battle now running.
  static void RecordStars(int stars);
  /// The stars recorded for the battle now running, or −1 before the result has recorded any.
  static int Stars();
  /// The result of the battle now running has been recorded (or the ending has begun instead).
  static void RecordResultShown();
  static bool ResultShown();
};

}  // namespace lh
