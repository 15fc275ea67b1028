#pragma once
// A small stand-in for the main content's root: a module root with ContentRoot's frames that
// records every frame it enters and, like the real one, goes back to a section's first frame
// from its two return frames. Lesson clips are added to it as children.

#include <functional>
#include <memory>
#include <vector>

#include "common/section_numbering.h"
#include "display/clip.h"
#include "display/stage.h"
#include "services/services.h"

namespace gn::content::testing {

class StandInRoot : public Clip {
 public:
  static const ClipSpec& spec() {
    static const ClipSpec s{"ContentRoot", kContentRootLastFrame, {}, {}};
    return s;
  }

  StandInRoot() : Clip(spec()) {
    setModuleRoot(true);
    for (int frame = 1; frame <= kContentRootLastFrame; ++frame) {
      frameAction(frame, [this, frame] {
        entered.push_back(frame);
        if (onEnter) onEnter(frame);
        const auto section = sectionOfFrame(frame);
        if (!section) return;
        const int base = sectionBase(section->language, section->track);
        if (frame == base + kReturnWithInterstitialOffset || frame == base + kPlainReturnOffset)
          gotoAndStop(base);
      });
    }
  }

  /// Stops on `frame` and forgets what was entered so far.
  void standOn(int frame) {
    gotoAndStop(frame);
    entered.clear();
  }

  std::vector<int> entered;
  std::function<void(int)> onEnter;  ///< called on every entry, after it is recorded
};

/// A stage whose root is a stand-in root standing on a section's first frame.
struct StandInWorld {
  explicit StandInWorld(Language language = Language::Spanish, Track track = Track::Zoom) {
    stage.setRoot(root);
    root->standOn(sectionBase(language, track));
  }
  template <class T>
  T* add(const std::shared_ptr<T>& clip) {
    root->addChild(clip);
    return clip.get();
  }

  Services services;  ///< a fresh run for each test
  Stage& stage = services.stage;
  std::shared_ptr<StandInRoot> root = Clip::create<StandInRoot>();
};

}  // namespace gn::content::testing
