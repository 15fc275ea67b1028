/*
 * Records commands in painting order, with the bytes of their texts in one shared buffer. Adding
 * or clearing commands drops the cached answer of `firstVisible`, which is worked out again when
 * next asked for.
 */
#include "render/draw_list.h"

namespace gn::render {

void DrawList::clear() {
  commands_.clear();
  text_.clear();
  visibleFor_.reset();
}

void DrawList::addText(std::string_view utf8, Point at, const TextStyle& style) {
  DrawCommand command{.op = DrawCommand::Op::Text, .from = at, .style = style};
  // An offset rather than a pointer, since appending may move the buffer.
  command.textAt = static_cast<std::uint32_t>(text_.size());
  command.textLength = static_cast<std::uint32_t>(utf8.size());
  text_.append(utf8);
  commands_.push_back(command);
  visibleFor_.reset();
}

void DrawList::append(const DrawList& other, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    DrawCommand command = other.commands_[i];
    if (command.op == DrawCommand::Op::Text) {
      command.textAt = static_cast<std::uint32_t>(text_.size());
      // Reads through the original command, because the copy's `textAt` already points into this
      // list. If this buffer holds 10 bytes, a text at 3 in `other` lands at 10 with its length
      // unchanged.
      text_.append(other.textOf(other.commands_[i]));
    }
    commands_.push_back(command);
  }
  visibleFor_.reset();
}

bool DrawList::covers(const DrawCommand& c, Size target) {
  // An opaque rectangle replaces every pixel it covers, whatever lay there before.
  return c.op == DrawCommand::Op::FillRect && c.color.a == 255 && c.box.x <= 0 && c.box.y <= 0 &&
         c.box.x + c.box.w >= target.w && c.box.y + c.box.h >= target.h;
}

std::size_t DrawList::firstVisible(Size target, bool& covered) const {
  if (!visibleFor_ || visibleFor_->target.w != target.w || visibleFor_->target.h != target.h) {
    visibleFor_ = FirstVisible{target, 0, false};
    // Searches backwards so that the last covering fill wins: with such fills at 1 and 4, painting
    // starts at 4. A result of 0 is ambiguous without `covered`, as command 0 may itself be the
    // fill.
    for (std::size_t i = commands_.size(); i-- > 0;) {
      if (covers(commands_[i], target)) {
        visibleFor_->first = i;
        visibleFor_->covered = true;
        break;
      }
    }
  }
  covered = visibleFor_->covered;
  return visibleFor_->first;
}

bool DrawList::sameCommand(std::size_t i, const DrawList& other, std::size_t j) const {
  const DrawCommand& a = commands_[i];
  const DrawCommand& b = other.commands_[j];
  if (a.op != b.op || a.box != b.box || a.from != b.from || a.to != b.to || a.amount != b.amount ||
      a.color != b.color)
    return false;
  if (a.op != DrawCommand::Op::Text) return true;
  // Text is compared by its bytes, not by `textAt`, since equal texts can lie at different offsets
  // in the two buffers.
  return a.style.size == b.style.size && a.style.color == b.style.color && a.style.font == b.style.font &&
         a.style.align == b.style.align && textOf(a) == other.textOf(b);
}

}  // namespace gn::render
