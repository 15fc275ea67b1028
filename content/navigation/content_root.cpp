/*
 * Builds the app's navigation as one clip timeline: track buttons on the home frame, a language
 * picker frame for each track, then a section for each language and track. The part list places
 * every button and section on its frames, and the constructor attaches the actions that run when a
 * frame is reached. A tap goes from home to a picker to a section's base frame, and a section's
 * two return frames lead back to that base. What is drawn, titled and reported as the language
 * shown is worked out from the current frame.
 */
#include "navigation/content_root.h"

#include <vector>

#include "common/section_numbering.h"
#include "display/clip_registry.h"
#include "navigation/home_screen.h"
#include "practice/practice_launcher.h"
#include "progress/continue_control.h"
#include "progress/progress_screen.h"
#include "sections/section_layout.h"
#include "sections/section_words.h"

namespace gn::content {
namespace {

// The cards' `place` is worked out once, when the list is built, while `placesNow` asks the layout
// again on each call and so follows a change of stage shape.
std::vector<PartSpec> contentRootParts() {
  std::vector<PartSpec> parts;
  // Every button is a clip used as a button: a plain clip whose tap area is its place.
  for (const TrackInfo& track : kTrackInfo) {
    parts.push_back({.kind = PartKind::Clip,
                     .name = std::string(track.homeButton),
                     .firstFrame = kHomeFrame,
                     .lastFrame = kHomeFrame,
                     .place = home::trackButtonPlace(track.track),
                     .placesNow = [t = track.track] { return std::vector<Rect>{home::trackButtonPlace(t)}; },
                     .art = home::trackButtonArt(track.track),
                     .spoken = spokenAs(std::string(home::trackName(track.track)))});
  }
  for (Track track : kTracks) {
    for (Language language : kLanguages) {
      // The spoken name is the language's own name together with its ISO code, so a reader can be
      // told which language the word is in.
      parts.push_back(
          {.kind = PartKind::Clip,
           .name = std::string(pickerButtonName(language, track)),
           .firstFrame = pickerFrame(track),
           .lastFrame = pickerFrame(track),
           .place = home::languageButtonPlace(language),
           .placesNow = [language] { return std::vector<Rect>{home::languageButtonPlace(language)}; },
           .art = home::languageButtonArt(language, track),
           .spoken =
               [language](const DisplayObject&, std::size_t) {
                 return SpokenControl{.name = std::string(info(language).ownName),
                                      .language = std::string(info(language).isoCode)};
               }});
    }
  }
  for (Language language : kLanguages) {
    for (Track track : kTracks) {
      std::vector<PartSpec> section = sectionParts(language, track);
      parts.insert(parts.end(), std::make_move_iterator(section.begin()),
                   std::make_move_iterator(section.end()));
      // The practice drill's opener lies over the section's lesson clips.
      const int base = sectionBase(language, track);
      parts.push_back(practice::practiceLauncherPart({language, track}, base, base + 4));
    }
  }
  return parts;
}

// Built on first use and then shared by every ContentRoot, so nothing in the spec may depend on
// one instance.
const ClipSpec& contentRootSpec() {
  static const ClipSpec spec{"ContentRoot", kContentRootLastFrame, contentRootParts(), {}};
  return spec;
}

const ClipClass<ContentRoot> registration("ContentRoot");

}  // namespace

ContentRoot::ContentRoot() : Clip(contentRootSpec()) {
  setModuleRoot(true);
  // The page's title: the track picked, then the section's title and track.
  setScreenTitle([this] {
    // Pickers are tested before sections; a frame that is neither, such as home, gets an empty
    // title.
    const int frame = currentFrame();
    for (const Track track : kTracks) {
      if (frame == pickerFrame(track)) return std::string(home::trackName(track));
    }
    const auto section = sectionOfFrame(frame);
    if (!section) return std::string();
    const SectionWords& words = sectionWords(section->language);
    return std::string(words.appTitle) + " \u00B7 " +
           std::string(section->track == Track::ZoomTab ? words.trackTab : words.trackStaff);
  });

  frameAction(kHomeFrame, [this] {
    setUpAdverts();
    stop();
    for (const TrackInfo& track : kTrackInfo) {
      // Captured by value below, because the tap comes long after this loop has ended.
      const int picker = pickerFrame(track.track);
      onClick(track.homeButton, track.homeButton, [this, picker] { gotoAndStop(picker); });
    }
  });

  for (Track track : kTracks) {
    frameAction(pickerFrame(track), [this, track] {
      stop();
      for (Language language : kLanguages) {
        const int base = sectionBase(language, track);
        const std::string_view button = pickerButtonName(language, track);
        onClick(button, button, [this, base] { gotoAndStop(base); });
      }
    });
  }

  for (Language language : kLanguages) {
    for (Track track : kTracks) {
      const int base = sectionBase(language, track);
      frameAction(base, [this] { requestNewInterstitial(); });
      frameAction(focusFrame(language, track), [this] { hideBanner(); });
      // The loaded interstitial is shown before the jump, since the action on `base` starts a new
      // load on that same object. The banner comes back here because the focus frame hid it.
      frameAction(returnWithInterstitialFrame(language, track), [this, base] {
        showInterstitialIfLoaded();
        showBanner();
        gotoAndStop(base);
      });
      frameAction(plainReturnFrame(language, track), [this, base] {
        showBanner();
        gotoAndStop(base);
      });
    }
  }
}

// A name with no matching child is passed over silently, so a misspelt part name leaves a dead
// button and no error.
void ContentRoot::onClick(std::string_view partName, std::string_view handlerName,
                          std::function<void()> action) {
  // Attaching a handler the button already has adds nothing.
  if (DisplayObject* button = child(partName)) button->onTap({this, handlerName}, std::move(action));
}

// The advertising ID handler captures `this`, so an answer arriving after the clip is gone would
// reach a dead object if it stayed attached.
void ContentRoot::onRemoved() { sdk_.detachAll(); }

void ContentRoot::onRemovedFromStage(Stage& stage) { progress_screen::removeFrom(stage); }

void ContentRoot::onFrameEntered(int frame) { progress_screen::rememberFrame(frame); }

void ContentRoot::onAddedToStage(Stage& stage) {
  if (progressAdded_) return;
  progressAdded_ = true;
  // `shared_from_this` needs a shared_ptr that already owns this clip, so this step cannot move
  // into the constructor.
  progress_screen::addTo(stage, std::static_pointer_cast<Clip>(shared_from_this()));
}

// Each branch begins by filling the whole stage, so anything the base class paints here ends up
// beneath the page.
void ContentRoot::onDraw(Canvas& canvas) {
  Clip::onDraw(canvas);
  const int frame = currentFrame();
  if (frame == kHomeFrame) {
    home::drawHome(canvas);
  } else if (frame == pickerFrame(Track::Zoom) || frame == pickerFrame(Track::ZoomTab)) {
    home::drawPicker(canvas, frame == pickerFrame(Track::Zoom) ? Track::Zoom : Track::ZoomTab);
  } else {
    home::drawSectionBackground(canvas);
  }
}

std::string_view ContentRoot::languageShown() const {
  // Looked up from the frame on each call, so there is no stored language to keep in step with
  // jumps.
  const auto section = sectionOfFrame(currentFrame());
  return section ? info(section->language).isoCode : info(Language::English).isoCode;
}

}  // namespace gn::content
