#pragma once
// The words of the practice drill in each interface language. Note names, "Frets", "Start"
// and the other words the drills share come from music/note_labels.h.

#include <string_view>

#include "common/section_numbering.h"

namespace gn::content::practice {

struct PracticeWords {
  std::string_view practice;      ///< the section's control and the drill's title
  std::string_view practiceHint;  ///< second line of the control
  std::string_view position;      ///< heading of the position choice
  std::string_view fiveFrets;     ///< a window of five frets on all strings
  std::string_view oneString;     ///< one string along the whole neck
  std::string_view string;        ///< "String" (as in "String 3")
  std::string_view fret;          ///< "fret" (as in "string 3, fret 5")
  std::string_view open;          ///< an open string
  std::string_view wholeNeck;     ///< frets 0 to 24
  std::string_view notes;         ///< heading of the note choice
  std::string_view naturals;      ///< naturals only
  std::string_view allNotes;      ///< sharps and flats too
  std::string_view timePerNote;   ///< heading of the time choice
  std::string_view noLimit;       ///< no time limit
  std::string_view direction;     ///< heading of the direction choice
  std::string_view staffToPlace;  ///< a note on the staff, answered on the neck
  std::string_view placeToName;   ///< a place on the neck, answered by its name
  std::string_view nameIt;        ///< what to do on a place → name question
  std::string_view right;         ///< a right answer
  std::string_view otherHalf;     ///< the right place tapped on the other name's half
  std::string_view itIsHere;      ///< a missed note: "{}" takes its name
  std::string_view thisPlaceIs;   ///< a missed place: "{}" takes its names
  std::string_view timeUp;        ///< the note ran out of time
  std::string_view next;          ///< on to the next question after a miss
  std::string_view done;          ///< end screen title
  std::string_view firstTry;      ///< "{}" takes "15 / 20 (75 %)"
  std::string_view medianTime;    ///< "{}" takes the seconds
  std::string_view noMedianTime;  ///< no note was answered, so there is no time to give
  std::string_view workOn;        ///< heading of the notes to work on
  std::string_view nothingToWorkOn;
  std::string_view again;  ///< the same choices once more
  std::string_view changeChoices;
};

const PracticeWords& practiceWords(Language language);

}  // namespace gn::content::practice
