/*
 * Plays named clips on one object, with a ClipState beside each clip at the same index. Methods
 * that change a state call SyncStates first, since content or code may have changed the public
 * clip list. Play and Stop only set flags and times; poses are written in Step, which the world's
 * AnimSystem calls each frame. Step gathers the names of ended clips and raises onClipEnd last.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Frame times summed in floating point land a hair short of the clip's length.
constexpr double EPSILON = 1e-6;

}  // namespace

// The casts choose one overload each: Play with a name, and Stop without one, which stops all
// clips.
void Animation::Describe(ClassBuilder<Animation>& c) {
  c.Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("onClipEnd", &Animation::onClipEnd)
      .Method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
      .Method("PlayBackwards", &Animation::PlayBackwards)
      .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

void Animation::OnEnable() {
  if (!AnimSystem::Of(GetWorld())) Log::Error(Who(), ": no animation system runs in this world; its clips stand still");
}

void Animation::Start() {
  // The check for an empty list keeps Play from logging an error on an object without clips.
  if (playAutomatically && !clips.empty()) Play();
}

std::string Animation::Who() const { return "Animation on '" + GetTransform().Path() + "'"; }

// Only the sizes are compared; states belong to clips by index. Added entries start stopped, at
// time 0 and speed 1.
void Animation::SyncStates() {
  if (_states.size() != clips.size()) _states.resize(clips.size());
}

// When two clips share a name, the first one is found.
int Animation::Find(const std::string& name) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animation::FindOrReport(const std::string& name) const {
  const int index = Find(name);
  if (index < 0) Log::Error(Who(), " has no clip '", name, "'");
  return index;
}

bool Animation::Play() {
  if (!clip.empty()) return Play(clip);
  if (clips.empty()) {
    Log::Error(Who(), " has no clips to play");
    return false;
  }
  return Play(clips.front().name);
}

bool Animation::Play(const std::string& name) {
  const int index = FindOrReport(name);
  if (index < 0) return false;
  SyncStates();
  // The other clips stop but keep their times, so playing one of them later resumes from there.
  for (std::size_t i = 0; i < _states.size(); ++i)
    if (static_cast<int>(i) != index) _states[i].playing = false;
  ClipState& state = _states[index];
  const double length = clips[index].length;
  // Only a clip that is not playing is rewound. With length 1, speed 1 and time 1 it restarts at
  // 0; with speed -1 and time 0 it restarts at 1.
  if (!state.playing) {
    if (state.speed >= 0 && state.time >= length - EPSILON) state.time = 0;
    if (state.speed < 0 && state.time <= EPSILON) state.time = length;
  }
  state.playing = true;
  // Step adds no time in this frame, so the starting pose is shown before the clip moves.
  state.playedFrame = GetWorld().GetTime().frameCount;
  return true;
}

bool Animation::PlayBackwards(const std::string& name) {
  const int index = FindOrReport(name);
  if (index < 0) return false;
  SyncStates();
  ClipState& state = _states[index];
  // Speed 2 becomes -2, -2 stays, and 0 becomes -1. The sign stays in the state, so a later Play
  // of this clip also runs backwards until the speed is set again.
  state.speed = state.speed > 0 ? -state.speed : (state.speed < 0 ? state.speed : -1.0f);
  return Play(name);
}

// Speeds are kept, and onClipEnd is not raised, as it reports only clips that end by themselves.
void Animation::Stop() {
  SyncStates();
  for (ClipState& state : _states) {
    state.playing = false;
    state.time = 0;
  }
}

void Animation::Stop(const std::string& name) {
  const int index = FindOrReport(name);
  if (index < 0) return;
  SyncStates();
  _states[index].playing = false;
  _states[index].time = 0;
}

// A ClampForever clip holding its last pose still counts as playing.
bool Animation::IsPlaying() const {
  return std::any_of(_states.begin(), _states.end(), [](const ClipState& state) { return state.playing; });
}

bool Animation::IsPlaying(const std::string& name) const {
  const int index = Find(name);
  return index >= 0 && index < static_cast<int>(_states.size()) && _states[index].playing;
}

bool Animation::HasClip(const std::string& name) const { return Find(name) >= 0; }

double Animation::Length(const std::string& name) const {
  const int index = FindOrReport(name);
  return index < 0 ? 0 : clips[index].length;
}

double Animation::Time(const std::string& name) const {
  const int index = FindOrReport(name);
  // A const method cannot add states, so a clip without one yet reads as time 0.
  return index < 0 || index >= static_cast<int>(_states.size()) ? 0 : _states[index].time;
}

void Animation::SetTime(const std::string& name, double seconds) {
  const int index = FindOrReport(name);
  if (index < 0) return;
  SyncStates();
  // A clip that stops at its ends cannot stand beyond them: a closing door would wait there.
  const AnimationClip& set = clips[index];
  const bool bounded = set.wrap == WrapMode::Once || set.wrap == WrapMode::ClampForever;
  // With length 1, a Once clip given 1.5 stands at 1 and one given -0.2 at 0; a Loop clip keeps
  // 1.5 as it is.
  _states[index].time = bounded ? std::clamp(seconds, 0.0, set.length) : seconds;
}

float Animation::Speed(const std::string& name) const {
  const int index = FindOrReport(name);
  if (index < 0) return 0;
  return index < static_cast<int>(_states.size()) ? _states[index].speed : 1.0f;
}

void Animation::SetSpeed(const std::string& name, float speed) {
  const int index = FindOrReport(name);
  if (index < 0) return;
  SyncStates();
  _states[index].speed = speed;
}

void Animation::AddClip(AnimationClip added) {
  // Sizes must match before the clip goes in, so that both branches keep each state at its clip's
  // index. A replaced clip starts over with a fresh state, stopped and at speed 1.
  SyncStates();
  const int index = Find(added.name);
  if (index >= 0) {
    clips[index] = std::move(added);
    _states[index] = ClipState{};
  } else {
    clips.push_back(std::move(added));
    _states.emplace_back();
  }
}

void Animation::Step(double seconds) {
  SyncStates();
  const std::uint64_t frame = GetWorld().GetTime().frameCount;
  std::vector<std::string> ended;
  for (std::size_t i = 0; i < _states.size(); ++i) {
    ClipState& state = _states[i];
    if (!state.playing) continue;
    const AnimationClip& played = clips[i];
    if (state.playedFrame != frame) state.time += seconds * state.speed;
    const bool once = played.wrap == WrapMode::Once;
    if (played.wrap == WrapMode::Once || played.wrap == WrapMode::ClampForever) {
      // The sign of the speed decides which end counts; speed 0 counts as forwards. Ten steps of
      // 0.1 sum to 0.9999999999999999, which the tolerance accepts as the end of a 1-second clip.
      const bool atEnd = state.speed >= 0 ? state.time >= played.length - EPSILON : state.time <= EPSILON;
      if (atEnd) {
        // Snapping to the exact end makes the final pose the clip's last (or first) one, not one
        // slightly past it.
        state.time = state.speed >= 0 ? played.length : 0;
        if (once) {
          state.playing = false;
          ended.push_back(played.name);
        }
      }
    }
    // Sampled even when the clip has just stopped, otherwise its final pose would never be
    // written.
    state.sampler.Sample(played, state.time, Object(), Who());
  }
  // After every clip has been written: a listener may play, add or remove clips.
  for (const std::string& name : ended) onClipEnd.Invoke(name);
}

}  // namespace engine
