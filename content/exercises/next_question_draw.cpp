/*
 * Picks the next question at random and puts the given screen on its frame.
 */
#include "exercises/next_question_draw.h"

#include "exercises/exercise_screen.h"
#include "random/random.h"

namespace gn::content::exercises {

void drawNextQuestion(Clip& screen) {
  const int frame = drawnQuestionFrame(gn::random::uniform());
  // An exercise screen takes the frame itself, because drawing the question already on show must
  // still start it anew.
  if (auto* exercise = dynamic_cast<ExerciseScreen*>(&screen)) {
    exercise->showDrawnQuestion(frame);
  } else {
    screen.gotoAndStop(frame);
  }
}

}  // namespace gn::content::exercises
