#pragma once
// A general-purpose mover for scenery and effects, each behaviour switched on by its settings:
// steady or back-and-forth sliding, a one-shot or looping glide to a target, a breathing scale, a
// spin, and destruction after a while.
//
// Kinds of movement (s = moveSpeed × frame time / 100, local units along the entity's own axes):
//   Horizontal (0)               moves by (s, 0) every frame
//   LoopHorizontal (1)           moves by (±s, 0), the sign flipping every timeToMoveReverse seconds
//   Vertical (2)                 moves by (0, s)
//   LoopVertical (3)             moves by (0, ±s), flipping like the horizontal loop
//   ToPosition (4)               on its first frame glides to toPosition over timeToMoveToPosition, once
//   ToPositionLoop (5)           the same glide with a quintic ease-out, repeated 9999 times from the start
//   ToPositionLoopFromStart (6)  on its first frame moves by (s, 0) once, and then stands still
//
// The spin turns the entity by rotateSpeed × 20 degrees per second of game time. About Z it turns in
// the screen's plane; about X or Y (which a flat picture cannot show as a turn) the picture narrows
// and widens along that axis as a turning card would, by the cosine of the angle turned.

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lh {

class Entity;

class MoveObject : public Component {
 public:
  enum class Move {
    Horizontal = 0,
    LoopHorizontal = 1,
    Vertical = 2,
    LoopVertical = 3,
    ToPosition = 4,
    ToPositionLoop = 5,
    ToPositionLoopFromStart = 6,
  };
  enum class RotateDirection { X = 0, Y = 1, Z = 2 };

  /// Repetitions of the looping glide.
  static constexpr int kGlideLoops = 9999;

  bool isMove = true;
  Move move = Move::Horizontal;
  /// Hundredths of a local unit per second.
  float moveSpeed = 0;
  /// Seconds between two flips of the looping moves' directions.
  float timeToMoveReverse = 0;
  /// Seconds a glide to toPosition takes.
  float timeToMoveToPosition = 0;
  Handle<Entity> toPosition;
  /// Set once a glide (or the one-step kind) has begun; frame movement stops.
  bool isMovingToPosition = false;
  bool isMoveRight = false;
  bool isMoveUp = false;
  bool isScale = false;
  /// Uniform scale bounds of the breathing scale.
  float maxSize = 1;
  float minSize = 1;
  /// Seconds of one half of the breathing (min to max, or back).
  float time = 0;
  bool isRotation = false;
  RotateDirection rotateDirection = RotateDirection::Z;
  /// Degrees per second are rotateSpeed × 20.
  float rotateSpeed = 0;
  bool isAutoDestroy = false;
  /// Seconds after it becomes active that the entity is destroyed.
  float timeToDestroy = 0;

  static void Describe(ClassInfo<MoveObject>& c);
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Degrees turned so far about X or Y (the narrowing spin).
  float TurnedDegrees() const { return turned_; }

 private:
  void ApplyMove(float step);
  void ScaleUp();
  void ScaleDown();
  void Spin(float degrees);
  float turned_ = 0;
  Vec2 baseScale_{1, 1};
};

}  // namespace lh
