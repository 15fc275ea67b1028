#pragma once
// Small clip classes that record what the engine does to them.

#include <string>
#include <vector>

#include "display/clip.h"
#include "display/stage.h"

namespace gn::testing {

/// A clip of `frames` frames whose every frame action appends "<frame>" to `log`.
class LoggingClip : public Clip {
 public:
  static const ClipSpec& specFor(int frames);
  explicit LoggingClip(int frames = 5) : Clip(specFor(frames)) {
    for (int f = 1; f <= frames; ++f) {
      frameAction(f, [this, f] {
        log.push_back(f);
        if (onEnter) onEnter(f);
      });
    }
  }
  std::vector<int> log;
  std::function<void(int)> onEnter;
};

inline const ClipSpec& LoggingClip::specFor(int frames) {
  static std::vector<std::unique_ptr<ClipSpec>> specs;
  for (const auto& s : specs) {
    if (s->totalFrames == frames) return *s;
  }
  specs.push_back(std::make_unique<ClipSpec>(ClipSpec{"LoggingClip", frames, {}, {}}));
  return *specs.back();
}

/// A spec with no parts that lives as long as the test program.
inline const ClipSpec& plainSpec(const std::string& name, int frames = 1) {
  static std::vector<std::unique_ptr<ClipSpec>> specs;
  specs.push_back(std::make_unique<ClipSpec>(ClipSpec{name, frames, {}, {}}));
  return *specs.back();
}

}  // namespace gn::testing
