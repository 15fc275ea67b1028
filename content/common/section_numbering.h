#pragma once
// The ten sections of the main content: one language in one track, each a block of five
// frames of ContentRoot. This rule and these tables are the only place the numbering lives.

#include <array>
#include <optional>
#include <string_view>

#include "common/languages.h"

namespace gn::content {

enum class Track { Zoom = 0, ZoomTab = 1 };

inline constexpr int kTrackCount = 2;
inline constexpr std::array<Track, kTrackCount> kTracks{Track::Zoom, Track::ZoomTab};

constexpr int trackIndex(Track t) { return static_cast<int>(t); }

/// First frame of a section: 5 + 10 × language index + 5 × track index.
constexpr int sectionBase(Language l, Track t) { return 5 + 10 * languageIndex(l) + 5 * trackIndex(t); }

/// The three section operations, as offsets from `sectionBase`.
inline constexpr int kFocusOffset = 1;
inline constexpr int kReturnWithInterstitialOffset = 2;
inline constexpr int kPlainReturnOffset = 3;

constexpr int focusFrame(Language l, Track t) { return sectionBase(l, t) + kFocusOffset; }
constexpr int returnWithInterstitialFrame(Language l, Track t) {
  return sectionBase(l, t) + kReturnWithInterstitialOffset;
}
constexpr int plainReturnFrame(Language l, Track t) { return sectionBase(l, t) + kPlainReturnOffset; }

/// Last frame of ContentRoot with an action (the plain return of the last section).
inline constexpr int kContentRootLastFrame = plainReturnFrame(kLanguageInfo.back().language, Track::ZoomTab);

/// The home screen and the two language pickers, one per track.
inline constexpr int kHomeFrame = 1;
constexpr int pickerFrame(Track t) { return 2 + trackIndex(t); }

struct TrackInfo {
  Track track;
  std::string_view homeButton;  ///< the home screen's button that opens the track's picker
};

inline constexpr std::array<TrackInfo, kTrackCount> kTrackInfo{{
    {Track::Zoom, "btn_zoom_esp"},
    {Track::ZoomTab, "btn_zoom_tab_esp"},
}};

constexpr const TrackInfo& info(Track t) { return kTrackInfo[static_cast<std::size_t>(trackIndex(t))]; }

/// The picker button that leads to the section of this language in this track.
constexpr std::string_view pickerButtonName(Language l, Track t) {
  return t == Track::Zoom ? info(l).pickerName : info(l).pickerNameBis;
}

struct Section {
  Language language;
  Track track;
  friend bool operator==(Section, Section) = default;
};

/// The section a frame of ContentRoot belongs to, if any (frames 5 to 54).
constexpr std::optional<Section> sectionOfFrame(int frame) {
  if (frame < sectionBase(Language::Spanish, Track::Zoom) || frame > kContentRootLastFrame + 1)
    return std::nullopt;
  const int block = (frame - 5) / 5;
  return Section{static_cast<Language>(block / 2), static_cast<Track>(block % 2)};
}

static_assert(sectionOfFrame(4) == std::nullopt);
static_assert(pickerFrame(Track::Zoom) == 2 && pickerFrame(Track::ZoomTab) == 3);
static_assert(pickerButtonName(Language::Italian, Track::ZoomTab) == "btn_ital_bis");
static_assert(sectionOfFrame(13) == Section{Language::Spanish, Track::ZoomTab});
static_assert(sectionOfFrame(53) == Section{Language::Portuguese, Track::ZoomTab});
static_assert(sectionBase(Language::Spanish, Track::Zoom) == 5);
static_assert(sectionBase(Language::Spanish, Track::ZoomTab) == 10);
static_assert(sectionBase(Language::French, Track::ZoomTab) == 40);

}  // namespace gn::content
