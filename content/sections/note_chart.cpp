/*
 * Plays notes from thirty transparent buttons laid over the neck and a 145-frame timeline. The
 * idle frame's action stops the clip and wires each button to its segment's start frame; that
 * frame sounds the note, and the stop frame right after it halts play. A note from the listener
 * moves no frame: it only records its segment and the frame it was heard on. Both paths meet in
 * segmentShown, which picks what onDraw paints.
 */
#include "sections/note_chart.h"

#include <string>

#include "common/section_shown.h"
#include "display/clip_registry.h"
#include "music/fretboard_drawing.h"
#include "music/note_sound.h"
#include "music/pitch_spelling.h"
#include "music/spoken_words.h"
#include "sections/note_chart_drawing.h"
#include "sections/note_chart_table.h"

namespace gn::content {
namespace {

// A place of the chart is named by the note it plays, as the chart shows it (no octave), and
// where: "F sharp / G flat, string 6, fret 2".
SpokenName placeName(std::size_t i) {
  return [i](const DisplayObject& part, std::size_t) {
    const Language language = artworkLanguage(part);
    const int pitch = music::pitchAt(chartPlace(i));
    std::string name = music::spokenNoteName(music::sharpNameOf(pitch), language);
    // A natural note has the same name both ways, so only a black key gets a second one.
    if (music::flatNameOf(pitch) != music::sharpNameOf(pitch))
      name += " / " + music::spokenNoteName(music::flatNameOf(pitch), language);
    return SpokenControl{.name = name + ", " + music::spokenPlace(chartPlace(i), language)};
  };
}

const ClipSpec& chartSpec() {
  static const ClipSpec spec = [] {
    ClipSpec built{.className = kNoteChartClass,
                   .totalFrames = kChartLastFrame,
                   .parts = {},
                   .art = {},
                   .placesFollow = music::fretboardPlacesRevision};
    for (std::size_t i = 0; i < kChartButtons.size(); ++i) {
      // Every button stands on every frame, so the idle frame's wiring holds throughout.
      // Each stands on its place of the neck, wherever this run draws it.
      auto place = [i] { return chartFretboard().placeRect(chartPlace(i)); };
      // The spec is built once, so its fixed place is a single measurement; this callable measures
      // the neck anew at each call.
      auto places = [place] { return std::vector<Rect>{place()}; };
      built.parts.push_back({.kind = PartKind::Button,
                             .name = std::string(kChartButtons[i].name),
                             .firstFrame = kChartIdleFrame,
                             .lastFrame = kChartLastFrame,
                             .place = place(),
                             .placesNow = places,
                             .look = {.transparent = true},
                             .spoken = placeName(i)});
    }
    return built;
  }();
  return spec;
}

const ClipClass<NoteChart> registration(kNoteChartClass);

}  // namespace

NoteChart::NoteChart() : Clip(chartSpec()) {
  frameAction(kChartIdleFrame, [this] {
    stop();
    for (const ChartButton& button : kChartButtons) {
      if (DisplayObject* part = child(button.name)) {
        const int start = segmentStartFrame(button.segment);
        part->onTap({this, button.name}, [this, start] { gotoAndPlay(start); });
      }
    }
  });
  for (int segment = 1; segment <= kChartSegmentCount; ++segment) {
    const music::NoteName note = music::sharpNameOf(segmentPitch(segment));
    // The note is captured by value because the action runs after this loop has ended; segment 20
    // sounds on frame 99 and stops on 100.
    frameAction(segmentStartFrame(segment), [note] { music::playNote(note); });
    frameAction(segmentStopFrame(segment), [this] { stop(); });
  }
}

void NoteChart::noteHeard(sound::Pitch pitch) {
  for (int segment = 1; segment <= kChartSegmentCount; ++segment) {
    // Segment pitches rise one by one, so at most one matches; a pitch outside the chart leaves
    // the last heard note as it was.
    if (segmentPitch(segment) != pitch.written) continue;
    heardSegment_ = segment;
    heardOnFrame_ = currentFrame();
    return;
  }
}

int NoteChart::segmentShown() const {
  // A note heard on frame 100 shows only while the frame is 100; segment 0 means none heard yet.
  return heardSegment_ != 0 && heardOnFrame_ == currentFrame() ? heardSegment_
                                                               : segmentOfFrame(currentFrame());
}

void NoteChart::onDraw(Canvas& canvas) {
  Clip::onDraw(canvas);
  drawNoteChart(canvas, segmentShown(), artworkLanguage(*this), artworkTrack(*this));
}

}  // namespace gn::content
