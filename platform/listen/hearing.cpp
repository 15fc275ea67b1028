#include "listen/hearing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "build_settings.h"
#include "display/clip.h"
#include "display/stage.h"
#include "display/stage_shape.h"
#include "listen/microphone.h"
#include "listen/note_listener.h"
#include "listen/pitch_listener.h"
#include "listen/wav_file.h"
#include "settings/run_settings.h"
#include "sound/pitch.h"
#include "sound/sound.h"
#include "trace/trace.h"

namespace gn::listen {

namespace {

constexpr int kRate = PitchListener::kSampleRate;
constexpr std::size_t kHeardKept = 256;

}  // namespace

struct HearingState {
  microphone::Capture capture;
  std::unique_ptr<PitchListener> listener;
  std::vector<float> file;
  std::size_t fileAt = 0;
  double fileSamplesPerFrame = 0;
  double fileDue = 0;
  std::vector<float> frameSamples;
  std::vector<HeardNote> heard;
  std::vector<HeardNote> heardSinceAsked;  ///< for takeHeard()
  std::uint64_t notesSeen = 0;
  /// What a display frame does with its sound, once there is a listener (hearFrame). Called
  /// through this pointer, which no optimiser follows: inlined into onFrame, it would go with
  /// onFrame into the code a web page loads before its first frame (its code split keeps
  /// what runs from the start), where it waits with the listener until listening is on.
  void (*hearFrame)(Stage&, HearingState&) = nullptr;
};

namespace {

constinit alive::AliveChain<Hearing> hearings;

}  // namespace

HearingState* hearingOfTheRun() {
  const Hearing* run = hearings.newest();
  return run != nullptr ? run->state_.get() : nullptr;
}

Hearing::Hearing() : state_(std::make_unique<HearingState>()), alive_(hearings, *this) {}

// Out of the chain of those alive first, then the capture closes as its state goes.
Hearing::~Hearing() = default;

microphone::Capture* microphone::ofTheRun() {
  HearingState* h = hearingOfTheRun();
  return h != nullptr ? &h->capture : nullptr;
}

namespace {

void hearFrame(Stage& stage, HearingState& h);

/// The pitch listener, made on first use; nullptr, with the reason in `why`, when the pitch
/// detector cannot be loaded.
PitchListener* listener(HearingState& h, std::string& why) {
  if (!h.listener) {
    try {
      if (PitchListener::available(why)) {
        h.listener = std::make_unique<PitchListener>();
        h.hearFrame = hearFrame;
      }
    } catch (const std::exception& e) {
      why = e.what();
    }
  }
  return h.listener.get();
}

/// The topmost object on the stage that hears notes, walking children from the top down.
/// An object that covers the whole stage (a drill, a note sheet) hides what lies below it.
NoteListener* topmostListener(DisplayObject& object, bool& hidden) {
  if (!object.visible() || object.removed()) return nullptr;
  if (Clip* clip = object.asClip()) {
    const std::vector<DisplayObjectPtr> children = clip->children();
    for (auto it = children.rbegin(); it != children.rend() && !hidden; ++it) {
      if (NoteListener* found = topmostListener(**it, hidden)) return found;
    }
  }
  if (auto* listener = dynamic_cast<NoteListener*>(&object)) return listener;
  const Rect area = object.hitArea();
  const Point at = object.stagePosition();
  const Size stage = stageSize();
  if (at.x + area.x <= 0 && at.y + area.y <= 0 && at.x + area.x + area.w >= stage.w &&
      at.y + area.y + area.h >= stage.h) {
    hidden = true;
  }
  return nullptr;
}

// The app's own notes are not the player's: the listener is told of each as it starts, so
// that it takes the note arriving through the room for the app's and still hears the
// player's beside it. Followed on every display frame, listening or not, so a note started
// just before listening begins is known too.
void followOwnSounds(HearingState& h) {
  const std::uint64_t notes = sound::notesStarted();
  if (notes != h.notesSeen && h.listener) {
    if (const auto pitch = sound::lastPitchStarted()) {
      if (const auto key = sound::soundingKey(*pitch)) h.listener->appNoteStarted(*key);
    }
  }
  h.notesSeen = notes;
}

void takeFrameSamples(HearingState& h) {
  h.frameSamples.clear();
  h.capture.take(h.frameSamples);
  if (h.fileAt < h.file.size()) {
    h.fileDue += h.fileSamplesPerFrame;
    const auto take = std::min(static_cast<std::size_t>(h.fileDue), h.file.size() - h.fileAt);
    h.fileDue -= static_cast<double>(take);
    h.frameSamples.insert(h.frameSamples.end(), h.file.begin() + static_cast<std::ptrdiff_t>(h.fileAt),
                          h.file.begin() + static_cast<std::ptrdiff_t>(h.fileAt + take));
    h.fileAt += take;
    if (h.fileAt >= h.file.size()) {
      h.file.clear();
      h.fileAt = 0;
    }
  }
}

/// A display frame's sound to the listener, and what it heard to the screen that listens.
void hearFrame(Stage& stage, HearingState& h) {
  PitchListener* ears = h.listener.get();
  takeFrameSamples(h);
  if (ears == nullptr) return;
  h.heard.clear();
  ears->feed(h.frameSamples, h.heard);
  h.heardSinceAsked.insert(h.heardSinceAsked.end(), h.heard.begin(), h.heard.end());
  if (h.heardSinceAsked.size() > kHeardKept) {
    h.heardSinceAsked.erase(h.heardSinceAsked.begin(),
                            h.heardSinceAsked.end() - static_cast<std::ptrdiff_t>(kHeardKept));
  }
  for (const HeardNote& note : h.heard) {
    if (!stage.root()) continue;
    bool hidden = false;
    if (NoteListener* screen = topmostListener(*stage.root(), hidden)) {
      screen->noteHeard(sound::writtenForSounding(note.midi));
    }
  }
}

void onFrame(Stage& stage) {
  HearingState* run = hearingOfTheRun();
  if (run == nullptr) return;
  HearingState& h = *run;
  followOwnSounds(h);
  if (!h.capture.isOpen() && h.file.empty()) return;
  // Sound comes in only once a listener is made (listening on, or a file heard).
  if (h.hearFrame != nullptr) h.hearFrame(stage, h);
}

/// Whether sound comes in to be listened to (from the microphone or a file).
bool hearsSomething() {
  const HearingState* h = hearingOfTheRun();
  return h != nullptr && (h->capture.isOpen() || !h->file.empty());
}

const bool followsEveryFrame = (Stage::addFrameStartWork(onFrame, hearsSomething), true);

void goOff(const std::string& why) {
  run_settings::setListeningUnavailable(why);
  run_settings::setListening(false);
  trace::write("Listening off: " + why);
}

}  // namespace

bool setListening(bool on) {
  HearingState* h = hearingOfTheRun();
  if (!on || h == nullptr) {
    if (h != nullptr) h->capture.close();
    run_settings::setListening(false);
    return false;
  }
  if (!h->capture.isOpen()) {
    std::optional<std::string> why = h->capture.open();
    std::string noDetector;
    if (!why && listener(*h, noDetector) == nullptr) {
      h->capture.close();
      why = noDetector;
    }
    if (why) {
      goOff(*why);
      return false;
    }
  }
  run_settings::setListeningUnavailable("");
  run_settings::setListening(true);
  return true;
}

bool hearFile(const std::string& path, int framesPerSecond, std::string& why) {
  auto read = readWav(path, kRate);
  if (const auto* error = std::get_if<WavError>(&read)) {
    why = error->reason;
    return false;
  }
  HearingState* run = hearingOfTheRun();
  if (run == nullptr) {
    why = "no run to hear it";
    return false;
  }
  HearingState& h = *run;
  if (listener(h, why) == nullptr) return false;
  h.file = std::move(std::get<WavSamples>(read).samples);
  h.fileAt = 0;
  h.fileDue = 0;
  h.fileSamplesPerFrame = static_cast<double>(kRate) / framesPerSecond;
  return true;
}

void microphoneLost(const std::string& why) {
  if (HearingState* h = hearingOfTheRun()) h->capture.close();
  goOff(why);
}

std::vector<HeardNote> takeHeard() {
  std::vector<HeardNote> notes;
  if (HearingState* h = hearingOfTheRun()) notes.swap(h->heardSinceAsked);
  return notes;
}

void shutdown() {
  HearingState* run = hearingOfTheRun();
  if (run == nullptr) return;
  HearingState& h = *run;
  h.capture.close();
  h.file.clear();
  h.fileAt = 0;
  h.heardSinceAsked.clear();
  h.listener.reset();
  h.notesSeen = sound::notesStarted();
  run_settings::setListening(false);
}

}  // namespace gn::listen
