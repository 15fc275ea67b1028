#pragma once
// The ten sections of the main content: one language in one track, each a block of five
// frames of ContentRoot. This rule and these tables are the only place the numbering lives.

#include <array>
#include <optional>
#include <string_view>

namespace gn::content {

enum class Language { ESP = 0, ING = 1, ITAL = 2, FRAN = 3, PORT = 4 };
enum class Track { Zoom = 0, ZoomTab = 1 };

inline constexpr int kLanguageCount = 5;
inline constexpr int kTrackCount = 2;
inline constexpr std::array<Language, kLanguageCount> kLanguages{Language::ESP, Language::ING, Language::ITAL,
                                                                Language::FRAN, Language::PORT};
inline constexpr std::array<Track, kTrackCount> kTracks{Track::Zoom, Track::ZoomTab};

constexpr int languageIndex(Language l) { return static_cast<int>(l); }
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
inline constexpr int kContentRootLastFrame = 53;

struct LanguageInfo {
  Language language;
  std::string_view code;        ///< as in part and class names: "ESP"
  std::string_view pickerName;  ///< picker button of track zoom: "btn_esp" (track zoom_tab adds "_bis")
  std::string_view ownName;     ///< the language named in itself, for the pickers
};

inline constexpr std::array<LanguageInfo, kLanguageCount> kLanguageInfo{{
    {Language::ESP, "ESP", "btn_esp", "Español"},
    {Language::ING, "ING", "btn_ing", "English"},
    {Language::ITAL, "ITAL", "btn_ital", "Italiano"},
    {Language::FRAN, "FRAN", "btn_fran", "Français"},
    {Language::PORT, "PORT", "btn_port", "Português"},
}};

constexpr const LanguageInfo& info(Language l) { return kLanguageInfo[static_cast<std::size_t>(languageIndex(l))]; }

struct Section {
  Language language;
  Track track;
  friend bool operator==(Section, Section) = default;
};

/// The section a frame of ContentRoot belongs to, if any (frames 5 to 54).
constexpr std::optional<Section> sectionOfFrame(int frame) {
  if (frame < sectionBase(Language::ESP, Track::Zoom) || frame > kContentRootLastFrame + 1) return std::nullopt;
  const int block = (frame - 5) / 5;
  return Section{static_cast<Language>(block / 2), static_cast<Track>(block % 2)};
}

static_assert(sectionOfFrame(4) == std::nullopt);
static_assert(sectionOfFrame(13) == Section{Language::ESP, Track::ZoomTab});
static_assert(sectionOfFrame(53) == Section{Language::PORT, Track::ZoomTab});
static_assert(sectionBase(Language::ESP, Track::Zoom) == 5);
static_assert(sectionBase(Language::ESP, Track::ZoomTab) == 10);
static_assert(sectionBase(Language::FRAN, Track::ZoomTab) == 40);
static_assert(plainReturnFrame(Language::PORT, Track::ZoomTab) == kContentRootLastFrame);

}  // namespace gn::content
