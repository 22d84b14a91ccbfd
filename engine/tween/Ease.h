#pragma once
// Easing curves: maps the fraction of a tween's time (0..1) to the fraction of its change.
namespace engine::tween {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InExpo, OutExpo, InOutExpo,
  InSine, OutSine, InOutSine,
};

// The engine's default for every tween that does not choose one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine::tween
