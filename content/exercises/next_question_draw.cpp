/*
 * Sends a screen to the question frame picked by one random number.
 */
#include "exercises/next_question_draw.h"

#include "random/random.h"

namespace gn::content::exercises {

void drawNextQuestion(Clip& screen) { screen.gotoAndStop(drawnQuestionFrame(gn::random::uniform())); }

}  // namespace gn::content::exercises
